#include "plugin/framework/WarpelProcessor.h"

#include "dsp/core/AbstractOscilloscopeProcessor.h"
#include "dsp/core/AudioMath.h"
#include "modulation/lfo/LfoSmoothers.h"
#include "modulation/lfo/OscControllers.h"
#include "modulation/lfo/WaveOsc.h"
#include "modulation/trace/TraceViewProcessor.h"
#include "modulation/wave/Wave.h"
#include "modulation/wave/WaveProcessor.h"
#include "modulation/wave/WaveSet.h"
#include "plugin/registry/WarpelConfig.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wr
{
namespace
{
    /** Time of the linear modulation trigger smoother, the cubic one and the audio one, in seconds. */
    constexpr float modulationSmoothingTime = 0.0015f;
    constexpr float cubicSmoothingTime = 0.006f;
    constexpr float audioSmoothingTime = 0.0015f;

    /** Maps a rendered LFO block from the wave's -1 ... 1 to 0 ... 1 (the first value of a constant block).
     */
    void mapToUnit (MonoPort& port, int n) noexcept
    {
        float* v = port.channel();
        const int count = port.perSample ? n : 1;
        for (int i = 0; i < count; ++i)
            v[i] = v[i] * 0.5f + 0.5f;
    }

    /** Whether both blocks are constant with the same bits in each channel (so -0 differs from 0, and a NaN
        equals only the same NaN). */
    bool sameConstant (const StereoBlock& a, const StereoBlock& b) noexcept
    {
        return !a.perSample && !b.perSample && std::memcmp (a.left, b.left, sizeof (float)) == 0 &&
               std::memcmp (a.right, b.right, sizeof (float)) == 0;
    }

    /** Whether an envelope follower of the module reads the module's input copy this block. Unless the
       document watches one of the module's followers, only the active ones listen, and nothing else of them
       need be asked. (A band the split just left still runs while its crossover glides out.) */
    bool followersReadInput (const std::vector<EnvelopeFollowerProcessorWarpelRack*>& followers,
                             const std::vector<const BoolState*>& switches, bool watched) noexcept
    {
        if (!watched)
            return std::any_of (switches.begin(), switches.end(),
                                [] (const auto* active) { return active->m_value; });
        return std::any_of (followers.begin(), followers.end(),
                            [] (const auto* follower) { return follower->readsInput(); });
    }

    /** One LFO's block: render, map to 0 ... 1 (or hold at 1, for a module that reads its waves itself),
        companion, zero marks, trigger smoothing and smoothing. */
    template <bool modulationOnly>
    void renderLfo (const WarpelProcessor::RunningLfo& lfo, int n, int offset, bool smoothing, bool held)
    {
        auto& port = lfo.osc->getOutput();
        const auto& settings = *lfo.settings;
        lfo.controller->process (*lfo.osc, *lfo.beat, settings.timingMode.m_value,
                                 settings.triggerMode.m_value, n, offset, modulationOnly ? 2 : 0);

        if (held)
            port.setConstant (1.0f);
        else
            mapToUnit (port, n);

        if constexpr (!modulationOnly)
        {
            if (lfo.companion != nullptr)
            {
                auto& companion = *lfo.companion;
                const int count = port.perSample ? n : 1;
                std::copy (port.channel(), port.channel() + count, companion.channel());
                companion.perSample = port.perSample;
            }
            // The oscillator marks the samples at which it passes a zero breakpoint; only the companion keeps
            // the marks, the modulation itself never carries them.
            float* v = port.channel();
            const int count = port.perSample ? n : 1;
            for (int i = 0; i < count; ++i)
                if (v[i] < -5.0f)
                    v[i] += 10.0f;

            if (lfo.cubicSmoother != nullptr)
            {
                if (smoothing)
                {
                    lfo.cubicSmoother->process (n);
                    lfo.modulationSmoother->process (n);
                }
                else
                {
                    lfo.cubicSmoother->reset();
                    lfo.modulationSmoother->reset();
                }
            }
            else if (lfo.modulationSmoother != nullptr)
            {
                if (smoothing)
                    lfo.modulationSmoother->process (n);
                else
                    lfo.modulationSmoother->reset();
            }
        }
        if (lfo.smoothingFilter != nullptr && LfoSmoothingFilter::smooths (settings.smoothing.m_value))
            lfo.smoothingFilter->process (n, modulationOnly);
    }

} // namespace

WarpelProcessor::RunningLfo WarpelProcessor::RunningLfo::of (const SectionLfos& section,
                                                             const BandLfo& entry) noexcept
{
    return {entry.osc.get(),
            entry.controller.get(),
            &entry.controller->getBeatController(),
            entry.lfoState,
            section.config->zeroBreakpointMarks ? &entry.ports->m_companion : nullptr,
            entry.smoothingFilter.get(),
            entry.modulationSmoother.get(),
            entry.cubicSmoother.get()};
}

WarpelProcessor::BandLfo::BandLfo() = default;
WarpelProcessor::BandLfo::~BandLfo() = default;
WarpelProcessor::BandLfo::BandLfo (BandLfo&&) noexcept = default;

WarpelProcessor::WarpelProcessor (const WarpelProcessorSetup& setup, WarpelId id, bool createLfos,
                                  const StateValue<float>* oneShotEnd)
    : AudioClient (setup.context), m_warpelId (id), m_config (&getWarpelConfig (id)),
      m_allPorts (setup.ports), m_ports (setup.ports.getWarpelPorts (id)), m_document (setup.document),
      m_moduleState (*setup.document.getModuleState (id)), m_valueSmoothers (setup.context),
      m_events (setup.document, id, m_config->cubicTriggerSmoothing)
{
    m_roomDelivered = setup.roomDelivered;
    jassert (m_ports != nullptr);
    if (createLfos)
    {
        createSectionLfos (oneShotEnd, !setup.roomDelivered);
        m_waveProcessor = setup.waveProcessor;
        m_traceView = setup.traceView;
        m_waveSet = std::make_unique<WaveSet> (
            static_cast<int> (id), m_config->enabled, getNumSections(),
            [this] (int band, int local) -> SectionWaveTarget
            {
                auto* section = findSection (band, local);
                return section != nullptr ? SectionWaveTarget::of (section->lfo) : SectionWaveTarget{};
            },
            setup.factoryWaves, &setup.document);
    }
}

WarpelProcessor::WarpelProcessor (AudioNodeContext* context, AllPorts& ports, PluginState& document,
                                  WarpelId id)
    : WarpelProcessor (WarpelProcessorSetup{context, ports, document}, id, false)
{
}

WarpelProcessor::~WarpelProcessor()
{
    m_listenerHandles.clear();
    for (auto b = m_envelopeWrappers.size(); b-- > 0;)
        m_envelopeWrappers[b].reset();
    m_waveSet.reset();
    m_audioTriggerSmoother.reset();
    while (!m_sections.empty())
        m_sections.pop_back();
}

WarpelSectionState* WarpelProcessor::findSection (int band, int sectionIndex) const noexcept
{
    auto* bandState = m_moduleState.getBand (band);
    if (bandState == nullptr)
        return nullptr;
    for (auto* section : bandState->m_sections)
        if (section->m_sectionIndex == sectionIndex)
            return section;
    return nullptr;
}

void WarpelProcessor::createSectionLfos (const StateValue<float>* oneShotEnd, bool makeTables)
{
    const bool modulationSmoothing = m_config->modulationTriggerSmoothing || m_config->cubicTriggerSmoothing;
    for (const auto& sectionConfig : m_config->sections)
    {
        auto lfos = std::make_unique<SectionLfos>();
        lfos->config = &sectionConfig;
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            auto& entry = lfos->bands[static_cast<size_t> (b)];
            entry.band = b;
            auto* section = findSection (b, sectionConfig.sectionIndex);
            auto* ports = m_ports->getBand (b)->getSection (sectionConfig.sectionIndex);
            jassert (section != nullptr && ports != nullptr);
            if (section == nullptr || ports == nullptr)
                continue;
            auto& lfo = section->lfo;
            entry.lfoState = &lfo;
            entry.ports = ports;
            entry.osc = std::make_unique<WaveOsc> (m_context, ports->m_lfoOutput,
                                                   oneShotEnd != nullptr ? oneShotEnd : &lfo.oneShotEndPhase);
            entry.osc->setWave (&lfo.waveData);
            // The tables exist before the first block (or arrive with the module's entry into the rack), so
            // that showing the module later renders its waves without allocating on the audio thread.
            if (makeTables && (lfo.waveData.floatTable == nullptr || lfo.waveData.cubicTable == nullptr))
                WaveProcessor::allocateOctaveStorage (lfo.waveData);
            entry.controller = std::make_unique<OscControllerWarpelRackLfo> (
                m_context, OscControllerWarpelRackLfo::Ports{lfo.timingMode, lfo.triggerMode, lfo.length,
                                                             lfo.speed, lfo.pitchOffset});
            if (sectionConfig.lfoSmoothing)
                entry.smoothingFilter = std::make_unique<LfoSmoothingFilter> (
                    m_context, LfoSmoothingFilter::Ports{ports->m_lfoOutput, lfo.smoothing});
            if (modulationSmoothing)
            {
                entry.modulationSmoother =
                    std::make_unique<TriggerSmootherModulation> (m_context, ports->m_lfoOutput);
                entry.modulationSmoother->rampTime = modulationSmoothingTime;
            }
            if (m_config->cubicTriggerSmoothing)
            {
                entry.cubicSmoother =
                    std::make_unique<TriggerSmootherModulationCubic> (m_context, ports->m_lfoOutput);
                entry.cubicSmoother->rampTime = cubicSmoothingTime;
            }
        }
        m_sections.push_back (std::move (lfos));
    }
    m_runningLfos.reserve (m_sections.size() * Defs::kNumBands);
    m_absentLfos.reserve (m_sections.size() * Defs::kNumBands);
    if (m_config->audioTriggerSmoothing)
    {
        m_audioTriggerSmoother = std::make_unique<TriggerSmootherAudio> (
            m_context, m_allPorts.getStereo (AllPorts::moduleWorking));
        m_audioTriggerSmoother->rampTime = audioSmoothingTime;
    }
}

