#include "plugin/framework/DisplayFeeds.h"

#include "dsp/core/AbstractOscilloscopeProcessor.h"
#include "dsp/core/AudioMath.h"
#include "modulation/lfo/WaveOsc.h"
#include "modulation/trace/TraceViewProcessor.h"
#include "plugin/framework/LfoBank.h"
#include "plugin/registry/WarpelConfig.h"
#include "state/document/PluginState.h"

#include <cmath>

namespace wr
{
DisplayFeeds::DisplayFeeds (AudioNodeContext* context, TraceViewProcessor* traceView, PluginState& document,
                            WarpelStateBase& module, WarpelId id, LfoBank& lfos) noexcept
    : m_context (context), m_traceView (traceView), m_document (document), m_module (module), m_warpelId (id),
      m_lfos (lfos)
{
}

SectionLfos* DisplayFeeds::findSelectedSection() noexcept
{
    const SectionId selected = m_document.selectedSection.m_value;
    if (selected.warpelId != m_warpelId)
        return nullptr;
    return m_lfos.findSection (selected.localSectionIndex);
}

BandLfo* DisplayFeeds::findSelectedLfo() noexcept
{
    auto* section = findSelectedSection();
    if (section == nullptr)
        return nullptr;
    auto& entry = section->bands[static_cast<size_t> (m_module.split.getShownBand())];
    return entry.osc != nullptr ? &entry : nullptr;
}

bool DisplayFeeds::isTraced (const SectionLfos& section, const BandLfo& entry) const noexcept
{
    if (entry.lfoState->smoothing.m_value > 0.0f)
        return true;
    if (!section.config->hasEnvelopeFollower)
        return false;
    auto* state = findSectionState (m_module, entry.band, section.config->sectionIndex);
    auto* follower = state != nullptr ? state->getEnvelopeFollowerState() : nullptr;
    return follower != nullptr && follower->active.m_value;
}

void DisplayFeeds::feedTraceView (int n) noexcept
{
    // Most blocks run with the editor closed: the trace view is asked no further.
    if (m_traceView == nullptr || n <= 0 || !m_document.metaData.editorOpen.m_value ||
        !m_module.VISIBLE.m_value || !m_module.on.m_value)
        return;
    const auto* section = findSelectedSection();
    if (section == nullptr)
        return;
    const auto& entry = section->bands[static_cast<size_t> (m_module.split.getShownBand())];
    if (entry.osc == nullptr || !isTraced (*section, entry))
        return;
    if (m_context != nullptr && m_context->getAudioMath().getPpqJump() != 0.0)
        m_traceView->requestResync();
    m_traceView->setBlockStart (entry.osc->getBlockStartPhase(), entry.osc->getFrequency());
    m_traceView->pushBlock (entry.ports->m_lfoOutput, n);
}

void DisplayFeeds::feedOscilloscope() noexcept
{
    // The selection is asked first: most modules are not the one selected.
    const auto* entry = findSelectedLfo();
    if (entry == nullptr)
        return;
    auto* scope = m_context != nullptr ? m_context->getOscilloscope() : nullptr;
    if (scope == nullptr || scope->isFrozen())
        return;
    const auto& osc = *entry->osc;
    float phase = 0.0f;
    if (scope->isOneShotAllowed() && osc.isOneShot() && !osc.isStopped())
    {
        // A one-shot pass ends at 1, where the writers stop until the next restart.
        phase = osc.getProgress();
    }
    else
    {
        double cycle = std::fmod (osc.getPhase(), 1.0);
        if (cycle < 0.0)
            cycle += 1.0;
        phase = static_cast<float> (cycle);
        // A phase just below a whole cycle may round up to 1 in single precision: that is the cycle's start.
        if (!(phase < 1.0f))
            phase = 0.0f;
    }
    if (!(phase >= 0.0f))
        phase = 0.0f;
    scope->setRateAndPhase (static_cast<float> (osc.getFrequency()), phase);
}

void DisplayFeeds::restartSelected() noexcept
{
    restartOscilloscope();
    const auto* section = findSelectedSection();
    if (section == nullptr || m_traceView == nullptr)
        return;
    const auto& entry = section->bands[static_cast<size_t> (m_module.split.getShownBand())];
    if (entry.osc != nullptr && isTraced (*section, entry))
        m_traceView->restart();
}

void DisplayFeeds::restartOscilloscope() noexcept
{
    auto* scope = m_context != nullptr ? m_context->getOscilloscope() : nullptr;
    if (scope == nullptr)
        return;
    if (scope->acceptsTriggerRestart() && !scope->isFrozen())
        scope->requestReset();
    // Even a trace that keeps its content (frozen, or no editor) draws the next one-shot pass from its start.
    scope->requestResync();
}
} // namespace wr
