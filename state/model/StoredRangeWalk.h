#pragma once

#include "state/model/StateModel.h"
#include "runtime/text/CappedList.h"
#include "state/model/StoredRange.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <vector>

namespace wr
{
/** Names the value a document held at a path, given the number the reader made of it (as a warning shows it):
    the stored value as the document holds it, or that number where it cannot say. */
using StoredValueNamer = std::function<juce::String (const juce::String& path, const juce::String& found)>;

/** Whether the value a document held at a path is a number beyond the int range, which the reader saturated
    at the range's end: where the setting's range reaches that end, nothing else tells. */
using StoredIntCheck = std::function<bool (const juce::String& path)>;

/** A value of the document as a musician knows it: what the editor and the host call it ("Volume Low Gain")
   and a number of it in its unit ("24.0dB"; empty for a value without one, which a warning then shows as the
    number). */
struct KnownValue
{
    juce::String name;
    juce::String valueText;
    /** What the host calls it where that is not `name` (the panel captions its control otherwise): said too,
        so that its automation lane can be found by it; empty where the host calls it `name` or knows it not.
     */
    juce::String hostName = {};
};

/** Names the value at a path (as a warning names it) of `document` (the one read) as a musician knows it,
    with `value` in its unit (which may read by other values of the document); nothing for a path of no
    control or host parameter. The layers above the state know the names: the state only asks. */
using KnownValueNamer =
    std::function<std::optional<KnownValue> (const juce::String& path, double value, StateModel& document)>;

/** Walks a document's nodes keeping the path of each, as the load's warnings name values: member names and
    array indices below the root, joined by "/" ("volume/bands/1/mix"). */
class StoredPathVisitor : public StateModelVisitor
{
public:
    bool enter (StateModel& node, const juce::String& name, const VariableDescriptor*) override;
    void leave (StateModel&, const juce::String&, const VariableDescriptor*) override;

protected:
    /** A node was entered; `path()` names it. Answers true to walk into it. */
    virtual bool entered (StateModel& node) = 0;
    /** The path of the node entered last, followed by `part` when that is not empty. */
    juce::String path (const juce::String& part = {}) const;

private:
    std::vector<juce::String> m_names;
};

/** Holds every node of a freshly read document to its declared range (`StateModel::holdToStoredRange`) and
    answers one warning per value that changed, naming it by its path of member names and array indices below
    the root ("volume/bands/1/mix"), for the first `CappedList::named` of them (a damaged document can hold
    every one of its values out of range), and one more that counts the rest. The values the reader held as it
    read them (`readings`, when given) are named the same way, and so is an int the document stored beyond the
    int range (as `beyondIntRange` tells) where its range reaches the end the reading saturated it at (nothing
    is clamped there). What the value held is named by `storedValue` when given, else as the number read. A
    value `knownValue` knows is named by its name beside its path, and what it was set to also in its unit. */
juce::StringArray holdToStoredRanges (StateModel& root, const StoredRangeReadings* readings = nullptr,
                                      const StoredValueNamer& storedValue = {},
                                      const KnownValueNamer& knownValue = {},
                                      const StoredIntCheck& beyondIntRange = {});

/** The value at `path` as a warning names it: its path quoted, or with `known`, its name with the path beside
    it and, where the host names it otherwise, the host's name after. */
juce::String namedValue (const juce::String& path, const KnownValue* known);

/** The warning of one changed value; `noNumber` where what the value held was no number at all. What it was
    set to and what it held are the document's numbers. With `known`, the value is named as the musician
    knows it, its path beside it (and the host's name of it after, where that differs), and what it was set
    to also as its control shows it, `valueText` (where that is not empty). */
juce::String storedRangeWarning (const juce::String& path, const juce::String& found,
                                 const juce::String& setTo, bool noNumber = false,
                                 const KnownValue* known = nullptr);
} // namespace wr
