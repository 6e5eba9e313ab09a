/*
 * Turns document nodes into an index-ordered list of host parameters and later carries values
 * between that list and other documents. While the processor is built, an add makes a parameter at
 * the next index, connects it to its node and registers the pair; reserved parameters take indices
 * with no node behind them. Defaults and saves then match by node number: a temporary table
 * numbers the other document, and a bound node's `m_index` picks its twin there. That match holds
 * only while both documents are laid out alike.
 */
#include "plugin/processor/HostParameters.h"

#include "plugin/context/BandLinking.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/params/ChoiceReadings.h"
#include "plugin/params/DawParameter.h"
#include "plugin/params/HostParameterNames.h"
#include "state/context/AudioPluginContext.h"
#include "state/context/UserQueueContext.h"
#include "state/document/PluginState.h"
#include "state/persist/PluginStateTraits.h"
#include "state/sync/MultiStateModelEnvironment.h"
#include "state/sync/StateModelTreeTargetProvider.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace wr
{
namespace
{
    /** The normalised value of a state node bound to a host parameter. */
    bool normalisedParameterValueOf (StateModel* node, float& value)
    {
        // A limited int needs its limit to be normalised, while a gesture float is handed on just
        // as it is stored.
        if (auto* limited = dynamic_cast<LimitedIntState*> (node))
        {
            value = DawParameter::normalise (limited->getValue(), limited->getLimit());
            return true;
        }
        if (auto* gesture = dynamic_cast<GestureFloatState*> (node))
        {
            value = gesture->getValue();
            return true;
        }
        // `value` stays untouched for other kinds of node, so callers must look at the result
        // first.
        return false;
    }
} // namespace

HostParameters::HostParameters (juce::AudioProcessor& processor, ProductBaseContext& baseContext,
                                AudioPluginContext& pluginContext)
    : m_processor (processor), m_baseContext (baseContext), m_pluginContext (pluginContext),
      m_names (std::make_shared<HostParameterNames>())
{
    // Room for the full number at once, so that listing a parameter does not reallocate.
    m_parameters.reserve (static_cast<size_t> (numHostParameters));
}

StateModelTreeTargetProvider* HostParameters::getUserSideNodes() const
{
    // Without a user side there is no table, and the parameters are connected with null instead.
    auto* user = m_pluginContext.getUserSide();
    return user != nullptr ? user->getEnvironment().m_targetProvider : nullptr;
}

void HostParameters::add (DawParameter& parameter, StateModel& node)
{
    if (auto* hostChanges = m_pluginContext.getDawParameterUpdateFactory())
        hostChanges->registerParameter (parameter);
    // `findIndexForNode` answers from this table, so the entry is made even when there is no
    // factory for host changes.
    m_baseContext.registerParameterIndex (node.m_index, parameter.m_index);
}

DawParameter& HostParameters::adopt (std::unique_ptr<DawParameter> parameter)
{
    // The processor owns its parameters; the list observes them in index order.
    auto& adopted = *parameter;
    // The reference is taken before `release()` empties the pointer. Adding and listing go
    // together, so that a position in the list stays the processor's index.
    m_processor.addParameter (parameter.release());
    m_parameters.push_back (&adopted);
    return adopted;
}

DawParameter& HostParameters::addBound (const juce::String& name)
{
    // The list's size before the adoption is the new index: with 5 parameters listed, the next one
    // gets 5.
    return adopt (std::make_unique<DawParameter> (getNumParametersCreated(), name, true,
                                                  m_pluginContext.getDawParameterUpdateFactory()));
}

void HostParameters::addLimitedIntParameter (const juce::String& name, LimitedIntState& state,
                                             ValueReading unit)
{
    auto& parameter = addBound (name);
    parameter.connectWith (state, getUserSideNodes());
    parameter.setDiscrete (state.getLimit());
    add (parameter, *state.getModel());
    m_names->add (*state.getModel(), name, unit);
}

void HostParameters::addFloatParameter (const juce::String& name, GestureFloatState& state, ValueReading unit)
{
    auto& parameter = addBound (name);
    parameter.connectWith (state, getUserSideNodes());
    add (parameter, *state.getModel());
    m_names->add (*state.getModel(), name, unit);
}

void HostParameters::addReservedParameters (int count)
{
    // The size is read anew on each pass, so the indices run on without gaps. These parameters
    // skip `add`, so no node leads to them; a count of zero or less adds nothing.
    for (int i = 0; i < count; ++i)
        adopt (std::make_unique<DawParameter> (getNumParametersCreated(), "X (Reserved)", false, nullptr));
}

void HostParameters::nameAsShown (const StateModel& node, const juce::String& name)
{
    m_names->addShownName (node, name);
}

void HostParameters::addBypassParameter (LimitedIntState& state)
{
    // Read before the add, which raises the count: afterwards it would be one past the bypass.
    const int index = getNumParametersCreated();
    // "On" while bypassed: the editor's bypass button is toggled on then.
    addLimitedIntParameter ("Bypass", state, &ChoiceReadings::onOff);
    m_bypass = get (index);
}

void HostParameters::reserveTheRest()
{
    // With 2900 created, 56 are added; a second call finds 0 left.
    addReservedParameters (numHostParameters - getNumParametersCreated());
}

std::shared_ptr<const HostParameterNames> HostParameters::nameByPaths (PluginState& document)
{
    m_names->index (document);
    return m_names;
}

void HostParameters::takeDefaultsFrom (PluginState& document)
{
    StateModelTreeTargetProvider numbers (".", "defaults");
    StateModelEnvironment::applyToTree (numbers, document, "");
    for (auto* parameter : m_parameters)
    {
        // A parameter without a node, or whose node number lies outside the table, keeps its
        // default: with 10 nodes, numbers 0 to 9 pass.
        auto* bound = parameter->getStateModel();
        if (bound == nullptr || bound->m_index < 0 || bound->m_index >= numbers.getNumNodes())
            continue;
        float value = 0.0f;
        if (normalisedParameterValueOf (numbers.getNode (bound->m_index), value))
            parameter->setDefaultValue (value);
    }
}

void HostParameters::showDocumentValues()
{
    // The user side has taken the loaded document at once; hosts read every parameter as soon as the load
    // returns (VST3 wrappers right after setStateInformation), so the parameters follow it here.
    for (auto* parameter : m_parameters)
        parameter->showDocumentValue();
}

bool HostParameters::holdsUnsavedHostValues() const
{
    for (auto* parameter : m_parameters)
        if (parameter->hasUnsavedHostValue())
            return true;
    return false;
}

void HostParameters::writeUnsavedHostValues (PluginState& copy) const
{
    StateModelTreeTargetProvider numbers (".", "save");
    StateModelEnvironment::applyToTree (numbers, copy, "");
    // The copy's linked bands follow the band a host value sets, as the audio side's do.
    BandLinking::ListenerList linking;
    // The listeners must exist before the first value is written below, and `linking` keeps them
    // until the function ends.
    m_baseContext.getLinkingListenerFactory().createListeners (copy, linking);
    bool dirties = false;
    for (auto* parameter : m_parameters)
    {
        auto* bound = parameter->getStateModel();
        if (bound == nullptr || bound->m_index < 0 || bound->m_index >= numbers.getNumNodes() ||
            !parameter->hasUnsavedHostValue())
            continue;
        // The write stands left of `||` on purpose: the other way round, short-circuiting would
        // skip every write after the first that dirties the copy.
        dirties = parameter->writeHostValueInto (*numbers.getNode (bound->m_index)) || dirties;
    }
    // As the user side's document becomes once it takes them: changed, and its program tag marked so by the
    // preset manager.
    if (dirties && !copy.metaData.pluginStateDirty.m_value)
    {
        // A copy that was already dirty does not get here, and keeps its program tag as it is.
        PluginStateTraits::setDirty (copy, true);
        PluginStateTraits::setProgramTag (
            copy, PluginStateTraits::markedProgramTag (PluginStateTraits::getProgramTag (copy), true));
    }
}

DawParameter* HostParameters::get (int index) const noexcept
{
    // The sign is tested before the cast, which would turn -1 into a huge index. An index out of
    // range gives null.
    return index >= 0 && index < static_cast<int> (m_parameters.size())
               ? m_parameters[static_cast<size_t> (index)]
               : nullptr;
}

int HostParameters::findIndexForNode (int nodeIndex) const
{
    return m_baseContext.findParameterIndex (nodeIndex);
}
} // namespace wr
