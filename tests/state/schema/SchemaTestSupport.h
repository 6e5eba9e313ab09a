#pragma once

#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/codec/ValueTreeTranscoderSettings.h"
#include "state/model/StateModel.h"
#include "state/types/TypeDescriptor.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <vector>

namespace wr
{
namespace schema_test
{
    /** Writes a described value as a document tree. */
    template <class T> juce::ValueTree encode (T& value)
    {
        ValueTreeTranscoderSettings settings;
        ValueTreeEncoder encoder (&settings);
        return encoder.encode (toDescribedPointer (&value), value.getTypeDescriptor());
    }

    /** Reads a document tree into a described value; returns the decoder's error texts. */
    template <class T> juce::StringArray decode (const juce::ValueTree& tree, T& value)
    {
        ValueTreeTranscoderSettings settings;
        ValueTreeDecoder decoder (&settings);
        decoder.decode (tree, value.getTypeDescriptor(), toDescribedPointer (&value));
        return settings.getErrors();
    }

    /** The "id" of every child, in order. */
    inline juce::StringArray childIds (const juce::ValueTree& tree)
    {
        juce::StringArray ids;
        for (const auto& child : tree)
            ids.add (child.getProperty ("id").toString());
        return ids;
    }

    /** The element reached from `tree` by member keys separated by "/"; numbers pick collection elements. */
    inline juce::ValueTree findPath (const juce::ValueTree& tree, const juce::String& path)
    {
        juce::ValueTree current = tree;
        for (const auto& part : juce::StringArray::fromTokens (path, "/", {}))
        {
            if (!current.isValid())
                break;
            if (part.containsOnly ("0123456789"))
                current = current.getChild (part.getIntValue());
            else
                current = current.getChildWithProperty ("id", part);
        }
        return current;
    }

    /** Calls `function` for every primitive element (one with a "value") below `tree`. */
    inline void forEachPrimitive (juce::ValueTree tree,
                                  const std::function<void (juce::ValueTree&)>& function)
    {
        if (tree.hasProperty ("value"))
            function (tree);
        for (auto child : tree)
            forEachPrimitive (child, function);
    }

    /** Every node of a state tree below `root` (not the root itself), in walk order. */
    inline std::vector<StateModel*> collectNodes (StateModel& root)
    {
        struct Collector : StateModelVisitor
        {
            std::vector<StateModel*> nodes;
            bool enter (StateModel& node, const juce::String&, const VariableDescriptor*) override
            {
                nodes.push_back (&node);
                return true;
            }
            void leave (StateModel&, const juce::String&, const VariableDescriptor*) override {}
        } collector;
        root.accept (collector);
        return collector.nodes;
    }

    /** Gives every primitive of a tree another value that every stored member accepts: floats and their
        exact neighbours, flipped switches, integers 0 <-> 1, extended texts. */
    inline void changeEveryValue (juce::ValueTree tree)
    {
        forEachPrimitive (tree,
                          [] (juce::ValueTree& element)
                          {
                              const auto type = element.getType().toString();
                              const auto value = element.getProperty ("value");
                              if (type == "float")
                                  element.setProperty ("value", (double)value == 0.375 ? 0.625 : 0.375,
                                                       nullptr);
                              else if (type == "bool")
                                  element.setProperty ("value", !(bool)value, nullptr);
                              else if (type == "int")
                                  element.setProperty ("value", (int)value == 1 ? 0 : 1, nullptr);
                              else if (type == "string")
                                  element.setProperty ("value", value.toString() + "x", nullptr);
                          });
    }
} // namespace schema_test
} // namespace wr
