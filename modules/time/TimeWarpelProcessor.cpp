/*
 * Delays each band by a time that follows its wave, by writing the band's block into a ring and
 * reading it back at a moving distance. A block passes through fixed stages: prepare the ring if a
 * run begins, clear a further piece of it, turn the wave into delay times, push the input, read
 * the output, silence reads from before the run, and finally blend over jumps of the wave. The
 * delay times and the run's frame count are shared by these stages, so their order matters. The
 * processor creates the band clients and publishes the shown band's last wave value for the
 * editor.
 */
#include "modules/time/TimeWarpelProcessor.h"

#include "dsp/core/AudioMath.h"
#include "dsp/delay/RingBuffer.h"
#include "modulation/lfo/WaveOsc.h"
#include "plugin/processor/LiveValues.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/modules/TimeWarpelState.h"
#include "state/schema/split/BandSplitEnums.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace wr
{
namespace
{
    /** The frames at the top of the ring that a run needs cleared from its first block: reads just before
        the run's first frame reach that far into the top of the ring. */
    constexpr int topFrames = 64;
    /** How far the delay line's interpolation reads around its centre. */
    constexpr int readReach = 32;

    // Zeroes both channels over the half-open range from `from` up to but excluding `to`. The
    // caller keeps the range inside the ring; nothing is wrapped here.
    void clearFrames (RingBuffer& ring, std::int64_t from, std::int64_t to) noexcept
    {
        // Besides skipping empty ranges, this keeps a negative difference from becoming a huge
        // size_t in the byte count below.
        if (to <= from)
            return;
        const auto bytes = sizeof (float) * static_cast<size_t> (to - from);
        std::memset (ring.left.data() + from, 0, bytes);
        std::memset (ring.right.data() + from, 0, bytes);
    }
} // namespace

// The delay keeps pointers to the band block and to m_delayTime, a member of this object, so the
// client must stay at one address for as long as the delay exists.
TimeWarpelModulation::TimeWarpelModulation (AudioNodeContext* context, const Ports& ports)
    : AudioClient (context), m_ports (ports)
{
    m_delayTime.setConstant (0.0f);
    Delay::Settings settings;
    settings.ports = &m_ports.audio;
    settings.delayTime = &m_delayTime;
    m_delay = std::make_unique<Delay> (this, settings);

    auto& container = m_ports.band.ringBufferContainer;
    // The first argument makes the listener call back at once, so m_delay has to exist before this
    // line. That first call also hands over a ring the band already holds.
    m_ringListener.reset (container.addValueListener (
        true,
        [this, &container] (std::shared_ptr<RingBuffer> ring)
        {
            // The line let go goes to the document's disposer: never freed on the audio thread.
            m_delay->setRing (std::move (ring), &container.getModifier()->getZoneContext().getDisposer());
            // Write position and run counters belong to the previous ring, so the next playing
            // block has to go through startRun with the new one.
            m_primed = false;
        }));
}

TimeWarpelModulation::~TimeWarpelModulation()
{
    // The listener goes first because its callback uses m_delay; no ring change may arrive once
    // the line is gone.
    m_ringListener.reset();
    m_delay.reset();
}

void TimeWarpelModulation::reset()
{
    // The ring itself is not touched here; process() sees the flag and leaves the clearing to
    // startRun.
    m_primed = false;
    m_firstPassCopy = StereoBlock{};
}

// Musical settings assume four beats to a bar. 120 / tempo is the length of two beats, half a bar:
// at 120 BPM it is 1 s, so Bar1 spans offsets from 0 to 2 s and Bars8 from 0 to 16 s.
float TimeWarpelModulation::getHalfRange() const noexcept
{
    const float beats = 120.0f / static_cast<float> (m_context->getAudioMath().getTempo());
    switch (m_ports.band.delayTimeMax.m_value)
    {
    case Defs::TimeMaxOffset::AsLfoLength:
    {
        // A stopped or broken rate counts as the slowest one, so the offset stays finite.
        const double f = m_ports.lfo.getFrequency();
        // The comparison is false for NaN as well, so that too falls back to the lowest frequency.
        // At 0.5 Hz the result is 1 / (2 * 0.5) = 1 s, which makes the full range one 2 s cycle.
        const double rate = f > WaveOsc::lowestFrequency ? f : WaveOsc::lowestFrequency;
        return 1.0f / static_cast<float> (2.0 * rate);
    }
    case Defs::TimeMaxOffset::Bar1:
        return beats;
    case Defs::TimeMaxOffset::Bars2:
        return 2.0f * beats;
    case Defs::TimeMaxOffset::Bars4:
        return 4.0f * beats;
    case Defs::TimeMaxOffset::Bars8:
        return 8.0f * beats;
    // The fixed settings ignore the tempo. The returned value is the half, so 0.0025f lets the
    // offset run from 0 to 5 ms.
    case Defs::TimeMaxOffset::Ms2_5:
        return 0.0025f;
    case Defs::TimeMaxOffset::Ms10:
        return 0.01f;
    case Defs::TimeMaxOffset::Ms20:
        return 0.02f;
    }
    return 0.0f;
}

void TimeWarpelModulation::startRun (RingBuffer& ring) noexcept
{
    // The line must sound empty from here on. Clearing 16 MiB at once would stall this block, so only the
    // top of the ring is cleared now and the rest in the coming blocks, ahead of the write position; what
    // lies before the run's first frame is read as silence meanwhile.
    clearFrames (ring, std::max<std::int64_t> (0, ring.size - topFrames), ring.size);
    // Starting at index 0 makes a ring index equal to the run's frame number until the ring wraps;
    // m_runFrames and m_clearedTo both rely on that.
    ring.writePosition = 0;
    // Marks the whole ring as silent, which hasTail() compares with the longest offset.
    ring.silentCount = static_cast<std::uint32_t> (ring.size);
    m_delay->resetPreviousDelays();
    m_runFrames = 0;
    m_clearedTo = 0;
    m_primed = true;
}

// Runs before the block's input is pushed, so that clearing stays ahead of writing and never
// erases this run's sound. This holds while a block is no longer than clearChunk: with 512-frame
// blocks the writer is only at frame 15872 when the 32nd chunk of a 2097152-frame ring is cleared.
void TimeWarpelModulation::continueClearing (RingBuffer& ring) noexcept
{
    const std::int64_t limit = std::max<std::int64_t> (0, ring.size - topFrames);
    if (m_clearedTo >= limit)
        return;
    const std::int64_t to = std::min<std::int64_t> (limit, m_clearedTo + clearChunk);
    clearFrames (ring, m_clearedTo, to);
    m_clearedTo = to;
}

// `written` is the run's frame count before this block, so output sample i belongs to run frame
// written + i. Its read is centred d frames earlier and reaches readReach frames further on; if
// even that lies before frame 0, the sample becomes 0. At 48 kHz, a 10 ms delay and written = 256,
// samples 0 to 191 are silenced.
void TimeWarpelModulation::silenceUnwritten (std::int64_t written, int n) noexcept
{
    const auto* ring = m_delay->getRing();
    // Once a full ring length has been written, every frame in it stems from this run.
    if (ring == nullptr || written >= ring->size)
        return;
    const double rate = m_context->getAudioMath().getSampleRate();
    const float* t = m_delayTime.channel();
    for (int i = 0; i < n; ++i)
    {
        const double d = static_cast<double> (t[m_delayTime.perSample ? i : 0]) * rate;
        // Reads that pass are centred at most 32 frames before the run and so reach back at most
        // 64, exactly the frames startRun cleared at the top.
        if (d > static_cast<double> (written + i + readReach))
            m_ports.audio.left[i] = m_ports.audio.right[i] = 0.0f;
    }
}

void TimeWarpelModulation::process (int n)
{
    auto* ring = m_delay->getRing();
    if (n == 0 || ring == nullptr)
        return;
    const auto& math = m_context->getAudioMath();
    if (!math.isPlaying())
    {
        // While stopped, the block leaves as it came, undelayed, and the dropped flag makes the
        // next playing block start a new run.
        m_primed = false;
        return;
    }
    if (!m_primed)
        startRun (*ring);
    continueClearing (*ring);

    auto& audio = m_ports.audio;
    // With a constant main input, the band block may still carry per-sample data. If all of it is
    // within 1e-12 of zero, it is marked as constant silence; the loop ends at the first louder
    // sample.
    if (!m_ports.mainInput.perSample && audio.perSample)
    {
        bool silent = true;
        for (int i = 0; i < n && silent; ++i)
            silent = std::abs (audio.left[i]) <= 1e-12f && std::abs (audio.right[i]) <= 1e-12f;
        if (silent)
            audio.setConstant (0.0f, 0.0f);
    }

    // R is the full range, and the delay in seconds is R * (1 - m): with R = 2 and m = 0.75 it is
    // 0.5 s.
    const float h = getHalfRange();
    const float R = h + h;
    const auto& m = m_ports.time;
    if (R == 0.0f)
        m_delayTime.setConstant (0.0f);
    else if (!m.perSample)
        m_delayTime.setConstant (R - m.channel()[0] * R);
    else
    {
        for (int i = 0; i < n; ++i)
            m_delayTime.channel()[i] = R - m.channel()[i] * R;
        m_delayTime.perSample = true;
    }

    // Taken before the push, since silenceUnwritten needs the run frame of the block's first
    // sample. The input has to be pushed before process(), which replaces the same block with the
    // delayed sound; the extra passes below read the ring again without pushing.
    const std::int64_t written = m_runFrames;
    m_delay->pushInput (n);
    m_delay->process (n);
    silenceUnwritten (written, n);
    m_runFrames = std::min<std::int64_t> (ring->size, m_runFrames + n);

    if (m_ports.band.stepMode.m_value != Defs::TimeStepMode::Smooth)
        return;
    const int count = findJumpFades (n);
    if (count == 0)
        return;

    // A constant delay must become one value per sample before part of the block can be changed.
    m_delayTime.expand (n);
    float* times = m_delayTime.channel();
    // Each fade redraws its stretch of delay times as if the wave had already jumped, renders the
    // block again from the ring, and blends from the previous result into the new one. The copy
    // therefore holds all earlier fades of this block.
    for (int k = 0; k < count; ++k)
    {
        const auto& fade = m_jumpFades[static_cast<size_t> (k)];
        // A fade may have begun in an earlier block or end in a later one, so start can be
        // negative and end beyond n.
        const int a = std::max (fade.start, 0);
        const int b = std::min (fade.end, n);
        for (int t = a; t < b; ++t)
            times[t] =
                std::max (0.0f, h * (1.0f - (fade.value - fade.slope * static_cast<float> (fade.end - t))));

        std::copy (audio.left, audio.left + n, m_firstPassCopy.left);
        std::copy (audio.right, audio.right + n, m_firstPassCopy.right);
        m_firstPassCopy.perSample = true;
        m_delay->process (n);
        silenceUnwritten (written, n);

        const float length = static_cast<float> (fade.end - fade.start);
        for (int i = 0; i < b; ++i)
        {
            // Using the unclipped start lets a fade continue across blocks: with start = -92 and
            // end = 100, sample 4 has x = 96 / 192 = 0.5. The curve g is level at both ends, and
            // g(0.5) = 0.5.
            const float x = std::clamp (static_cast<float> (i - fade.start) / length, 0.0f, 1.0f);
            const float g = (3.0f - 2.0f * x) * x * x;
            audio.left[i] = m_firstPassCopy.left[i] + g * (audio.left[i] - m_firstPassCopy.left[i]);
            audio.right[i] = m_firstPassCopy.right[i] + g * (audio.right[i] - m_firstPassCopy.right[i]);
        }
    }
}

// Works in wave positions, 8192 to a cycle, and searches forward from the block's start phase.
// Nothing is remembered between blocks: a fade longer than the block is found again in the next
// one. The jump list must be ascending, as the first position beyond P is taken for the nearest.
int TimeWarpelModulation::findJumpFades (int n) noexcept
{
    const auto& wave = m_ports.wave;
    auto& lfo = m_ports.lfo;
    const bool oneShot = m_ports.triggerMode.m_value == LfoTriggerMode::OneShot &&
                         m_ports.timingMode.m_value != LfoTimingMode::Note;
    const auto* jumps = wave.jumpPositions.get();
    const bool hasTable = wave.rendered && wave.floatTable != nullptr;
    const bool hasJumps = hasTable && jumps != nullptr && !jumps->empty();
    if (!oneShot && !hasJumps)
        return 0;
    if (oneShot && lfo.wasStopped() && lfo.isStopped())
        return 0;

    const double f = lfo.getFrequency();
    // Written this way to reject NaN too; f is a divisor below.
    if (!(f > 0.0))
        return 0;
    const double phi = lfo.getBlockStartPhase();
    const double S = m_context->getAudioMath().getSampleRate();
    const int F = static_cast<int> (0.004 * S);
    // An end at 8192 wraps to 0, so it counts as the start of the following cycle.
    const auto E = static_cast<std::int64_t> (std::ceil (lfo.getEndPositionInCycle())) % 8192;

    std::int64_t P = static_cast<std::int64_t> (8192.0 * phi);
    int count = 0;
    while (count < static_cast<int> (m_jumpFades.size()))
    {
        std::int64_t X = -1;
        bool atEnd = false;
        const std::int64_t base = 8192 * (P / 8192);
        // The second cycle is needed when the next jump lies beyond the wrap.
        for (int cycle = 0; cycle < 2 && X < 0; ++cycle)
        {
            const std::int64_t b = base + 8192 * cycle;
            if (!oneShot)
            {
                for (int j : *jumps)
                    if (b + j > P)
                    {
                        X = b + j;
                        break;
                    }
                continue;
            }
            // A one-shot run: the jumps up to its end, then the end itself; in a cycle whose end already
            // lies behind, every jump of the cycle.
            const bool endBehind = cycle == 0 && b + E <= P;
            if (hasJumps)
                for (int j : *jumps)
                    if ((endBehind || j <= E) && b + j > P)
                    {
                        X = b + j;
                        break;
                    }
            if (X < 0 && !endBehind && b + E > P)
            {
                X = b + E;
                atEnd = true;
            }
        }
        if (X < 0)
            break;

        // d is the distance to the jump in samples. With f = 2 Hz, S = 48000, phi = 0.484375 and X
        // = 4096 it is 0.015625 * 48000 / 2 = 375, so the fade ends at 376 and starts 192 frames
        // earlier, at 184.
        const double d = (static_cast<double> (X) / 8192.0 - phi) * S / f;
        const int end = static_cast<int> (std::ceil (d)) + 1;
        const int start = end - F;
        // Later jumps start later still, so the search can stop.
        if (start >= n)
            break;
        // The end of a one-shot run leads to the held top of the wave: value 1, slope 0, no
        // offset.
        float y0 = 1.0f, y1 = 1.0f;
        if (!atEnd)
        {
            const float* table = hasTable ? wave.floatTable->data : nullptr;
            y0 = table != nullptr ? table[X % 8192] : wave.constantValue;
            y1 = table != nullptr ? table[(X + 1) % 8192] : wave.constantValue;
        }
        const auto slope = static_cast<float> ((y1 - y0) * f * 8192.0 / S);
        // For a fractional d, r is the way to the next whole sample: d = 374.25 gives r = 0.75 and
        // end = 376, which is d + r + 1. The stored value is thus the wave's line at `end`, from
        // which process() steps back by slope.
        const auto r = static_cast<float> (std::trunc (d) - d + 1.0);
        m_jumpFades[static_cast<size_t> (count++)] = {start, end, y0 + slope * (r + 1.0f), slope};
        P = X;
        if (atEnd)
            break;
    }
    return count;
}

// Sound may still come out while fewer silent frames are counted than the full range needs: a half
// range of 1 s at 48 kHz needs 96000. A stopped transport has no tail, as blocks then pass
// undelayed.
bool TimeWarpelModulation::hasTail() const
{
    if (!m_context->getAudioMath().isPlaying())
        return false;
    const auto needed = 2 * static_cast<std::int64_t> (
                                std::ceil (getHalfRange() * m_context->getAudioMath().getSampleRate()));
    const auto* ring = m_delay->getRing();
    const std::int64_t available =
        ring != nullptr ? std::min<std::int64_t> (ring->size, ring->silentCount) : std::int64_t{INT_MAX};
    return available < needed;
}

// ---------------------------------------------------------------------------------------------------------

TimeWarpelProcessor::TimeWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Time), m_liveValues (setup.liveValues)
{
    // The ports are references to the band's block, state, oscillator and wave, so all of these
    // must outlive the client.
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& band = static_cast<TimeWarpelBandState&> (*getModuleState().getBand (b));
        auto& entry = *getBandLfo (0, b);
        // A one-shot run ends at the top of the wave: no offset.
        entry.osc->setHold (true, 1.0f);
        setBandClient (b, std::make_unique<TimeWarpelModulation> (
                              m_context, TimeWarpelModulation::Ports{
                                             getBandBlock (b), getAllPorts().getStereo (AllPorts::mainInput),
                                             band, entry.lfoState->timingMode, entry.lfoState->triggerMode,
                                             getSectionPort (0, b), *entry.osc, entry.lfoState->waveData}));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::none);
}

void TimeWarpelProcessor::postProcessAudio (int n)
{
    WarpelProcessor::postProcessAudio (n);
    const SectionId selected = getDocument().selectedSection.m_value;
    // The n <= 0 test also guards the n - 1 index used further down.
    if (m_liveValues == nullptr || !getDocument().metaData.editorOpen.m_value || n <= 0 ||
        !getModuleState().VISIBLE.m_value || !getModuleState().on.m_value)
        return;
    const auto& section = getSectionConfig (selected);
    if (section.warpelId != WarpelId::Time || section.sectionIndex != 0)
        return;
    int band = static_cast<int> (getModuleState().split.selectedBand.m_value);
    if (!bandExists (band))
        band = 1;
    const auto& port = getSectionPort (0, band);
    // The last sample stands for the block. Relaxed order suffices for single display values, but
    // a reader may see one of the two updated before the other.
    m_liveValues->speedFactor.store (port.channel()[port.perSample ? n - 1 : 0], std::memory_order_relaxed);
    const auto& osc = *getBandLfo (0, band)->osc;
    m_liveValues->pointerHidden.store (osc.isOneShot() && osc.isStopped() ? 1.0f : 0.0f,
                                       std::memory_order_relaxed);
}
} // namespace wr
