#pragma once

#include "state/codec/FlatTree.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

namespace wr
{
/** The names of the plug-in document's versions, oldest first: "14" to "71". Built on every call. */
juce::StringArray getVersionTable();

/** The text of the metadata member name of a stored document: the "value" property of the first child whose
    "id" is name inside the root's first child whose "id" is "metaData". Empty when that element is missing,
    is not of type "string" or has no "value". */
juce::String readMetaDataText (const juce::ValueTree& tree, const juce::String& name);
juce::String readMetaDataText (const FlatTree::Node& tree, const juce::String& name);
} // namespace wr
