#pragma once

#include "plugin/registry/WarpelParameterCreator.h"
#include "state/model/StoredRangeWalk.h"

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <unordered_map>

namespace wr
{
class StateModel;

/** The host parameters by the paths of their values in a document, as a load's warnings name values: what
    each is called and how its value reads in its unit, so that a load's report names a value it held to its
    range as the host and the editor do. A freshly read document is not the one the parameters are bound to,
    so its values are matched by path.

    Filled on the message thread while the processor lays out its parameters, then `index`ed; read-only
    afterwards, from any thread that loads. */
class HostParameterNames final
{
public:
    /** Notes the parameter `name` bound to `node`, its value reading as `reading` says. A node bound to more
        than one parameter is named by the first, as its parameter index is. */
    void add (const StateModel& node, const juce::String& name, ValueReading reading);

    /** Notes that the editor names `node` `name` where the host names it otherwise (or knows it not): its
        warnings name it so, the host's name after. */
    void addShownName (const StateModel& node, const juce::String& name);

    /** Keys what was noted by the path of each noted node in `document`, the one they belong to. */
    void index (StateModel& document);

    /** The parameter whose value is at `path` in `document` (the one being read), with `value` as its
        control reads it, by the settings beside it in `document` where it follows them (empty where it has
        no reading); nothing for a path of no parameter. */
    std::optional<KnownValue> find (const juce::String& path, double value, StateModel& document) const;

    /** How many values `index` found by their paths. */
    int size() const noexcept { return static_cast<int> (m_byPath.size()); }

private:
    struct Parameter
    {
        juce::String name;
        ValueReading reading;
        juce::String shownName = {};
    };

    std::unordered_map<const StateModel*, Parameter> m_byNode;
    std::map<juce::String, Parameter> m_byPath;
};
} // namespace wr
