#include "state/model/StoredRangeWalk.h"

#include "runtime/text/CappedList.h"
#include "runtime/text/OutsideText.h"
#include "state/model/StoredRange.h"

namespace wr
{
bool StoredPathVisitor::enter (StateModel& node, const juce::String& name, const VariableDescriptor*)
{
    m_names.push_back (name);
    return entered (node);
}

void StoredPathVisitor::leave (StateModel&, const juce::String&, const VariableDescriptor*)
{
    m_names.pop_back();
}

juce::String StoredPathVisitor::path (const juce::String& part) const
{
    juce::String joined;
    for (const auto& name : m_names)
        joined << (joined.isEmpty() ? "" : "/") << name;
    if (part.isNotEmpty())
        joined << (joined.isEmpty() ? "" : "/") << part;
    return joined;
}

namespace
{
    class RangeWalk final : public StoredPathVisitor, public StoredRangeReport
    {
    public:
        RangeWalk (StateModel& root, const StoredRangeReadings* readings, const StoredValueNamer& storedValue,
                   const KnownValueNamer& knownValue)
            : m_root (root), m_readings (readings), m_storedValue (storedValue), m_knownValue (knownValue)
        {
        }

        void repaired (const juce::String& part, const juce::String& found,
                       const juce::String& setTo) override
        {
            // Past the first few, a value is only counted: its path, stored value and name are not looked up.
            if (!warnings.names())
            {
                warnings.count();
                return;
            }
            const auto at = path (part);
            // What the value was set to is a number as `StoredRange` writes it, which reads back exactly.
            const auto known =
                m_knownValue ? m_knownValue (at, setTo.getDoubleValue(), m_root) : std::nullopt;
            warnings.add (storedRangeWarning (at, m_storedValue ? m_storedValue (at, found) : found, setTo,
                                              StoredRange::isNoNumber (found),
                                              known.has_value() ? &*known : nullptr));
        }

        CappedList warnings{"value was set within its range", "values were set within their ranges"};

    protected:
        bool entered (StateModel& node) override
        {
            if (m_readings != nullptr)
                for (const auto& held : m_readings->held)
                    if (held.node == &node)
                        repaired (held.part != nullptr ? juce::String (held.part) : juce::String(),
                                  StoredRange::intText (held.found), juce::String (held.kept));
            node.holdToStoredRange (*this);
            return true;
        }

    private:
        StateModel& m_root;
        const StoredRangeReadings* m_readings;
        const StoredValueNamer& m_storedValue;
        const KnownValueNamer& m_knownValue;
    };
} // namespace

juce::String storedRangeWarning (const juce::String& path, const juce::String& found,
                                 const juce::String& setTo, bool noNumber, const KnownValue* known)
{
    const auto quoted = OutsideText::quotePath (path, path.length());
    const auto subject = known != nullptr ? known->name + " (" + quoted + ")" : quoted;
    // What it was set to and what it held are both the document's numbers, which compare: a value outside
    // its range (or no number) has no reading on its control. The control's reading of the value set goes
    // beside it.
    const auto shown = known != nullptr && known->valueText.isNotEmpty() && known->valueText != setTo
                           ? ", shown as " + known->valueText
                           : juce::String();
    return subject + (noNumber ? " held no number" : " was outside its range") + " and was set to " + setTo +
           shown + " (it held " + found + ").";
}

juce::StringArray holdToStoredRanges (StateModel& root, const StoredRangeReadings* readings,
                                      const StoredValueNamer& storedValue, const KnownValueNamer& knownValue)
{
    RangeWalk walk (root, readings, storedValue, knownValue);
    root.holdToStoredRange (walk);
    root.accept (walk);
    juce::StringArray lines;
    walk.warnings.appendTo (lines);
    return lines;
}
} // namespace wr
