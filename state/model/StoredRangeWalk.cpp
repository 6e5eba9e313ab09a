#include "state/model/StoredRangeWalk.h"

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
            if (++count > namedRangeWarnings)
                return;
            juce::String path;
            for (const auto& name : m_path)
                path << (path.isEmpty() ? "" : "/") << name;
            if (part.isNotEmpty())
                path << (path.isEmpty() ? "" : "/") << part;
            warnings.add (storedRangeWarning (path, m_storedValue ? m_storedValue (path, found) : found,
                                              setTo, StoredRange::isNoNumber (found)));
        }

        juce::StringArray warnings;
        int count = 0;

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

juce::String moreStoredRangeWarnings (int more)
{
    return more == 1 ? juce::String ("And 1 more value was set within its range.")
                     : "And " + juce::String (more) + " more values were set within their ranges.";
}

juce::StringArray holdToStoredRanges (StateModel& root, const StoredRangeReadings* readings,
                                      const StoredValueNamer& storedValue)
{
    RangeWalk walk (readings, storedValue);
    root.holdToStoredRange (walk);
    root.accept (walk);
    if (walk.count > namedRangeWarnings)
        walk.warnings.add (moreStoredRangeWarnings (walk.count - namedRangeWarnings));
    return walk.warnings;
}
} // namespace wr
