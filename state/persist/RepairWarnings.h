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
} // namespace RepairWarnings
} // namespace wr
