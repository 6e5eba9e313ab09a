#pragma once

#include "state/codec/DecodeRepairs.h"
#include "state/model/StateModel.h"

#include <juce_core/juce_core.h>

namespace wr
{
/** The load's warnings of what decoding changed of what a document stored (see DecodeRepairs): one line per
    kind of repair, naming the first settings of that kind as the document stored them and counting the
    rest. */
namespace RepairWarnings
{
    juce::StringArray describe (const DecodeRepairs& repairs);

    /** Names the repairs noted by node (see `DecodeRepairs::Repair::node`) by their paths in the document
        they were read into, as the range warnings name them. Walks the document only when there are any. */
    void nameNodes (DecodeRepairs& repairs, StateModel& document);

    /** The line of texts that held a zero byte and were read up to it, each quoted as stored (its bytes) and
        as read; `count` of them in all. */
    juce::String textsCutAtZero (const juce::StringArray& quotedAsStored,
                                 const juce::StringArray& quotedAsRead, int count);

    /** The line of a text of an XML document in which characters that are no text were replaced by U+FFFD:
        the text of the attribute `attribute` of the element at `path` (ids, and indices inside lists, below
        the root, as the document stored them), as it reads now. A value is named by its setting's path, the
        root's program name and tag as such. */
    juce::String charactersReplaced (const juce::String& attribute, const juce::String& path,
                                     const juce::String& text);
} // namespace RepairWarnings
} // namespace wr
