/*
 * Points the oscilloscope at one LFO and reports that LFO's phase and rate to the displays.
 * Listeners on the audio document only set a flag; `select` does the lookup when it next runs, so
 * a burst of changes costs one choice. The chosen oscillator is held by the scope, not here, and
 * `publish` reads it back from there.
 */
#include "plugin/processor/OscilloscopeSource.h"

#include "modulation/lfo/OscControllers.h"
#include "modulation/scope/OscilloscopeProcessor.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/framework/WarpelProcessor.h"
#include "plugin/processor/LiveValues.h"
#include "state/document/PluginState.h"

namespace wr
{
void OscilloscopeSource::listenTo (PluginState& document, StateListenerList& listeners)
{
    // Besides the rack: the selected section, the band its module shows and whether that section's follower
    // is active.
    auto changed = [this] (StateUpdateContext) { m_changed = true; };
    // The listeners capture `this`, so the list must not outlive this object. None is called at
    // once: the flag starts out true, so the first `select` chooses anyway.
    wr::listenTo (listeners, document.selectedSection, false, changed);
    for (auto* module : document.m_moduleStates)
    {
        auto& split = module->split;
        wr::listenTo (listeners, split.selectedBand, false, changed);
        // The split frequencies decide which bands exist: a low split of 0 leaves no low band.
        wr::listenTo (listeners, split.lowFrequencyParameter, false, changed);
        wr::listenTo (listeners, split.highFrequencyParameter, false, changed);
        for (int b = 0; b < Defs::kNumBands; ++b)
            if (auto* band = module->getBand (b))
                for (auto* section : band->m_sections)
                    if (auto* follower = section->getEnvelopeFollowerState())
                        wr::listenTo (listeners, follower->active, false, changed);
    }
}

void OscilloscopeSource::select (PluginState& document, bool rackIsEmpty,
                                 const WarpelProcessorTable& processors)
{
    if (!m_changed)
        return;
    // Cleared before the early returns: an empty rack uses up the mark, and the old source stays
    // until something marks a change again.
    m_changed = false;
    // The rack holds exactly the shown modules of the default order.
    if (rackIsEmpty)
        return;
    const auto selected = document.selectedSection.m_value;
    auto* module = document.getModuleState (selected.warpelId);
    auto* processor = processors.find (selected.warpelId);
    if (module == nullptr || processor == nullptr)
        return;
    const int band = module->split.getShownBand();
    const int numSections = processor->getNumSections();
    // An index outside the processor's sections falls back to the first: with 3 sections, -1 and 3
    // both give 0.
    const int section = selected.localSectionIndex >= 0 && selected.localSectionIndex < numSections
                            ? selected.localSectionIndex
                            : 0;
    auto* lfo = processor->getBandLfo (section, band);
    m_scope.setSource (lfo != nullptr ? lfo->osc.get() : nullptr,
                       lfo != nullptr ? lfo->controller.get() : nullptr);
    // A one-shot pass is drawn unless an active envelope follower keeps reshaping the section's output.
    bool followerActive = false;
    if (auto* bandState = module->getBand (band);
        bandState != nullptr && section < static_cast<int> (bandState->m_sections.size()))
        if (auto* follower = bandState->m_sections[static_cast<size_t> (section)]->getEnvelopeFollowerState())
            followerActive = follower->active.m_value;
    m_scope.setOneShotAllowed (!followerActive);
}

void OscilloscopeSource::publish (LiveValues& values) const noexcept
{
    const auto* lfo = m_scope.getOscillator();
    // Position and rate are separate relaxed stores, so a reader may pair a new position with the
    // previous rate.
    values.playPosition.store (lfo != nullptr ? lfo->getDisplayPhase() : LiveValues::unknown,
                               std::memory_order_relaxed);
    values.playRate.store (lfo != nullptr ? static_cast<float> (lfo->getFrequency()) : LiveValues::unknown,
                           std::memory_order_relaxed);
}

void OscilloscopeSource::requestReset() noexcept
{
    if (!m_scope.isFrozen())
        m_scope.requestReset();
}
} // namespace wr
