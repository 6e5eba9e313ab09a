#pragma once

#include "state/model/StateModel.h"
#include "state/model/StoredRange.h"

#include <juce_core/juce_core.h>

namespace wr
{
/** Holds every node of a freshly read document to its declared range (`StateModel::holdToStoredRange`) and
    answers one warning per value that changed, naming it by its path of member names and array indices below
    the root ("volume/bands/1/mix"). The values the reader held as it read them (`readings`, when given) are
    named the same way. */
juce::StringArray holdToStoredRanges (StateModel& root, const StoredRangeReadings* readings = nullptr);

/** The warning of one changed value. */
juce::String storedRangeWarning (const juce::String& path, const juce::String& found,
                                 const juce::String& setTo);
} // namespace wr
