#pragma once

#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/codec/ValueTreeTranscoderSettings.h"
#include "state/types/TypeDescriptor.h"
#include "support/TemporaryEnvironment.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

namespace wr
{
namespace documentTest
{
    template <class T> juce::ValueTree encode (T& node)
    {
        ValueTreeTranscoderSettings settings;
        ValueTreeEncoder encoder (&settings);
        return encoder.encode (toDescribedPointer (&node), getTypeDescriptor<T>());
    }

    /** Decodes into the node and answers the decoder's texts. */
    template <class T> juce::StringArray decode (const juce::ValueTree& tree, T& node)
    {
        ValueTreeTranscoderSettings settings;
        ValueTreeDecoder decoder (&settings);
        decoder.decode (tree, getTypeDescriptor<T>(), toDescribedPointer (&node));
        return settings.getErrors();
    }

    /** The "id"s of a node's children, in order. */
    inline juce::StringArray childIds (const juce::ValueTree& tree)
    {
        juce::StringArray ids;
        for (int i = 0; i < tree.getNumChildren(); ++i)
            ids.add (tree.getChild (i).getProperty ("id").toString());
        return ids;
    }

    /** The first child whose "id" is the key. */
    inline juce::ValueTree member (const juce::ValueTree& tree, const juce::String& key)
    {
        return tree.getChildWithProperty ("id", key);
    }
} // namespace documentTest
} // namespace wr