MonoPort& WarpelProcessor::getSectionPort (int section, int band) const
{
    const auto& config = m_config->sections.at (static_cast<size_t> (section));
    return m_ports->getBand (band)->getSection (config.sectionIndex)->m_lfoOutput;
}

bool WarpelProcessor::bandExists (int band) const noexcept
{
    return m_moduleState.split.hasBand (band);
}

int WarpelProcessor::getShownBand() const noexcept
{
    return m_moduleState.split.getShownBand();
}

bool WarpelProcessor::isTriggerSmoothingOn() const noexcept
{
    return m_document.triggerSmoothing.m_value;
}

bool WarpelProcessor::isSelectedInEditor() const noexcept
{
    return getSectionConfig (m_document.selectedSection.m_value).warpelId == m_warpelId;
}

int WarpelProcessor::triggerSmoothingLatency() const noexcept
{
    if (!isTriggerSmoothingOn() || !anyLfoRetriggered() || m_context == nullptr)
        return 0;
    return static_cast<int> (
        std::ceil (m_context->getAudioMath().getSampleRate() * static_cast<double> (0.006f)));
}

bool WarpelProcessor::anyLfoRetriggered() const noexcept
{
    for (const auto& section : m_sections)
        for (const auto& entry : section->bands)
            if (entry.controller != nullptr && entry.controller->doesNotFollowHost())
                return true;
    return false;
}

