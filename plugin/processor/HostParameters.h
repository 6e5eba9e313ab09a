#pragma once

#include "plugin/params/ModuleParameters.h"

#include <memory>
#include <vector>

namespace juce
{
class AudioProcessor;
}

namespace wr
{
class AudioPluginContext;
class DawParameter;
class HostParameterNames;
class PluginState;
class ProductBaseContext;
class StateModelTreeTargetProvider;

/** The host parameters of one instance, in index order: each is added to the host-facing processor, bound
    to its audio-side state node and to that node's twin on the user side, and told to the host-change
    delivery and the context's node-to-parameter table. Message thread, during the processor's construction;
    afterwards the list is fixed and read from any thread. */
class HostParameters final : public ParameterRegistrar
{
public:
    /** Every instance offers this many, the unused ones reserved. */
    static constexpr int numHostParameters = 2956;

    HostParameters (juce::AudioProcessor& processor, ProductBaseContext& baseContext,
                    AudioPluginContext& pluginContext);

    // ParameterRegistrar
    void addLimitedIntParameter (const juce::String& name, LimitedIntState& state,
                                 ValueReading unit) override;
    void addFloatParameter (const juce::String& name, GestureFloatState& state, ValueReading unit) override;
    void addReservedParameters (int count) override;
    void nameAsShown (const StateModel& node, const juce::String& name) override;
    int getNumParametersCreated() const override { return static_cast<int> (m_parameters.size()); }

    /** The bypass: a limited-int parameter that every block reads (`getBypass`). */
    void addBypassParameter (LimitedIntState& state);
    /** Reserves the rest up to `numHostParameters`. */
    void reserveTheRest();
    /** What each parameter added so far is called and how its value reads, by the path of its value in
        `document`, the one they are bound to (once, after the last is added). */
    std::shared_ptr<const HostParameterNames> nameByPaths (PluginState& document);
    /** The host's default of each bound parameter becomes that node's value in `document`. */
    void takeDefaultsFrom (PluginState& document);
    /** Every parameter takes the user side's value of what it is bound to (message thread). */
    void showDocumentValues();
    /** Whether a value the host set is not in the user side's document yet (any thread, under the user side's
        lock). */
    bool holdsUnsavedHostValues() const;
    /** Writes every such value into `copy`, a copy of the user side's document, as the audio side sets it,
        the copies band linking makes included, so that the copy is what the user side becomes once they
        arrive (a save's copy, on the saving thread, under the user side's lock). */
    void writeUnsavedHostValues (PluginState& copy) const;

    DawParameter* get (int index) const noexcept;
    DawParameter* getBypass() const noexcept { return m_bypass; }
    /** The host parameter bound to a state node (the first one registered), or -1. */
    int findIndexForNode (int nodeIndex) const;

private:
    /** Hands a new parameter to the processor and lists it at the next index. */
    DawParameter& adopt (std::unique_ptr<DawParameter> parameter);
    /** A new parameter at the next index that follows a document value. */
    DawParameter& addBound (const juce::String& name);
    void add (DawParameter& parameter, StateModel& node);
    /** The user side's node table, where parameters find the twins of their values. */
    StateModelTreeTargetProvider* getUserSideNodes() const;

    juce::AudioProcessor& m_processor;
    ProductBaseContext& m_baseContext;
    AudioPluginContext& m_pluginContext;
    /** Owned by the host-facing processor, which deletes them with itself. */
    std::vector<DawParameter*> m_parameters;
    DawParameter* m_bypass = nullptr;
    std::shared_ptr<HostParameterNames> m_names;
};
} // namespace wr
