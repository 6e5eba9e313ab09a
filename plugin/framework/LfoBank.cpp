/*
 * Builds and runs a module's LFOs, one per configured section and band, and writes their
 * modulation to the section ports. `create` makes the objects; afterwards a missing `osc` marks a
 * band without an LFO. Trigger events restart the matching LFOs through `trigger` and arm the
 * smoothers, which `process` then runs while rendering. A steady block walks `m_runningLfos`, a
 * cached list of raw pointers that is rebuilt when the split or an absent band's mode changes.
 */
#include "plugin/framework/LfoBank.h"

#include "dsp/core/AudioMath.h"
#include "modulation/lfo/LfoSmoothers.h"
#include "modulation/lfo/OscControllers.h"
#include "modulation/lfo/WaveOsc.h"
#include "modulation/wave/Wave.h"
#include "modulation/wave/WaveProcessor.h"
#include "modulation/wave/WaveSet.h"
#include "plugin/registry/WarpelConfig.h"
#include "state/document/PluginState.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    /** Time of the linear modulation trigger smoother, the cubic one and the audio one, in seconds. */
    constexpr float modulationSmoothingTime = 0.0015f;
    // Four times the linear time: at 44.1 kHz about 265 samples against 66.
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
} // namespace

// Defaulted here, below the includes of the oscillator, controller and smoother headers, because
// destroying what a `unique_ptr` holds needs the complete type.
BandLfo::BandLfo() = default;
BandLfo::~BandLfo() = default;
BandLfo::BandLfo (BandLfo&&) noexcept = default;

// Matches the section's own `m_sectionIndex`, not its position in the band's list. Returns null
// when the module lacks the band or the band lacks the section, so callers must check.
WarpelSectionState* findSectionState (const WarpelStateBase& module, int band, int sectionIndex) noexcept
{
    auto* bandState = module.getBand (band);
    if (bandState == nullptr)
        return nullptr;
    for (auto* section : bandState->m_sections)
        if (section->m_sectionIndex == sectionIndex)
            return section;
    return nullptr;
}

// Flattens an entry into the raw pointers that `renderLfo` needs. The entry must have been built,
// since its controller is dereferenced here. The companion port is passed on only for sections
// that want breakpoint marks, and null smoothers mean that the stage is left out.
LfoBank::RunningLfo LfoBank::RunningLfo::of (const SectionLfos& section, const BandLfo& entry) noexcept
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

LfoBank::LfoBank (AudioNodeContext* context, const WarpelConfig& config, WarpelStateBase& module) noexcept
    : m_context (context), m_config (config), m_module (module)
{
}

LfoBank::~LfoBank()
{
    // The wave set goes first because its lookup callback captures this bank. The sections follow
    // from last to first, taking their oscillators and smoothers with them.
    m_waveSet.reset();
    m_audioTriggerSmoother.reset();
    while (!m_sections.empty())
        m_sections.pop_back();
}