void WarpelProcessor::createEnvelopeFollowers (int band, AudioClient& bandClient)
{
    auto& split = m_moduleState.split;
    for (size_t s = 0; s < m_config->sections.size(); ++s)
    {
        const auto& config = m_config->sections[s];
        auto* section = findSection (band, config.sectionIndex);
        auto* ports = m_ports->getBand (band)->getSection (config.sectionIndex);
        auto* envPorts = ports != nullptr ? ports->getEnvPorts() : nullptr;
        if (!config.hasEnvelopeFollower || section == nullptr || envPorts == nullptr ||
            section->getEnvelopeFollowerState() == nullptr)
            continue;

        auto& wrapper = m_envelopeWrappers[static_cast<size_t> (band)];
        if (wrapper == nullptr)
            wrapper = std::make_unique<EnvelopeFollowerWarpelRackWrapper> (m_context, getBandBlock (band),
                                                                           bandClient);

        auto* meters = m_context != nullptr ? m_context->getEnvelopeFollowerMeters (
                                                  static_cast<int> (m_warpelId), band, static_cast<int> (s))
                                            : nullptr;
        if (meters == nullptr)
            meters = m_ownMeters.emplace_back (std::make_unique<EnvelopeFollowerMeters>()).get();

        EnvelopeFollowerProcessorWarpelRack::Setup setup;
        setup.inputs.mainInput = &m_allPorts.getStereo (AllPorts::moduleInputCopy);
        setup.inputs.sidechain = &m_allPorts.getStereo (AllPorts::moduleSidechainCopy);
        setup.inputs.state = section->getEnvelopeFollowerState();
        setup.inputs.threshold = &(*envPorts)[0];
        setup.inputs.amount = &(*envPorts)[1];
        setup.inputs.offset = &(*envPorts)[2];
        setup.inputs.destination = &ports->m_lfoOutput;
        setup.inputs.meters = meters;
        setup.bandAudio = &getBandBlock (band);
        setup.crossover = {&m_ports->m_split.m_low, &split.lowSlope,     &m_ports->m_split.m_high,
                           &split.highSlope,        &split.selectedBand, &split.soloSelectedBand};
        setup.splitScratch = &m_followerScratch;
        setup.moduleId = static_cast<int> (m_warpelId);
        setup.band = band;
        setup.sectionIndex = config.sectionIndex;
        setup.config.followDuckModes = config.followDuckModes;
        setup.config.analogFollower = config.hasMakeup;
        setup.config.depthFactors = config.followerDepthFactors;
        setup.document = &m_document;
        setup.windowDelivered = m_roomDelivered;
        m_envelopeProcessors.push_back (
            &wrapper->addFollower (std::make_unique<EnvelopeFollowerProcessorWarpelRack> (m_context, setup)));
        m_followerSwitches.push_back (&setup.inputs.state->active);
    }
}

