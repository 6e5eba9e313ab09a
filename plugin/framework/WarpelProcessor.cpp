#include "plugin/framework/WarpelProcessor.h"

#include "dsp/core/AudioMath.h"
#include "modulation/lfo/OscControllers.h"
#include "modulation/lfo/WaveOsc.h"
#include "modulation/wave/Wave.h"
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
    /** Whether both blocks are constant with the same bits in each channel (so -0 differs from 0, and a NaN
        equals only the same NaN). */
    bool sameConstant (const StereoBlock& a, const StereoBlock& b) noexcept
    {
        return !a.perSample && !b.perSample && std::memcmp (a.left, b.left, sizeof (float)) == 0 &&
               std::memcmp (a.right, b.right, sizeof (float)) == 0;
    }
} // namespace

WarpelProcessor::WarpelProcessor (const WarpelProcessorSetup& setup, WarpelId id, bool createLfos,
                                  const StateValue<float>* oneShotEnd)
    : AudioClient (setup.context), m_warpelId (id), m_config (getWarpelConfig (id)), m_allPorts (setup.ports),
      m_ports (*setup.ports.getWarpelPorts (id)), m_document (setup.document),
      m_moduleState (*setup.document.getModuleState (id)),
      m_rack (setup.context, m_config, id, m_allPorts, m_ports, m_moduleState, m_document),
      m_valueSmoothers (setup.context), m_lfos (setup.context, m_config, m_moduleState),
      m_followers (setup.context, m_config, id, m_moduleState, m_ports, m_allPorts, m_document,
                   setup.roomDelivered),
      m_feeds (setup.context, createLfos ? setup.traceView : nullptr, m_document, m_moduleState, id, m_lfos),
      m_events (m_document, id, m_config.cubicTriggerSmoothing)
{
    if (createLfos)
    {
        m_lfos.create (m_ports, m_allPorts.getStereo (AllPorts::moduleWorking), oneShotEnd,
                       !setup.roomDelivered);
        m_lfos.createWaveSet (id, setup.factoryWaves, setup.document, setup.waveProcessor);
    }
}

WarpelProcessor::WarpelProcessor (AudioNodeContext* context, AllPorts& ports, PluginState& document,
                                  WarpelId id)
    : WarpelProcessor (WarpelProcessorSetup{context, ports, document}, id, false)
{
}

WarpelProcessor::~WarpelProcessor()
{
    // The listeners go first, the followers before the LFOs (the members' order).
    m_listenerHandles.clear();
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

bool WarpelProcessor::isIdle() const
{
    return !m_followers.anyBusy() && !hasTail();
}

// ---------------------------------------------------------------------------------------------------------
// Listeners, reset and restarts

void WarpelProcessor::registerStateListeners()
{
    // Only the waves of modules in the rack are rendered; a module that enters it renders its waves at the
    // next block.
    if (!m_lfos.empty())
        m_listenerHandles.emplace_back (m_moduleState.VISIBLE.addValueListener (
            true,
            [this] (bool visible)
            {
                m_lfos.forEachLfo (
                    [visible] (SectionLfos&, BandLfo& entry)
                    {
                        if (entry.lfoState != nullptr && entry.lfoState->waveData.enabled != visible)
                        {
                            entry.lfoState->waveData.enabled = visible;
                            if (visible && entry.ports->m_wave != nullptr)
                                entry.ports->m_wave->markDirty();
                        }
                    });
            }));
    m_lfos.forEachLfo (
        [this] (SectionLfos&, BandLfo& entry)
        {
            if (entry.lfoState == nullptr)
                return;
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
        });
}

void WarpelProcessor::reset()
{
    // The module's parts are independent of one another: each clears its own state.
    m_lfos.reset();
    m_valueSmoothers.reset();
    resetDsp();
    m_events.clear();
}

void WarpelProcessor::onWaveSelected (const TriggerEvent& event)
{
    auto* userWave = m_document.getUserWave (event.userWave);
    if (userWave == nullptr)
        return;
    const auto target = userWave->targetWave.m_value;
    if (target.warpelId != m_warpelId || target.localSectionIndex < 0)
        return;
    m_lfos.selectWave (static_cast<int> (m_warpelId), target.localSectionIndex,
                       static_cast<int> (target.band),
                       SelectedWaveId{SelectedWaveId::kUserWaveGroup, event.userWave}, true);
}

void WarpelProcessor::selectWave (int localSectionIndex, int band, SelectedWaveId selection)
{
    m_lfos.selectWave (static_cast<int> (m_warpelId), localSectionIndex, band, selection, false);
}

void WarpelProcessor::resetSmoothing (bool onlyHostSynced)
{
    m_lfos.resetSmoothing (onlyHostSynced);
    m_valueSmoothers.reset();
}

void WarpelProcessor::restartSections()
{
    m_lfos.restartAll (m_events.getLatencyAhead());
}

void WarpelProcessor::restartSection (BandLfo& entry, OscController::PhaseUpdate mode)
{
    m_lfos.restart (entry, mode, m_events.getLatencyAhead());
}

bool WarpelProcessor::sectionValueChanged (const WarpelSectionConfig& section, int band) const
{
    return m_lfos.valueChanged (section, band);
}

// ---------------------------------------------------------------------------------------------------------
// Events

void WarpelProcessor::scheduleEvents (const TriggerEventList& events, int numSamples)
{
    if (!events.empty())
        m_events.take (events, numSamples, getExtraLatency());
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
    auto* shown = m_feeds.findSelectedLfo();
    const auto restart = m_lfos.trigger (event, isTriggerSmoothingOn(), m_events.getLatencyAhead(), shown);
    if (!restart.restarted)
        return;
    auto& indicator = m_document.triggerIndicator;
    indicator.getSimpleModifier()->setValue (!indicator.m_value, indicator.getDefaultContext());
    // The restarted LFO begins a new pass over the traces.
    if (restart.fromZero)
        m_feeds.restartSelected();
}

void WarpelProcessor::retriggerMatchingSections (const TriggerEvent& event)
{
    m_lfos.primeCubicSmoothers (event);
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
    if (m_followers.readInput())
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
    if (m_lfos.empty())
        return;
    const bool smoothing = isTriggerSmoothingOn();
    const bool modulationOnly = m_document.autoSuspendLevel.m_value == Defs::AutoSuspendLevel::Pending;
    const int offset = m_events.getLatencyAhead() + getExtraLatency();

    // Before the LFOs render: the traces follow the selected section's cycle from where this block starts.
    m_feeds.feedOscilloscope();
    m_lfos.process (n, offset, smoothing, modulationOnly, m_config.holdsModulation);
}

void WarpelProcessor::postProcessAudio (int n)
{
    if (m_document.autoSuspendLevel.m_value != Defs::AutoSuspendLevel::Pending)
        m_lfos.processAudioSmoothing (n, isTriggerSmoothingOn());
    m_feeds.feedTraceView (n);
}
} // namespace wr