void LfoBank::create (WarpelPorts& ports, StereoBlock& working, const StateValue<float>* oneShotEnd,
                      bool makeTables)
{
    // Cubic smoothing brings the linear smoother along as well. `renderLfo` relies on this: where
    // it finds a cubic smoother it uses the linear one without a null check.
    const bool modulationSmoothing = m_config.modulationTriggerSmoothing || m_config.cubicTriggerSmoothing;
    for (const auto& sectionConfig : m_config.sections)
    {
        auto lfos = std::make_unique<SectionLfos>();
        lfos->config = &sectionConfig;
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            auto& entry = lfos->bands[static_cast<size_t> (b)];
            entry.band = b;
            auto* section = findSectionState (m_module, b, sectionConfig.sectionIndex);
            auto* sectionPorts = ports.getBand (b)->getSection (sectionConfig.sectionIndex);
            jassert (section != nullptr && sectionPorts != nullptr);
            // The entry keeps a null `osc`, and the loops over the bands pass over it.
            if (section == nullptr || sectionPorts == nullptr)
                continue;
            auto& lfo = section->lfo;
            entry.lfoState = &lfo;
            entry.ports = sectionPorts;
            // A shared one-shot end, when given, replaces each LFO's own end phase. Either is held
            // by reference or pointer from outside the bank.
            entry.osc = std::make_unique<WaveOsc> (m_context, sectionPorts->m_lfoOutput,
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
                    m_context, LfoSmoothingFilter::Ports{sectionPorts->m_lfoOutput, lfo.smoothing});
            if (modulationSmoothing)
            {
                entry.modulationSmoother =
                    std::make_unique<TriggerSmootherModulation> (m_context, sectionPorts->m_lfoOutput);
                entry.modulationSmoother->rampTime = modulationSmoothingTime;
            }
            if (m_config.cubicTriggerSmoothing)
            {
                entry.cubicSmoother =
                    std::make_unique<TriggerSmootherModulationCubic> (m_context, sectionPorts->m_lfoOutput);
                entry.cubicSmoother->rampTime = cubicSmoothingTime;
            }
        }
        m_sections.push_back (std::move (lfos));
    }
    // Room for every LFO the bank can hold, so that `rebuildRunningLfos` can refill both lists on
    // the audio thread without allocating.
    m_runningLfos.reserve (m_sections.size() * Defs::kNumBands);
    m_absentLfos.reserve (m_sections.size() * Defs::kNumBands);
    if (m_config.audioTriggerSmoothing)
    {
        // A single smoother serves the whole module, as it works on the audio block and not on one
        // section's modulation.
        m_audioTriggerSmoother = std::make_unique<TriggerSmootherAudio> (m_context, working);
        m_audioTriggerSmoother->rampTime = audioSmoothingTime;
    }
}

void LfoBank::createWaveSet (WarpelId id, const FactoryWaveProvider* factoryWaves, PluginState& document,
                             AbstractWaveProcessor* waveProcessor)
{
    // Kept for `process`, which hands it to the wave set when queued waves are due.
    m_waveProcessor = waveProcessor;
    m_waveSet = std::make_unique<WaveSet> (
        static_cast<int> (id), m_config.enabled, getNumSections(),
        [this] (int band, int local) -> SectionWaveTarget
        {
            // The section is looked up on each call, and a band or section the module lacks yields
            // an empty target instead of a null access. The callback holds `this`, so the bank
            // must not move while the wave set exists.
            auto* section = findSectionState (m_module, band, local);
            return section != nullptr ? SectionWaveTarget::of (section->lfo) : SectionWaveTarget{};
        },
        factoryWaves, &document);
}

// Here `section` is the position in `m_sections`; `findSection` below takes the config's
// `sectionIndex` instead. An index out of range and an LFO that was not built both give null.
BandLfo* LfoBank::getBandLfo (int section, int band) noexcept
{
    if (section < 0 || section >= getNumSections() || band < 0 || band > 2)
        return nullptr;
    auto& entry = m_sections[static_cast<size_t> (section)]->bands[static_cast<size_t> (band)];
    return entry.osc != nullptr ? &entry : nullptr;
}

SectionLfos* LfoBank::findSection (int sectionIndex) noexcept
{
    for (auto& section : m_sections)
        if (section->config->sectionIndex == sectionIndex)
            return section.get();
    return nullptr;
}

bool LfoBank::anyRetriggered() const noexcept
{
    for (const auto& section : m_sections)
        for (const auto& entry : section->bands)
            if (entry.controller != nullptr && entry.controller->doesNotFollowHost())
                return true;
    return false;
}

// The event source that restarts this LFO. Note timing listens to MIDI whatever trigger source is
// set; in the other timing modes the setting counts, and anything but MIDI or audio becomes -1,
// which `trigger` treats as no source.
int LfoBank::effectiveSource (const WarpelLfoState& lfo) noexcept
{
    if (lfo.timingMode.m_value == LfoTimingMode::Note)
        return TriggerEvent::midi;
    const auto source = static_cast<int> (lfo.triggerSource.m_value);
    return source == TriggerEvent::midi || source == TriggerEvent::audio ? source : -1;
}

// ---------------------------------------------------------------------------------------------------------
// Reset and restarts

void LfoBank::reset() noexcept
{
    for (auto& section : m_sections)
        for (auto& entry : section->bands)
            if (entry.osc != nullptr)
            {
                entry.osc->stop();
                entry.controller->reset();
            }
    // False means that the smoothing filters of all LFOs are cleared, not just those of the
    // host-synced ones.
    resetSmoothing (false);
    if (m_waveSet != nullptr)
        m_waveSet->reset();
}