std::vector<SlidingMaximum*> WarpelProcessor::getFollowerWindows() const
{
    std::vector<SlidingMaximum*> windows;
    for (auto* follower : m_envelopeProcessors)
        windows.push_back (&follower->getOwnCore().getWindow());
    return windows;
}

AudioClient& WarpelProcessor::getBandChain (int band, AudioClient& bandClient) noexcept
{
    auto& wrapper = m_envelopeWrappers[static_cast<size_t> (band)];
    return wrapper != nullptr ? static_cast<AudioClient&> (*wrapper) : bandClient;
}

bool WarpelProcessor::isIdle() const
{
    for (const auto* follower : m_envelopeProcessors)
        if (follower->isBusy())
            return false;
    return !hasTail();
}

std::unique_ptr<MultibandDryWetWarpelRack>
WarpelProcessor::makeRack (const PerBandClientProvider& bandClients, DryWetLaw law,
                           bool wholeSignalPerBand) const
{
    auto& split = m_moduleState.split;
    auto& working = m_allPorts.getStereo (AllPorts::moduleWorking);
    const BandsplitPorts splitPorts{
        m_ports->m_split.m_low, split.lowSlope, m_ports->m_split.m_high, split.highSlope,  split.selectedBand,
        split.soloSelectedBand, working,        getBandBlock (0),        getBandBlock (1), getBandBlock (2)};
    const MultibandDryWetWarpelRack::Ports ports{
        splitPorts,
        {&m_ports->m_mix[0].port, &m_ports->m_mix[1].port, &m_ports->m_mix[2].port},
        m_ports->m_masterMix,
        m_allPorts.getStereo (AllPorts::moduleSidechainCopy)};
    return std::make_unique<MultibandDryWetWarpelRack> (m_context, ports, bandClients, m_warpelId, law,
                                                        wholeSignalPerBand, m_document);
}

int WarpelProcessor::effectiveSource (const WarpelLfoState& lfo) noexcept
{
    if (lfo.timingMode.m_value == LfoTimingMode::Note)
        return TriggerEvent::midi;
    const auto source = static_cast<int> (lfo.triggerSource.m_value);
    return source == TriggerEvent::midi || source == TriggerEvent::audio ? source : -1;
}

// ---------------------------------------------------------------------------------------------------------
// Listeners, reset and restarts

void WarpelProcessor::registerStateListeners()
{
    // Only the waves of modules in the rack are rendered; a module that enters it renders its waves at the
    // next block.
    if (!m_sections.empty())
        m_listenerHandles.emplace_back (m_moduleState.VISIBLE.addValueListener (
            true,
            [this] (bool visible)
            {
                for (auto& section : m_sections)
                    for (auto& entry : section->bands)
                        if (entry.lfoState != nullptr && entry.lfoState->waveData.enabled != visible)
                        {
                            entry.lfoState->waveData.enabled = visible;
                            if (visible && entry.ports->m_wave != nullptr)
                                entry.ports->m_wave->markDirty();
                        }
            }));
    for (auto& section : m_sections)
        for (auto& entry : section->bands)
        {
            if (entry.lfoState == nullptr)
                continue;
            auto* e = &entry;
            auto restartHzSync = [this, e] (auto)
            {
                if (e->lfoState->timingMode.m_value == LfoTimingMode::Hz &&
                    e->lfoState->triggerMode.m_value == LfoTriggerMode::Sync)
                    restartSection (*e, OscController::PhaseUpdate::modeChange);
            };
            m_listenerHandles.emplace_back (
                entry.lfoState->timingMode.addValueListener (true, restartHzSync));
            m_listenerHandles.emplace_back (
                entry.lfoState->triggerMode.addValueListener (true, restartHzSync));
        }
}

