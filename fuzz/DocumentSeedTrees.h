#pragma once

// The plug-in document trees that seed corpora hold. A saved document holds long lists of like elements (a
// wave's points, rows of equal settings); the seeds keep one element of each type in every list, and a part
// holds one member of the document (with the root's properties and its metadata), so that every kind of
// element is in a seed of a few kilobytes and each fuzzed input is a cheap load.

#include "state/codec/DocumentIds.h"
#include "state/persist/PluginStateTraits.h"
#include "state/persist/StateContainer.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace wr::fuzz
{
/** Leaves one child of each element type in every list (an element whose children no member name
    identifies), throughout the tree; a list of wave points is kept whole where `keepPoints` says so. */
inline void keepOneOfEachType (juce::ValueTree tree, bool keepPoints = false)
{
    bool isList = true, isPoints = tree.getNumChildren() > 0;
    for (const auto& child : tree)
    {
        isList = isList && !child.hasProperty (DocumentIds::id());
        isPoints = isPoints && child.hasType ("Point");
    }
    if (isList && !(keepPoints && isPoints))
    {
        std::set<juce::String> kept;
        for (int i = 0; i < tree.getNumChildren();)
            if (kept.insert (tree.getChild (i).getType().toString()).second)
                ++i;
            else
                tree.removeChild (i, nullptr);
    }
    for (auto child : tree)
        keepOneOfEachType (child, keepPoints);
}

/** The transmitter's bound document saved with the program name and timestamp (0: none), each list cut to
    one element of each type but, where `keepPoints` says so, the lists of wave points. Release it with
    `StateContainer::dismantle`. */
inline juce::ValueTree reducedDocument (PluginStateTransmitter& transmitter, const juce::String& programName,
                                        int64_t timestamp, bool keepPoints = false)
{
    juce::MemoryBlock saved;
    PluginStateTransmitter::SaveRequest save (saved);
    save.m_state = std::make_shared<PluginState>();
    save.m_programName = programName;
    save.m_timestamp = timestamp;
    // Read back from XML every number is a text; the points are records of one shape only with their
    // numbers as numbers, as a binary save holds them.
    save.m_format = keepPoints ? PluginStateTransmitter::Format::Binary : PluginStateTransmitter::Format::Xml;
    transmitter.saveState (save);
    auto tree = keepPoints ? StateContainer::readBinary (saved.getData(), saved.getSize())
                           : StateContainer::readXml (saved.getData(), saved.getSize());
    keepOneOfEachType (tree, keepPoints);
    return tree;
}

/** The reduced document (above) stamped with an older version, which its load upgrades, holding elements that
    no version has: at the root, in a module, and in the delay's band that the upgrade from "70" replaces.
    This version's document stands for the older one's: what a step then finds of another type than it
    expects is reported, as a partial seed's may be. Release it with `StateContainer::dismantle`. */
inline juce::ValueTree olderDocumentWithElementsNoVersionHas (PluginStateTransmitter& transmitter,
                                                              const char* version)
{
    auto tree = reducedDocument (transmitter, "", 0);
    tree.setProperty (DocumentIds::version(), version, nullptr);
    const auto later = [] { return juce::ValueTree ("FutureState", {{"id", "later"}, {"level", 0.5}}); };
    tree.appendChild (later(), nullptr);
    for (auto module : tree)
        if (const auto& id = module[DocumentIds::id()]; id == "volume" || id == "delay")
        {
            auto bands = module.getChildWithProperty (DocumentIds::id(), "bands");
            (id == "delay" && bands.getNumChildren() > 0 ? bands.getChild (0) : module)
                .appendChild (later(), nullptr);
        }
    return tree;
}

/** The root with its properties and metadata and one member at a time, named by the member's id; the
    decoder reports the members left out. */
inline std::vector<std::pair<juce::String, juce::ValueTree>> documentParts (const juce::ValueTree& tree)
{
    std::vector<std::pair<juce::String, juce::ValueTree>> parts;
    const juce::String metaData (PluginState::kMetaDataKey);
    const auto metaDataNode = tree.getChildWithProperty (DocumentIds::id(), metaData);
    for (const auto& member : tree)
    {
        const auto id = member[DocumentIds::id()].toString();
        if (id == metaData)
            continue;
        juce::ValueTree part (tree.getType());
        part.copyPropertiesFrom (tree, nullptr);
        part.appendChild (metaDataNode.createCopy(), nullptr);
        part.appendChild (member.createCopy(), nullptr);
        parts.emplace_back (id, part);
    }
    return parts;
}
} // namespace wr::fuzz