void LfoBank::selectWave (int moduleIndex, int localSectionIndex, int band, SelectedWaveId selection,
                          bool writeBack)
{
    if (m_waveSet != nullptr)
        m_waveSet->selectWave (moduleIndex, localSectionIndex, band, selection, writeBack);
}

// `onlyHostSynced` narrows the reset of the smoothing filters alone; the trigger smoothers are
// reset either way. The filters it then clears belong to LFOs that follow the beat with a
// smoothing of at most 0.2: a setting of 0.2 is cleared, one of 0.25 keeps its state. These are
// the same LFOs that the modulation-only pass of `process` leaves out.
void LfoBank::resetSmoothing (bool onlyHostSynced) noexcept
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
}

void LfoBank::restartAll (int latencyAhead) noexcept
{
    for (auto& section : m_sections)
        for (auto& entry : section->bands)
        {
            if (entry.osc == nullptr)
                continue;
            // The trigger smoothers are cleared before the phase moves, so that a ramp armed by an
            // earlier trigger does not run on over the restarted wave. The smoothing filter is
            // left as it is.
            if (entry.modulationSmoother != nullptr)
                entry.modulationSmoother->reset();
            if (entry.cubicSmoother != nullptr)
                entry.cubicSmoother->reset();
            restart (entry, OscController::PhaseUpdate::transportRestart, latencyAhead);
        }
    if (m_audioTriggerSmoother != nullptr)
        m_audioTriggerSmoother->reset();
}

void LfoBank::restart (BandLfo& entry, OscController::PhaseUpdate mode, int latencyAhead) noexcept
{
    if (entry.osc == nullptr)
        return;
    entry.controller->updatePhase (*entry.osc, mode, latencyAhead);
    // Wrapping comes after the update, as the controller may place the phase, moved by the
    // latency, outside one cycle.
    entry.osc->wrapPhase();
}

// Tells whether a restart would make an audible step: the oscillator's last value is compared with
// the wave's first. A band outside the split, or one silenced by the solo of another band, counts
// as unchanged.
bool LfoBank::valueChanged (const WarpelSectionConfig& section, int band) const noexcept
{
    const auto& split = m_module.split;
    if (!split.hasBand (band))
        return false;
    if (split.soloSelectedBand.m_value && static_cast<int> (split.selectedBand.m_value) != band)
        return false;
    for (const auto& lfos : m_sections)
    {
        // Sections are matched by address, so the caller has to pass the very config object the
        // bank was built from, not a copy.
        if (lfos->config != &section)
            continue;
        const auto& entry = lfos->bands[static_cast<size_t> (band)];
        if (entry.osc == nullptr)
            return false;
        // An unrendered wave has no usable table, and its constant value stands for the start.
        // With a start of 0 and a last value of 0.4 the result is true; only a difference below
        // 1e-10 counts as none.
        const auto& data = *entry.osc->getWave();
        const float start =
            data.rendered && data.floatTable != nullptr ? data.floatTable->data[0] : data.constantValue;
        return std::abs (entry.osc->getLastValue() - start) >= 1e-10f;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Triggers

LfoBank::Restart LfoBank::trigger (const TriggerEvent& event, bool smoothing, int latencyAhead,
                                   const BandLfo* shown)
{
    Restart result;
    bool jumped = false;
    for (auto& section : m_sections)
        for (auto& entry : section->bands)
        {
            if (entry.osc == nullptr)
                continue;
            const auto& lfo = *entry.lfoState;
            const int source = effectiveSource (lfo);
            // The test for a negative source keeps an LFO without a trigger from matching an event
            // whose own source is -1.
            if (source < 0 || source != event.source)
                continue;

            // Only an LFO that does not follow the host starts over from phase 0. One that does
            // gets its phase from the controller, so it makes no jump to smooth. `shown`, if it is
            // among the restarted LFOs, reports this to the caller.
            const bool fromZero = entry.controller->doesNotFollowHost();
            if (&entry == shown)
                result = {true, fromZero};

            if (fromZero)
            {
                entry.osc->setPhase (0.0);
                entry.osc->resume();
            }
            entry.controller->getNoteController().setNote (event.note);
            restart (entry, OscController::PhaseUpdate::triggerRestart, latencyAhead);

            if (smoothing && fromZero && valueChanged (*section->config, entry.band))
            {
                jumped = true;
                // With cubic smoothing the linear smoother stays unarmed here, because the
                // pre-trigger event has already primed the cubic one through
                // `primeCubicSmoothers`.
                if (!m_config.cubicTriggerSmoothing && entry.modulationSmoother != nullptr)
                    entry.modulationSmoother->arm();
            }
        }
    // Armed once per event, however many LFOs jumped, and not at all if none did.
    if (smoothing && jumped && m_audioTriggerSmoother != nullptr)
        m_audioTriggerSmoother->arm (m_config.audioTriggerSmoothingValue);
    return result;
}

void LfoBank::primeCubicSmoothers (const TriggerEvent& event) noexcept
{
    // Picks the LFOs that the coming note-on will restart from zero, by the same source and host
    // tests as `trigger`. A cubic smoother exists only where `create` built the whole entry, so
    // its state, controller and oscillator need no check.
    for (auto& section : m_sections)
        for (auto& entry : section->bands)
            if (entry.cubicSmoother != nullptr && effectiveSource (*entry.lfoState) == event.source &&
                entry.controller->doesNotFollowHost())
                primeCubicSmoother (entry, event);
}

// Gives the smoother the point its curve has to meet: the wave's first value and its slope per
// sample, both on the 0 ... 1 scale of the port. A constant wave of -0.5 gives a start of 0.25 and
// a slope of 0.
void LfoBank::primeCubicSmoother (BandLfo& entry, const TriggerEvent&) noexcept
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
        // Samples per LFO cycle, kept above zero for the division below. At 44100 Hz and 2 Hz it
        // is 22050, so the step between the first two table values is scaled by 8192 / 22050,
        // about 0.37. A frequency of 0 makes the period infinite and the slope 0.
        const double period = std::max (1e-12, rate / entry.osc->getFrequency());
        slope = static_cast<float> (8192.0 / period) * (next - start);
    }
    entry.cubicSmoother->arm (start, slope);
}