void WarpelProcessor::reset()
{
    for (auto& section : m_sections)
        for (auto& entry : section->bands)
            if (entry.osc != nullptr)
            {
                entry.osc->stop();
                entry.controller->reset();
            }
    resetSmoothing (false);
    resetDsp();
    m_events.clear();
    if (m_waveSet != nullptr)
        m_waveSet->reset();
}

void WarpelProcessor::onWaveSelected (const TriggerEvent& event)
{
    auto* userWave = m_document.getUserWave (event.userWave);
    if (userWave == nullptr || m_waveSet == nullptr)
        return;
    const auto target = userWave->targetWave.m_value;
    if (target.warpelId != m_warpelId || target.localSectionIndex < 0)
        return;
    m_waveSet->selectWave (static_cast<int> (m_warpelId), target.localSectionIndex,
                           static_cast<int> (target.band),
                           SelectedWaveId{SelectedWaveId::kUserWaveGroup, event.userWave}, true);
}

void WarpelProcessor::selectWave (int localSectionIndex, int band, SelectedWaveId selection)
{
    if (m_waveSet != nullptr)
        m_waveSet->selectWave (static_cast<int> (m_warpelId), localSectionIndex, band, selection, false);
}

void WarpelProcessor::resetSmoothing (bool onlyHostSynced)
{
    for (auto& section : m_sections)
        for (auto& entry : section->bands)
        {
            if (entry.lfoState == nullptr)
                continue;
            const auto& lfo = *entry.lfoState;
            if (entry.smoothingFilter != nullptr &&
                (!onlyHostSynced ||
                 (lfo.triggerMode.m_value == LfoTriggerMode::Sync &&
                  lfo.timingMode.m_value == LfoTimingMode::Beat && !(lfo.smoothing.m_value > 0.2f))))
                entry.smoothingFilter->reset();
            if (entry.modulationSmoother != nullptr)
                entry.modulationSmoother->reset();
            if (entry.cubicSmoother != nullptr)
                entry.cubicSmoother->reset();
        }
    if (m_audioTriggerSmoother != nullptr)
        m_audioTriggerSmoother->reset();
    m_valueSmoothers.reset();
}

void WarpelProcessor::restartSections()
{
    for (auto& section : m_sections)
        for (auto& entry : section->bands)
        {
            if (entry.osc == nullptr)
                continue;
            if (entry.modulationSmoother != nullptr)
                entry.modulationSmoother->reset();
            if (entry.cubicSmoother != nullptr)
                entry.cubicSmoother->reset();
            restartSection (entry, OscController::PhaseUpdate::transportRestart);
        }
    if (m_audioTriggerSmoother != nullptr)
        m_audioTriggerSmoother->reset();
}

void WarpelProcessor::restartSection (BandLfo& entry, OscController::PhaseUpdate mode)
{
    if (entry.osc == nullptr)
        return;
    entry.controller->updatePhase (*entry.osc, mode, m_events.getLatencyAhead());
    entry.osc->wrapPhase();
}

