#include "plugin/params/HostParameterNames.h"

#include "plugin/params/ValueReadings.h"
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
} // namespace

void HostParameterNames::add (const StateModel& node, const juce::String& name, ValueReading reading)
{
    // A name may end in a space ("… Env Makeup "); the host shows it as it is, a sentence does not.
    auto& parameter = m_byNode[&node];
    if (parameter.name.isEmpty())
    {
        parameter.name = name.trim();
        parameter.reading = reading;
    }
}

void HostParameterNames::addShownName (const StateModel& node, const juce::String& name)
{
    m_byNode[&node].shownName = name;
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
    // What the reading follows, as the document read holds it.
    const auto& parameter = found->second;
    const auto reading =
        parameter.reading.read (static_cast<float> (value), ValueReadings::SettingsAt (document, path));
    if (parameter.shownName.isEmpty())
        return KnownValue{parameter.name, reading};
    return KnownValue{parameter.shownName, reading, parameter.name};
}
} // namespace wr
