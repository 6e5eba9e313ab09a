#include "state/model/StoredRangeWalk.h"

#include "runtime/text/CappedList.h"
#include "state/model/StoredRange.h"

#include <vector>

namespace wr
{
namespace
{
    class RangeWalk final : public StateModelVisitor, public StoredRangeReport
    {
    public:
        RangeWalk (const StoredRangeReadings* readings, const StoredValueNamer& storedValue)
            : m_readings (readings), m_storedValue (storedValue)
        {
        }

        bool enter (StateModel& node, const juce::String& name, const VariableDescriptor*) override
        {
            m_path.push_back (name);
            if (m_readings != nullptr)
                for (const auto& held : m_readings->held)
                    if (held.node == &node)
                        repaired (held.part != nullptr ? juce::String (held.part) : juce::String(),
                                  StoredRange::intText (held.found), juce::String (held.kept));
            node.holdToStoredRange (*this);
            return true;
        }

        void leave (StateModel&, const juce::String&, const VariableDescriptor*) override
        {
            m_path.pop_back();
        }

        void repaired (const juce::String& part, const juce::String& found,
                       const juce::String& setTo) override
        {
            // Past the first few, a value is only counted: its path and stored value are not looked up.
            if (!warnings.names())
            {
                warnings.count();
                return;
            }
            juce::String path;
            for (const auto& name : m_path)
                path << (path.isEmpty() ? "" : "/") << name;
            if (part.isNotEmpty())
                path << (path.isEmpty() ? "" : "/") << part;
            warnings.add (storedRangeWarning (path, m_storedValue ? m_storedValue (path, found) : found,
                                              setTo, StoredRange::isNoNumber (found)));
        }

        CappedList warnings{"value was set within its range", "values were set within their ranges"};

    private:
        const StoredRangeReadings* m_readings;
        const StoredValueNamer& m_storedValue;
        std::vector<juce::String> m_path;
    };
} // namespace

juce::String storedRangeWarning (const juce::String& path, const juce::String& found,
                                 const juce::String& setTo, bool noNumber)
{
    return "\"" + path + (noNumber ? "\" held no number" : "\" was outside its range") + " and was set to " +
           setTo + " (it held " + found + ").";
}

juce::StringArray holdToStoredRanges (StateModel& root, const StoredRangeReadings* readings,
                                      const StoredValueNamer& storedValue)
{
    RangeWalk walk (readings, storedValue);
    root.holdToStoredRange (walk);
    root.accept (walk);
    juce::StringArray lines;
    walk.warnings.appendTo (lines);
    return lines;
}
} // namespace wr