bool WarpelProcessor::sectionValueChanged (const WarpelSectionConfig& section, int band) const
{
    if (!bandExists (band))
        return false;
    const auto& split = m_moduleState.split;
    if (split.soloSelectedBand.m_value && static_cast<int> (split.selectedBand.m_value) != band)
        return false;
    for (const auto& lfos : m_sections)
    {
        if (lfos->config != &section)
            continue;
        const auto& entry = lfos->bands[static_cast<size_t> (band)];
        if (entry.osc == nullptr)
            return false;
        const auto& data = *entry.osc->getWave();
        const float start =
            data.rendered && data.floatTable != nullptr ? data.floatTable->data[0] : data.constantValue;
        return std::abs (entry.osc->getLastValue() - start) >= 1e-10f;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Events

void WarpelProcessor::scheduleEvents (const TriggerEventList& events, int numSamples)
{
    if (!events.empty())
        m_events.take (events, getExtraLatency());
    m_events.run (
        numSamples, m_context != nullptr ? &m_context->getAudioMath() : nullptr,
        [this] (int offset, int count) { processBlock (offset, count); },
        [this] (const TriggerEvent& event)
        {
            switch (event.type)
            {
            case TriggerEvent::fireWave:
                onWaveSelected (event);
                break;
            case TriggerEvent::preTrigger:
                retriggerMatchingSections (event);
                break;
            case TriggerEvent::noteOn:
                handleTrigger (event);
                break;
            default:
                break;
            }
        });
}

void WarpelProcessor::handleTrigger (const TriggerEvent& event)
{
    const bool smoothing = isTriggerSmoothingOn();
    bool jumped = false;
    const SectionId selected = m_document.selectedSection.m_value;
    for (auto& section : m_sections)
        for (auto& entry : section->bands)
        {
            if (entry.osc == nullptr)
                continue;
            const auto& lfo = *entry.lfoState;
            const int source = effectiveSource (lfo);
            if (source < 0 || source != event.source)
                continue;

            const bool fromZero = entry.controller->doesNotFollowHost();
            if (selected.warpelId == m_warpelId &&
                selected.localSectionIndex == section->config->sectionIndex && getShownBand() == entry.band)
            {
                auto& indicator = m_document.triggerIndicator;
                indicator.getSimpleModifier()->setValue (!indicator.m_value, indicator.getDefaultContext());
                // The restarted LFO begins a new pass over the traces.
                if (fromZero)
                {
                    restartOscilloscope();
                    if (m_traceView != nullptr && isTraced (*section, entry))
                        m_traceView->restart();
                }
            }

            if (fromZero)
            {
                entry.osc->setPhase (0.0);
                entry.osc->resume();
            }
            entry.controller->getNoteController().setNote (event.note);
            restartSection (entry, OscController::PhaseUpdate::triggerRestart);

            if (smoothing && fromZero && sectionValueChanged (*section->config, entry.band))
            {
                jumped = true;
                if (!m_config->cubicTriggerSmoothing && entry.modulationSmoother != nullptr)
                    entry.modulationSmoother->arm();
            }
        }
    if (smoothing && jumped && m_audioTriggerSmoother != nullptr)
        m_audioTriggerSmoother->arm (m_config->audioTriggerSmoothingValue);
}

void WarpelProcessor::retriggerMatchingSections (const TriggerEvent& event)
{
    for (auto& section : m_sections)
        for (auto& entry : section->bands)
            if (entry.cubicSmoother != nullptr && effectiveSource (*entry.lfoState) == event.source &&
                entry.controller->doesNotFollowHost())
                primeCubicSmoother (entry, event);
}

void WarpelProcessor::primeCubicSmoother (BandLfo& entry, const TriggerEvent&)
{
    const auto& data = *entry.osc->getWave();
    float start = data.constantValue * 0.5f + 0.5f;
    float slope = 0.0f;
    if (data.rendered && data.floatTable != nullptr)
    {
        const float* table = data.floatTable->data;
        start = table[0] * 0.5f + 0.5f;
        const float next = table[1] * 0.5f + 0.5f;
        const double rate = m_context != nullptr ? m_context->getAudioMath().getSampleRate() : 44100.0;
        const double period = std::max (1e-12, rate / entry.osc->getFrequency());
        slope = static_cast<float> (8192.0 / period) * (next - start);
    }
    entry.cubicSmoother->arm (start, slope);
}

// ---------------------------------------------------------------------------------------------------------
// Block passes

void WarpelProcessor::processBlock (int offset, int n)
{
    // The working block is the chain itself: the pass works on the signal in place.
    auto& chain = m_allPorts.getStereo (AllPorts::chain);
    auto& sidechain = m_allPorts.getStereo (AllPorts::sidechainInput);
    auto& inputCopy = m_allPorts.getStereo (AllPorts::moduleInputCopy);
    auto& sidechainCopy = m_allPorts.getStereo (AllPorts::moduleSidechainCopy);
    auto& kept = m_allPorts.getScratch();
    chain.expand (maxBlockSize);

    const auto bytes = sizeof (float) * static_cast<size_t> (n);
    // The input copy is shared by every module and written afresh by each before its pass; only envelope
    // followers that listen read it (otherwise it is not touched at all).
    if (!m_envelopeProcessors.empty() &&
        followersReadInput (
            m_envelopeProcessors, m_followerSwitches,
            EnvelopeFollowerProcessorWarpelRack::mayBeWatched (m_document, static_cast<int> (m_warpelId))))
    {
        for (int c = 0; c < 2; ++c)
            std::memcpy (inputCopy.channel (c), chain.channel (c) + offset, bytes);
        inputCopy.perSample = true;
    }

    // Without a sidechain bus (or with a silent one) the sidechain is constant for the whole chunk: its copy
    // is the one value per channel, and every reader of the copy takes a constant block as such.
    if (sidechain.perSample)
    {
        for (int c = 0; c < 2; ++c)
            std::memcpy (sidechainCopy.channel (c), sidechain.channel (c) + offset, bytes);
        sidechainCopy.perSample = true;
    }
    else
    {
        sidechainCopy.setConstant (sidechain.left[0], sidechain.right[0]);
    }

    // The pass works on the first n samples of the block. A later stretch of the chunk is moved there and
    // back afterwards, the finished samples it lands on kept aside meanwhile; a module whose pass is not
    // kept gets those first n samples back as they were (nothing else was written). A module that reads
    // nothing of the block (and keeps nothing) leaves it alone.
    const bool returns = returnsWorkingBlock();
    const bool moves = returns || usesWorkingBlock();
    const int keptCount = !moves ? 0 : returns ? std::min (offset, n) : n;
    const auto move = [&chain] (int to, int from, int count)
    {
        for (int c = 0; c < 2; ++c)
            std::memmove (chain.channel (c) + to, chain.channel (c) + from,
                          sizeof (float) * static_cast<size_t> (count));
    };
    if (keptCount > 0)
        for (int c = 0; c < 2; ++c)
            std::memcpy (kept.channel (c), chain.channel (c),
                         sizeof (float) * static_cast<size_t> (keptCount));
    if (moves && offset > 0)
        move (0, offset, n);

    m_sidechainCopyWritten = false;
    m_valueSmoothers.process (n);
    processModulation (n);
    if (m_document.autoSuspendLevel.m_value == Defs::AutoSuspendLevel::Running || processesWhileSuspended())
        process (n);
    postProcessAudio (n);

    if (returns)
    {
        chain.expand (n);
        if (offset > 0)
            move (offset, 0, n);
    }
    if (keptCount > 0)
        for (int c = 0; c < 2; ++c)
            std::memcpy (chain.channel (c), kept.channel (c),
                         sizeof (float) * static_cast<size_t> (keptCount));
    chain.perSample = true;
    // An untouched copy still equals the sidechain it came from: handing it back would change nothing.
    if (m_sidechainCopyWritten && !sameConstant (sidechainCopy, sidechain))
    {
        // Only this stretch of the chunk changes; the rest of a constant sidechain keeps its value.
        sidechain.expand (maxBlockSize);
        sidechainCopy.expand (n);
        for (int c = 0; c < 2; ++c)
            std::memcpy (sidechain.channel (c) + offset, sidechainCopy.channel (c), bytes);
    }
}

void WarpelProcessor::processModulation (int n)
{
    if (m_sections.empty())
        return;
    const bool smoothing = isTriggerSmoothingOn();
    const bool modulationOnly = m_document.autoSuspendLevel.m_value == Defs::AutoSuspendLevel::Pending;
    const int offset = m_events.getLatencyAhead() + getExtraLatency();

    // Before the LFOs render: the traces follow the selected section's cycle from where this block starts.
    feedOscilloscope();

    // Waves picked since the last block (user waves fired by MIDI) sound from this block on; with trigger
    // smoothing the switch is smoothed like a restart.
    if (m_waveSet != nullptr && m_waveSet->getNumQueued() > 0)
    {
        if (smoothing)
        {
            for (auto& section : m_sections)
                for (auto& entry : section->bands)
                    if (auto* wave = m_waveSet->getEntry (entry.band, section->config->sectionIndex);
                        wave != nullptr && wave->queued && entry.modulationSmoother != nullptr)
                        entry.modulationSmoother->arm();
            if (m_audioTriggerSmoother != nullptr)
                m_audioTriggerSmoother->arm (0);
        }
        m_waveSet->processPending (m_waveProcessor);
    }

    if (modulationOnly)
    {
        // The rack is about to suspend: every LFO is asked afresh (this is no steady state), and the lists of
        // the steady blocks are rebuilt once it runs again.
        const auto present = presentBands();
        for (auto& section : m_sections)
            for (auto& entry : section->bands)
            {
                if (entry.osc == nullptr)
                    continue;
                const auto& lfo = *entry.lfoState;
                if (followsBeat (lfo) && !(lfo.smoothing.m_value > 0.2f))
                    continue;
                if (skipsAbsentBand (entry, present))
                    continue;
                renderLfo<true> (RunningLfo::of (*section, entry), n, offset, smoothing,
                                 m_config->holdsModulation);
            }
        m_runningPresent = -1;
        return;
    }

    const int present = presentBands();
    if (!runningLfosHold (present))
        rebuildRunningLfos (present);
    for (const auto& running : m_runningLfos)
        renderLfo<false> (running, n, offset, smoothing, m_config->holdsModulation);
}

int WarpelProcessor::presentBands() const noexcept
{
    // The mid band always exists; the outer ones by the crossover positions, as the split says.
    const auto& split = m_moduleState.split;
    return (split.hasLowBand() ? 1 : 0) | 2 | (split.hasHighBand() ? 4 : 0);
}

bool WarpelProcessor::followsBeat (const WarpelLfoState& lfo) noexcept
{
    return lfo.triggerMode.m_value == LfoTriggerMode::Sync && lfo.timingMode.m_value == LfoTimingMode::Beat;
}

bool WarpelProcessor::skipsAbsentBand (BandLfo& entry, int present) noexcept
{
    // A band outside the split is not heard. An LFO that takes its phase from the host's beat position each
    // block loses nothing by not rendering there; its smoothing starts afresh from the wave when the band
    // comes back.
    if ((present & (1 << entry.band)) != 0 || !followsBeat (*entry.lfoState))
    {
        entry.skipped = false;
        return false;
    }
    // Nothing else runs the filter, so one reset lasts until the LFO renders again.
    if (!entry.skipped && entry.smoothingFilter != nullptr)
        entry.smoothingFilter->reset();
    entry.skipped = true;
    return true;
}

bool WarpelProcessor::runningLfosHold (int present) const noexcept
{
    // An LFO outside the split is skipped exactly while it follows the beat.
    if (present != m_runningPresent)
        return false;
    for (const auto& lfo : m_absentLfos)
        if (followsBeat (*lfo.settings) != lfo.skipped)
            return false;
    return true;
}

void WarpelProcessor::rebuildRunningLfos (int present) noexcept
{
    m_runningPresent = present;
    m_runningLfos.clear();
    m_absentLfos.clear();
    for (auto& section : m_sections)
        for (auto& entry : section->bands)
        {
            if (entry.osc == nullptr)
                continue;
            if (!skipsAbsentBand (entry, present))
                m_runningLfos.push_back (RunningLfo::of (*section, entry));
            if ((present & (1 << entry.band)) == 0)
                m_absentLfos.push_back ({entry.lfoState, entry.skipped});
        }
}

void WarpelProcessor::postProcessAudio (int n)
{
    if (m_audioTriggerSmoother != nullptr &&
        m_document.autoSuspendLevel.m_value != Defs::AutoSuspendLevel::Pending)
    {
        if (isTriggerSmoothingOn())
            m_audioTriggerSmoother->process (n);
        else
            m_audioTriggerSmoother->reset();
    }
    // Most blocks run with the editor closed: the trace view is asked no further.
    if (m_traceView != nullptr && m_document.metaData.editorOpen.m_value)
        feedTraceView (n);
}

bool WarpelProcessor::isTraced (const SectionLfos& section, const BandLfo& entry) const noexcept
{
    if (entry.lfoState->smoothing.m_value > 0.0f)
        return true;
    if (!section.config->hasEnvelopeFollower)
        return false;
    auto* state = findSection (entry.band, section.config->sectionIndex);
    auto* follower = state != nullptr ? state->getEnvelopeFollowerState() : nullptr;
    return follower != nullptr && follower->active.m_value;
}

void WarpelProcessor::feedTraceView (int n) noexcept
{
    if (m_traceView == nullptr || n <= 0 || !m_document.metaData.editorOpen.m_value ||
        !m_moduleState.VISIBLE.m_value || !m_moduleState.on.m_value)
        return;
    const auto* section = findSelectedSection();
    if (section == nullptr)
        return;
    const auto& entry = section->bands[static_cast<size_t> (getShownBand())];
    if (entry.osc == nullptr || !isTraced (*section, entry))
        return;
    if (m_context != nullptr && m_context->getAudioMath().getPpqJump() != 0.0)
        m_traceView->requestResync();
    m_traceView->setBlockStart (entry.osc->getBlockStartPhase(), entry.osc->getFrequency());
    m_traceView->pushBlock (entry.ports->m_lfoOutput, n);
}

WarpelProcessor::SectionLfos* WarpelProcessor::findSelectedSection() noexcept
{
    const SectionId selected = m_document.selectedSection.m_value;
    if (selected.warpelId != m_warpelId)
        return nullptr;
    for (auto& section : m_sections)
        if (section->config->sectionIndex == selected.localSectionIndex)
            return section.get();
    return nullptr;
}

WarpelProcessor::BandLfo* WarpelProcessor::findSelectedLfo() noexcept
{
    auto* section = findSelectedSection();
    if (section == nullptr)
        return nullptr;
    auto& entry = section->bands[static_cast<size_t> (getShownBand())];
    return entry.osc != nullptr ? &entry : nullptr;
}

void WarpelProcessor::feedOscilloscope() noexcept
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

void WarpelProcessor::restartOscilloscope() noexcept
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
