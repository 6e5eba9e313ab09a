#include "plugin/params/HostParameterNames.h"

#include "plugin/registry/ValueFormatters.h"
#include "state/model/LimitedIntState.h"
#include "state/model/StateModel.h"

namespace wr
{
namespace
{
    /** Finds the noted nodes in the document, naming each by its path as the range walk does. */
    template <class ByNode, class ByPath> class ParameterPaths final : public StoredPathVisitor
    {
    public:
        ParameterPaths (const ByNode& byNode, ByPath& byPath) : m_byNode (byNode), m_byPath (byPath) {}

    protected:
        bool entered (StateModel& node) override
        {
            if (const auto noted = m_byNode.find (&node); noted != m_byNode.end())
                m_byPath.insert_or_assign (path(), noted->second);
            return true;
        }

    private:
        const ByNode& m_byNode;
        ByPath& m_byPath;
    };

    /** The int setting at a path, walking only the nodes on the way to it. */
    class IntAtPath final : public StoredPathVisitor
    {
    public:
        explicit IntAtPath (const juce::String& path) : m_path (path) {}

        std::optional<int> value;

    protected:
        bool entered (StateModel& node) override
        {
            const auto at = path();
            if (at == m_path)
            {
                if (const auto* setting = dynamic_cast<const LimitedIntState*> (&node))
                    value = setting->getValue();
                return false;
            }
            return !value.has_value() && m_path.startsWith (at + "/");
        }

    private:
        const juce::String& m_path;
    };

    std::optional<int> intAt (StateModel& document, const juce::String& path)
    {
        IntAtPath walk (path);
        document.accept (walk);
        return walk.value;
    }
} // namespace

void HostParameterNames::add (const StateModel& node, const juce::String& name, ParameterUnit unit)
{
    // A name may end in a space ("… Env Makeup "); the host shows it as it is, a sentence does not. A value
    // in the LFO rate's unit is an LFO's speed, which its panel shows only in some of its LFO's modes.
    m_byNode.try_emplace (&node, Parameter{name.trim(), unit, unit == &ValueFormatters::formatLfoRate});
}

void HostParameterNames::index (StateModel& document)
{
    ParameterPaths paths (m_byNode, m_byPath);
    document.accept (paths);
    // The document's nodes are keyed by path from now on; their addresses name nothing a load reads.
    m_byNode.clear();
}

std::optional<KnownValue> HostParameterNames::find (const juce::String& path, double value,
                                                    StateModel& document) const
{
    const auto found = m_byPath.find (path);
    if (found == m_byPath.end())
        return std::nullopt;
    const auto& parameter = found->second;
    const auto x = static_cast<float> (value);
    if (parameter.lfoSpeed)
    {
        // Its LFO's modes as the document read holds them (one a load held to its range reads as none).
        const auto lfo = path.upToLastOccurrenceOf ("/", true, false);
        const auto timing = intAt (document, lfo + "timingMode");
        const auto trigger = intAt (document, lfo + "triggerMode");
        return KnownValue{parameter.name, timing.has_value() && trigger.has_value()
                                              ? ValueFormatters::formatLfoSpeed (x, *timing, *trigger)
                                              : juce::String()};
    }
    return KnownValue{parameter.name, parameter.unit != nullptr ? parameter.unit (x) : juce::String()};
}
} // namespace wr
