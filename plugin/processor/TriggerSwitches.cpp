/*
 * Two switches are worked out by walking the LFOs of the document and are written back into it.
 * Each update starts from false, turns true once one LFO of a running module qualifies, and stores
 * the result through a shared helper. An LFO can qualify for at most one of the two, since their
 * conditions exclude each other. The listeners redo the whole walk on each change instead of
 * keeping counts, so the order in which changes arrive does not matter.
 */
#include "plugin/processor/TriggerSwitches.h"

#include "plugin/processor/ModuleStates.h"
#include "state/document/PluginState.h"

namespace wr
{
namespace
{
    // The value follows from other settings, so it is written with notDirtyingFlag added to the
    // flag's default context.
    void setDerivedFlag (BoolState& flag, bool value)
    {
        flag.getSimpleModifier()->setValue (
            value, flag.getDefaultContext().withFlags (StateUpdateContext::notDirtyingFlag));
    }
} // namespace

void TriggerSwitches::updateMidi (PluginState& document)
{
    bool active = false;
    moduleStates::forEachSectionLfo (document,
                                     [&active] (WarpelStateBase& module, int band, WarpelLfoState& lfo)
                                     {
                                         if (!moduleStates::isRunning (module) ||
                                             !moduleStates::bandExists (module, band))
                                             return;
                                         const int timing = static_cast<int> (lfo.timingMode.m_value);
                                         const int trigger = static_cast<int> (lfo.triggerMode.m_value);
                                         const int source = static_cast<int> (lfo.triggerSource.m_value);
                                         // Timing mode 2 counts whatever the trigger settings are;
                                         // in the other timing modes the LFO needs a non-zero
                                         // trigger mode and source 0. Timing 0, trigger 1, source
                                         // 0 turns the switch on; the same with source 1 does not.
                                         if (timing == 2 || (source == 0 && trigger != 0))
                                             active = true;
                                     });
    setDerivedFlag (document.midiTriggeringActive, active);
}

void TriggerSwitches::updateAudio (PluginState& document)
{
    bool active = false;
    moduleStates::forEachSectionLfo (document,
                                     [&active] (WarpelStateBase& module, int, WarpelLfoState& lfo)
                                     {
                                         if (!moduleStates::isRunning (module))
                                             return;
                                         // Timing mode 2 is excluded because updateMidi already
                                         // claims it, even when the source is 1.
                                         if (static_cast<int> (lfo.timingMode.m_value) != 2 &&
                                             static_cast<int> (lfo.triggerMode.m_value) != 0 &&
                                             static_cast<int> (lfo.triggerSource.m_value) == 1)
                                             active = true;
                                     });
    setDerivedFlag (document.audioTriggering.active, active);
}

void TriggerSwitches::listenTo (PluginState& document, StateListenerList& listeners)
{
    // Both callbacks hold the document by reference, so it must outlive the listeners registered
    // here.
    auto midiFlag = [&document] (StateUpdateContext) { updateMidi (document); };
    auto audioFlag = [&document] (StateUpdateContext) { updateAudio (document); };
    moduleStates::forEachSectionLfo (document,
                                     [&] (WarpelStateBase&, int, WarpelLfoState& lfo)
                                     {
                                         wr::listenTo (listeners, lfo.timingMode, false, midiFlag);
                                         wr::listenTo (listeners, lfo.triggerMode, false, midiFlag);
                                         wr::listenTo (listeners, lfo.triggerSource, true, midiFlag);
                                     });
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
    {
        auto& module = *document.getModuleState (id);
        wr::listenTo (listeners, module.on, false, audioFlag);
        wr::listenTo (listeners, module.VISIBLE, false, audioFlag);
        wr::listenTo (listeners, module.on, false, midiFlag);
        wr::listenTo (listeners, module.VISIBLE, false, midiFlag);
    }
    moduleStates::forEachSectionLfo (document,
                                     [&] (WarpelStateBase&, int, WarpelLfoState& lfo)
                                     {
                                         wr::listenTo (listeners, lfo.timingMode, false, audioFlag);
                                         wr::listenTo (listeners, lfo.triggerMode, false, audioFlag);
                                         wr::listenTo (listeners, lfo.triggerSource, false, audioFlag);
                                     });
    // This watches the flag updateAudio itself writes. A write of the audio kind stays until one
    // of the listeners above recomputes it; a write of another kind is replaced at once by the
    // computed value.
    wr::listenTo (listeners, document.audioTriggering.active, false,
                  [&document] (StateUpdateContext context)
                  {
                      if (context.getKind() != StateUpdateContext::Kind::audio)
                          updateAudio (document);
                  });
}
} // namespace wr