// ---------------------------------------------------------------------------------------------------------
// The modulation pass

template <bool modulationOnly>
void LfoBank::renderLfo (const RunningLfo& lfo, int n, int offset, bool smoothing, bool held)
{
    auto& port = lfo.osc->getOutput();
    const auto& settings = *lfo.settings;
    // The controller runs even when the output is held, so the phase goes on and the LFO is in
    // place when the hold ends.
    lfo.controller->process (*lfo.osc, *lfo.beat, settings.timingMode.m_value, settings.triggerMode.m_value,
                             n, offset, modulationOnly ? 2 : 0);

    // The held value is already on the 0 ... 1 scale and must not be mapped again: 1 would stay 1,
    // but any other constant would shift.
    if (held)
        port.setConstant (1.0f);
    else
        mapToUnit (port, n);

    if constexpr (!modulationOnly)
    {
        // The copy is taken after the mapping but before the marks are removed and the smoothers
        // run, so the companion holds the raw mapped wave. It has to take over `perSample` too, or
        // a reader would misjudge how many values are valid.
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
        // Mapped values lie in 0 ... 1, so anything below -5 is a marked sample, and adding 10
        // restores its level: -9.7 becomes 0.3. This must precede the smoothers, which would
        // otherwise smear the mark into its neighbours.
        for (int i = 0; i < count; ++i)
            if (v[i] < -5.0f)
                v[i] += 10.0f;

        if (lfo.cubicSmoother != nullptr)
        {
            if (smoothing)
            {
                // The cubic smoother works first and the linear one on its result; both write to
                // the same port.
                lfo.cubicSmoother->process (n);
                lfo.modulationSmoother->process (n);
            }
            else
            {
                // Resetting while smoothing is off drops any ramp still armed, which would
                // otherwise resume at a later block when smoothing returns.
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
    // Runs last, so that it filters the modulation after the trigger smoothers have shaped it.
    if (lfo.smoothingFilter != nullptr && LfoSmoothingFilter::smooths (settings.smoothing.m_value))
        lfo.smoothingFilter->process (n, modulationOnly);
}

void LfoBank::process (int n, int offset, bool smoothing, bool modulationOnly, bool held)
{
    // Waves picked since the last block (user waves fired by MIDI) sound from this block on; with trigger
    // smoothing the switch is smoothed like a restart.
    if (m_waveSet != nullptr && m_waveSet->getNumQueued() > 0)
    {
        if (smoothing)
        {
            // The `queued` flags are read before `processPending` deals with the queue, so only
            // the LFOs whose wave is about to change are armed.
            for (auto& section : m_sections)
                for (auto& entry : section->bands)
                    if (auto* wave = m_waveSet->getEntry (entry.band, section->config->sectionIndex);
                        wave != nullptr && wave->queued && entry.modulationSmoother != nullptr)
                        entry.modulationSmoother->arm();
            // The audio smoother is armed for any queued wave, without asking which band it
            // belongs to.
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
                // Such an LFO can be taken up again from the beat position, with its filter
                // cleared by `resetSmoothing (true)`. Above 0.2 the filter's state matters, so the
                // LFO is rendered on.
                if (followsBeat (lfo) && !(lfo.smoothing.m_value > 0.2f))
                    continue;
                if (skipsAbsentBand (entry, present))
                    continue;
                renderLfo<true> (RunningLfo::of (*section, entry), n, offset, smoothing, held);
            }
        // `presentBands` always includes the mid band's bit and so never returns -1: the next
        // steady block is bound to rebuild the lists.
        m_runningPresent = -1;
        return;
    }

    const int present = presentBands();
    // The check is made in each block before the lists are used, since the crossovers and the LFO
    // modes can change between blocks.
    if (!runningLfosHold (present))
        rebuildRunningLfos (present);
    for (const auto& running : m_runningLfos)
        renderLfo<false> (running, n, offset, smoothing, held);
}

void LfoBank::processAudioSmoothing (int n, bool smoothing) noexcept
{
    if (m_audioTriggerSmoother == nullptr)
        return;
    if (smoothing)
        m_audioTriggerSmoother->process (n);
    else
        m_audioTriggerSmoother->reset();
}

int LfoBank::presentBands() const noexcept
{
    // The mid band always exists; the outer ones by the crossover positions, as the split says.
    const auto& split = m_module.split;
    // Bit `1 << band` stands for each band, so low and mid without high give 3, and all three give
    // 7.
    return (split.hasLowBand() ? 1 : 0) | 2 | (split.hasHighBand() ? 4 : 0);
}

bool LfoBank::followsBeat (const WarpelLfoState& lfo) noexcept
{
    return lfo.triggerMode.m_value == LfoTriggerMode::Sync && lfo.timingMode.m_value == LfoTimingMode::Beat;
}

// Besides answering, this records the decision in `skipped`, which `rebuildRunningLfos` copies
// into the absent list. With `present` 3, band 2 tests bit 4 and is absent; it is skipped only if
// it also follows the beat, since an LFO with its own phase must keep running.
bool LfoBank::skipsAbsentBand (BandLfo& entry, int present) noexcept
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

bool LfoBank::runningLfosHold (int present) const noexcept
{
    // An LFO outside the split is skipped exactly while it follows the beat.
    if (present != m_runningPresent)
        return false;
    // LFOs of present bands run in every mode, so only the absent ones can change sides. If one is
    // switched from Sync to a free trigger mode, `followsBeat` turns false while `skipped` is
    // still true, and the lists are rebuilt.
    for (const auto& lfo : m_absentLfos)
        if (followsBeat (*lfo.settings) != lfo.skipped)
            return false;
    return true;
}

void LfoBank::rebuildRunningLfos (int present) noexcept
{
    m_runningPresent = present;
    // Clearing keeps the room reserved in `create`.
    m_runningLfos.clear();
    m_absentLfos.clear();
    for (auto& section : m_sections)
        for (auto& entry : section->bands)
        {
            if (entry.osc == nullptr)
                continue;
            if (!skipsAbsentBand (entry, present))
                m_runningLfos.push_back (RunningLfo::of (*section, entry));
            // An absent band's LFO is noted whether it is skipped or not, so one that runs on is
            // in both lists. `skipped` is copied only now because `skipsAbsentBand` has just set
            // it.
            if ((present & (1 << entry.band)) == 0)
                m_absentLfos.push_back ({entry.lfoState, entry.skipped});
        }
}
} // namespace wr
