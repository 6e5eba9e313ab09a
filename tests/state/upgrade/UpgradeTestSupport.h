/*
 * Builds small document trees for upgrade tests and reads values back out of them for comparison.
 * The builders nest: the wave, slot and module helpers pass through one node helper, so ids and
 * types are set in one place. The readers work the other way, turning an accessor or a tree into
 * plain vectors or string arrays in child order.
 */
#pragma once

#include "state/upgrade/DocumentUpgradeSteps.h"
#include "state/upgrade/UpgradeSupport.h"
#include "state/plugin/wave/WaveTransferFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace wr
{
/** Small builders for the document trees that the upgrade steps read. */
namespace upgradeTest
{
    using namespace DocumentUpgrade;

    inline juce::ValueTree node (const juce::Identifier& type, const juce::String& id,
                                 std::vector<juce::ValueTree> children = {})
    {
        return createMemberNode (type, id, children);
    }

    inline juce::ValueTree list (const juce::String& id, std::vector<juce::ValueTree> children = {})
    {
        return node ("enumeration", id, std::move (children));
    }

    // Ids go in unsorted and unchecked, so a test can store duplicates or gaps.
    inline juce::ValueTree slotList (const std::vector<int>& ids)
    {
        std::vector<juce::ValueTree> children;
        for (int id : ids)
            children.push_back (intNode ({}, id));
        return list ("moduleSlots", children);
    }

    /** "points" with one point per y (x 0, factor 3). */
    inline juce::ValueTree points (const std::vector<float>& ys)
    {
        std::vector<juce::ValueTree> children;
        for (float y : ys)
            children.push_back (addWavePointNode (0, 3, y));
        return list ("points", children);
    }

    inline juce::ValueTree lfo (const std::vector<float>& ys, std::vector<juce::ValueTree> more = {})
    {
        // The wave goes in front of the further members, so it is the first child whatever the
        // caller passes.
        more.insert (more.begin(), node ("WaveStateModel", "wave", {points (ys)}));
        return node ("LfoState", "lfo", more);
    }

    /** A module with three copies of the band and the further members before "bands". */
    inline juce::ValueTree module (const juce::String& id, const juce::ValueTree& band,
                                   std::vector<juce::ValueTree> members = {})
    {
        // Each band is a separate copy because a juce::ValueTree refers to a shared node, and a
        // node can have only one parent.
        members.push_back (list ("bands", {band.createCopy(), band.createCopy(), band.createCopy()}));
        // The type is derived from the id: "delay" gives "DelayState".
        return node (id.substring (0, 1).toUpperCase() + id.substring (1) + "State", id, members);
    }

    inline ValueTreeAccessor rootOf (const juce::ValueTree& tree)
    {
        return ValueTreeAccessor (tree, nullptr);
    }

    inline std::vector<int> slotValues (const ValueTreeAccessor& slots)
    {
        std::vector<int> values;
        for (int i = 0; i < childCount (slots); ++i)
            values.push_back (readInt (slots.getChild (i)));
        return values;
    }

    inline std::vector<float> pointYs (const ValueTreeAccessor& pointList)
    {
        std::vector<float> ys;
        for (int i = 0; i < childCount (pointList); ++i)
            ys.push_back (readFloat (pointList.getChild (i).getMember ("y")));
        return ys;
    }

    /** The "id"s of a node's children, in order. */
    inline juce::StringArray documentIds (const juce::ValueTree& tree)
    {
        juce::StringArray ids;
        // A child without an "id" adds an empty string, so positions still match child indices.
        for (int i = 0; i < tree.getNumChildren(); ++i)
            ids.add (tree.getChild (i)["id"].toString());
        return ids;
    }

    // True when the values are 0 to count - 1, each once, in whatever order. They are taken by
    // value, so sorting leaves the caller's order alone.
    inline bool isPermutation (std::vector<int> values, int count)
    {
        // Checked first, as the loop below indexes up to count - 1.
        if ((int)values.size() != count)
            return false;
        std::sort (values.begin(), values.end());
        // After sorting, each value must equal its index: {2, 0, 1} becomes {0, 1, 2} and passes,
        // while {0, 2, 0} becomes {0, 0, 2} and fails at index 1.
        for (int i = 0; i < count; ++i)
            if (values[(size_t)i] != i)
                return false;
        return true;
    }
} // namespace upgradeTest
} // namespace wr
