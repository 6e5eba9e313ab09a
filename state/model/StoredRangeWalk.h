#pragma once

#include "state/model/StateModel.h"
#include "runtime/text/CappedList.h"
#include "state/model/StoredRange.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace wr
{
/** Names the value a document held at a path, given the number the reader made of it (as a warning shows it):
    the stored value as the document holds it, or that number where it cannot say. */
using StoredValueNamer = std::function<juce::String (const juce::String& path, const juce::String& found)>;

/** Holds every node of a freshly read document to its declared range (`StateModel::holdToStoredRange`) and
    answers one warning per value that changed, naming it by its path of member names and array indices below
    the root ("volume/bands/1/mix"), for the first `CappedList::named` of them (a damaged document can hold
    every one of its values out of range), and one more that counts the rest. The values the reader held as it
   read them (`readings`, when given) are named the same way. What the value held is named by `storedValue`
   when given, else as the number read. */
juce::StringArray holdToStoredRanges (StateModel& root, const StoredRangeReadings* readings = nullptr,
                                      const StoredValueNamer& storedValue = {});

/** The warning of one changed value; `noNumber` where what the value held was no number at all. */
juce::String storedRangeWarning (const juce::String& path, const juce::String& found,
                                 const juce::String& setTo, bool noNumber = false);
} // namespace wr
