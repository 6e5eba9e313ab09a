/*
 * Derives a control signal from a stereo detector and applies it to a destination port, block by
 * block. The base class drives each block: it picks and filters a source into `m_detector`, feeds
 * trace and input monitor, updates the meters, gates if asked to, runs the core and lets
 * `applyModulation` write the destination. The rack variant supplies the band logic, the choice of
 * core, the mapping of controls to seconds and the tests of whether anybody is watching.
 * `m_detector` and `m_coreOutput` are the shared working blocks, each step overwriting what the
 * previous one left, so the order of calls matters.
 */
#include "modulation/envelope/EnvelopeFollowerProcessor.h"

#include "dsp/core/AbstractOscilloscopeProcessor.h"
#include "dsp/core/AudioMath.h"
#include "state/context/AbstractInputMonitoringProcessor.h"
#include "state/document/PluginState.h"
#include "resources/constants/FrequencyScale.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    /** The integrator gain of a trapezoidal one-pole stage at a normalised frequency (ten octaves from 20.6
     * Hz). */
    float onePoleGain (float normalised, float sampleRate) noexcept
    {
        const double f = wr::FrequencyScale::toHzByExp (static_cast<double> (normalised));
        const double ratio = f / static_cast<double> (sampleRate);
        // The ratio is held just under half the sample rate, because the tangent runs to infinity
        // there. A negative or NaN ratio fails the comparison and gives gain 0.
        const double g = ratio >= 0.0 ? std::tan (3.141592653589793 * std::min (0.4999, ratio)) : 0.0;
        const double gp = std::max (0.0, g);
        // Folding the feedback into g / (1 + g) keeps the gain below 1 and lets each stage be
        // solved without iteration. At a quarter of the sample rate tan(pi/4) = 1, so the gain is
        // 0.5.
        return static_cast<float> (gp / (1.0 + gp));
    }

    /** Two stages in series over one channel; high-pass stages output x - lp. */
    template <bool highPass> void runTwoStages (float* x, int n, float a, float& s1, float& s2) noexcept
    {
        // The states are references into the caller's storage, so the next block continues where
        // this one ends.
        for (int i = 0; i < n; ++i)
        {
            float in = x[i];
            // `v` is half the state's change: it is added once for the output and once more for
            // the state. With a = 0.5 and a step from 0 to 1, the first sample gives v = 0.5, lp =
            // 0.5, s1 = 1; the second gives v = 0, lp = 1.
            float v = (in - s1) * a;
            float lp = s1 + v;
            s1 = lp + v;
            in = highPass ? in - lp : lp;
            // The second stage takes the first one's output, high-passed or low-passed, which
            // doubles the steepness of the slope.
            v = (in - s2) * a;
            lp = s2 + v;
            s2 = lp + v;
            x[i] = highPass ? in - lp : lp;
        }
    }

    /** Runs `body (i, destination[i], envelope[i], o)` over the block, with o the offset port mapped to
        -1 ... 1: per sample where the port carries samples, else its one value. Each case gets its own loop.
     */
    template <class Body>
    void modulateDestination (MonoPort& destination, const MonoPort& envelope, const ValuePort& offset,
                              int numSamples, Body&& body)
    {
        // Every sample of the destination is written through this pointer, so the port must be
        // expanded first; `process` does that before the core runs. The body receives the sample
        // by reference and changes it in place.
        float* p = destination.channel();
        const float* e = envelope.channel();
        if (offset.port.perSample)
        {
            const float* o = offset.port.channel();
            for (int i = 0; i < numSamples; ++i)
                body (i, p[i], e[i], 2.0f * o[i] - 1.0f);
        }
        else
        {
            // An offset of 0.5 maps to 0 and so shifts nothing.
            const float oc = 2.0f * offset.port.channel()[0] - 1.0f;
            for (int i = 0; i < numSamples; ++i)
                body (i, p[i], e[i], oc);
        }
    }
} // namespace

// State, meters, threshold, amount, offset and destination are dereferenced here and must exist.
// The two audio inputs stay pointers, and `m_sidechain` may be null.
EnvelopeFollowerProcessorBase::EnvelopeFollowerProcessorBase (AudioNodeContext* context, const Inputs& inputs)
    : AudioNode (context), m_state (*inputs.state), m_meters (*inputs.meters), m_mainInput (inputs.mainInput),
      m_sidechain (inputs.sidechain), m_threshold (*inputs.threshold), m_amount (*inputs.amount),
      m_offset (*inputs.offset), m_destination (*inputs.destination), m_packedId (inputs.packedId)
{
    m_coreOutput.perSample = true;
    // Threshold 0 and slope 1 are the neutral settings, in force until a derived class maps its
    // own values into these ports.
    m_coreThreshold.setConstant (0.0f);
    m_coreSlope.setConstant (1.0f);
}

EnvelopeFollowerProcessorBase::~EnvelopeFollowerProcessorBase() = default;

bool EnvelopeFollowerProcessorBase::isBusy() const noexcept
{
    const auto* core = getCore();
    // The core's last output decides: an active follower stays busy while its envelope is still
    // releasing, and stops once it falls below 0.00001.
    return m_state.active.m_value && core != nullptr && !core->isSilent();
}

bool EnvelopeFollowerProcessorBase::readsInput() const
{
    // These are the same three conditions under which `process` fetches the detector; a new reader
    // of the input has to be added in both places.
    return isActive() || isInputMonitorTarget() || isTraceSource();
}

void EnvelopeFollowerProcessorBase::process (int numSamples)
{
    const bool active = m_state.active.m_value;
    const bool monitored = isInputMonitorTarget();
    const bool traced = isTraceSource();
    // An inactive follower still fetches and filters its detector while it is monitored or traced,
    // so that it can be heard and seen before it is switched on.
    if (monitored || active || traced)
    {
        fetchDetectorInput (numSamples);
        // Trace and monitor are fed before the gate, which replaces the waveform in `m_detector`
        // by its magnitude.
        if (traced)
            feedTrace (numSamples);
        if (monitored)
            feedInputMonitor (numSamples);
    }
    // From here on an inactive follower does no work: the core is not run and the destination
    // keeps its values.
    if (!active)
    {
        resetMeters();
        return;
    }

    // The modulation is written sample by sample, so a constant destination needs its value spread
    // over the block first.
    m_destination.expand (numSamples);
    m_coreOutput.perSample = true;

    auto* context = getNodeContext();
    const double fs = context != nullptr ? context->getAudioMath().getSampleRate() : 44100.0;
    // The per-sample factor whose product over one second is 1/12: a peak of 1 with silence after
    // it stands at about 0.083 a second later, whatever the sample rate.
    const auto decay = static_cast<float> (std::pow (1.0 / 12.0, 1.0 / fs));
    // Metering comes before the gate, so a signal too weak to open it still shows.
    updateInputMeters (m_detector, numSamples, decay);

    if (usesGate())
        applyGate (numSamples);
    runCore (numSamples);
    applyModulation (numSamples);
}

void EnvelopeFollowerProcessorBase::reset()
{
    clearFilterStates();
}

void EnvelopeFollowerProcessorBase::clearFilterStates() noexcept
{
    for (auto& channel : m_filterStates)
        std::fill (std::begin (channel), std::end (channel), 0.0f);
}

const StereoBlock& EnvelopeFollowerProcessorBase::getDetectorSource() const
{
    // The switch alone is not enough: without a connected sidechain the follower falls back to the
    // main input.
    if (m_sidechain != nullptr && m_state.useSidechain.m_value)
        return *m_sidechain;
    return *m_mainInput;
}

void EnvelopeFollowerProcessorBase::copyToDetector (const StereoBlock& source, int numSamples) noexcept
{
    // The expansion has to follow the copy, since the filters and the gate rewrite the detector
    // one sample at a time.
    m_detector.copyFrom (source, numSamples);
    m_detector.expand (numSamples);
}

void EnvelopeFollowerProcessorBase::fetchDetectorInput (int numSamples)
{
    copyToDetector (getDetectorSource(), numSamples);
    filterDetectorInput (numSamples);
}

void EnvelopeFollowerProcessorBase::filterDetectorInput (int numSamples)
{
    // The low-pass is kept at least 0.05, half an octave, above the high-pass, so the two cannot
    // cross: hp = 0.6 with lp = 0.5 runs at 0.6 and 0.65. The cap of 0.95 on the high-pass leaves
    // room for that gap up to 1.
    const float hp = std::min (m_state.hpCutoff.m_value, 0.95f);
    const float lp = std::max (m_state.lpCutoff.m_value, hp + 0.05f);
    auto* context = getNodeContext();
    const float fs = context != nullptr ? context->getAudioMath().getSampleRateFloat() : 44100.0f;
    // A high-pass at 0 and a low-pass at 1 are bypassed entirely instead of running at the ends of
    // the range.
    if (hp > 0.0f)
    {
        const float a = onePoleGain (hp, fs);
        for (int c = 0; c < 2; ++c)
            runTwoStages<true> (m_detector.channel (c), numSamples, a, m_filterStates[c][0],
                                m_filterStates[c][1]);
    }
    if (lp < 1.0f)
    {
        // The low-pass uses states 2 and 3 of each channel, the high-pass 0 and 1; sharing them
        // would mix the memories of two different filters.
        const float a = onePoleGain (lp, fs);
        for (int c = 0; c < 2; ++c)
            runTwoStages<false> (m_detector.channel (c), numSamples, a, m_filterStates[c][2],
                                 m_filterStates[c][3]);
    }
}

void EnvelopeFollowerProcessorBase::applyGate (int numSamples)
{
    // A null pointer stands for a constant threshold, so the choice is made outside the sample
    // loops.
    const float* perSample = m_threshold.port.perSample ? m_threshold.port.channel() : nullptr;
    const float constant = m_threshold.port.channel()[0];
    for (int c = 0; c < 2; ++c)
    {
        float* x = m_detector.channel (c);
        if (perSample != nullptr)
            for (int i = 0; i < numSamples; ++i)
            {
                const float m = std::abs (x[i]);
                // The gate is hard and works per channel and sample: at a threshold of 0.25, -0.5
                // becomes 0.5 and 0.1 becomes 0. A level equal to the threshold passes, and a NaN
                // sample fails the comparison and becomes 0.
                x[i] = perSample[i] <= m ? m : 0.0f;
            }
        else
            for (int i = 0; i < numSamples; ++i)
            {
                const float m = std::abs (x[i]);
                x[i] = constant <= m ? m : 0.0f;
            }
    }
}

void EnvelopeFollowerProcessorBase::trackPeaks (const StereoBlock& detector, int numSamples,
                                                float decay) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        // Peaks rise at once and fall by `decay`. The argument order matters: when the held peak
        // is NaN, `std::max` returns its first argument, so the next finite sample replaces it.
        m_peakLeft = std::max (std::abs (detector.left[i]), m_peakLeft * decay);
        m_peakRight = std::max (std::abs (detector.right[i]), m_peakRight * decay);
    }
}

void EnvelopeFollowerProcessorBase::updateInputMeters (const StereoBlock& detector, int numSamples,
                                                       float decay)
{
    // The peaks persist between blocks; what is published is their level after the block's last
    // sample, on the linear scale.
    trackPeaks (detector, numSamples, decay);
    m_meters.inputLeft.publishMax (m_peakLeft);
    m_meters.inputRight.publishMax (m_peakRight);
}

void EnvelopeFollowerProcessorBase::restMeters() noexcept
{
    // A meter that already holds its rest value, unread, is left alone: setting it again would change
    // nothing, and every set is two locked exchanges.
    const auto rest = [] (AtomicPeakValue& meter, float value) noexcept
    {
        if (!restsUnread (meter, value))
            meter.set (value, 1);
    };
    // On a scale of 6 per doubling, -120 lies 20 halvings below full level. The modulation meter
    // rests at 0, which means no change.
    rest (m_meters.inputLeft, -120.0f);
    rest (m_meters.inputRight, -120.0f);
    rest (m_meters.modulation, 0.0f);
}

void EnvelopeFollowerProcessorBase::applyGainReduction (int numSamples)
{
    float* p = m_destination.channel();
    const float* e = m_coreOutput.channel();
    // Seeding with the first sample instead of 0 lets the meter show the block's real minimum. It
    // also means the block must hold at least one sample.
    float lowest = -e[0];
    for (int i = 0; i < numSamples; ++i)
    {
        // The envelope is a reduction at 6 units per halving: 6 gives a factor of 0.5, 12 gives
        // 0.25, and 0 leaves the destination as it is.
        p[i] = p[i] * std::exp2 (-e[i] / 6.0f);
        lowest = std::min (lowest, -e[i]);
    }
    m_meters.modulation.publishMin (lowest);
}

void EnvelopeFollowerProcessorBase::applyMultiply (int numSamples)
{
    // Amount and depth are read once and hold for the whole block, whereas envelope and offset may
    // vary per sample.
    const float a = m_amount.getTarget();
    const float d = getDepthFactor();
    float highest = 0.0f;
    modulateDestination (m_destination, m_coreOutput, m_offset, numSamples,
                         [&] (int, float& p, float e, float o)
                         {
                             // The envelope scales the destination itself: e = 0.5, a = 0.8 and d
                             // = 1 give k = 0.4, so 0.5 becomes 0.2 at a neutral offset. An
                             // envelope of 0 leaves just the offset. The result is not limited
                             // here.
                             const float k = e * a * d;
                             p = k * p + o;
                             highest = std::max (highest, k);
                         });
    m_meters.modulation.publishMax (highest);
}

void EnvelopeFollowerProcessorBase::applyAttenuate (int numSamples)
{
    const float a = m_amount.getTarget();
    const float d = getDepthFactor();
    float lowest = 0.0f;
    modulateDestination (m_destination, m_coreOutput, m_offset, numSamples,
                         [&] (int i, float& p, float e, float o)
                         {
                             // The amount is the gain left at full envelope and depth 1: a = 0.25
                             // and e = 0.8 give g = 1 - 0.75 * 0.8 = 0.4. The floor of 0 stops a
                             // large envelope from inverting the destination.
                             const float g = std::max (0.0f, 1.0f - (1.0f - a) * d * e);
                             p = g * p + o;
                             // The meter spans -2 to 0, so a gain of 0.4 shows as -1.2. The first
                             // sample replaces the initial 0, so a block that is attenuated
                             // throughout reports its true minimum.
                             const float m = 2.0f * (g - 1.0f);
                             lowest = i == 0 ? m : std::min (lowest, m);
                         });
    m_meters.modulation.publishMin (lowest);
}

void EnvelopeFollowerProcessorBase::applyAdd (int numSamples)
{
    // The amount becomes bipolar: 0.5 adds nothing, less pulls the destination down, more pushes
    // it up.
    const float c = 2.0f * m_amount.getTarget() - 1.0f;
    const float d = getDepthFactor();
    float lowest = 0.0f, highest = 0.0f;
    modulateDestination (m_destination, m_coreOutput, m_offset, numSamples,
                         [&] (int i, float& p, float e, float o)
                         {
                             const float k = c * d * e;
                             const float v = o + k;
                             // min/max instead of std::clamp: a destination outside 0 .. 1 still gives lo <
                             // hi, and a NaN destination must not make the bounds an undefined call.
                             p = p + std::min (std::max (v, -p), 1.0f - p);
                             // The meter takes the requested swing, without offset or limiting.
                             // With p = 0.7, c = 0.8, e = 0.5 and d = 1, k is 0.4: the destination
                             // stops at 1, while the meter gets 0.8.
                             const float m = 2.0f * k;
                             lowest = i == 0 ? m : std::min (lowest, m);
                             highest = i == 0 ? m : std::max (highest, m);
                         });
    // One meter serves both directions, so the extreme farther from 0 is the one published.
    if (std::abs (lowest) > std::abs (highest))
        m_meters.modulation.publishMin (lowest);
    else
        m_meters.modulation.publishMax (highest);
}

// ------------------------------------------------------------------------------------------------------------

EnvelopeFollowerProcessorWarpelRack::EnvelopeFollowerProcessorWarpelRack (AudioNodeContext* context,
                                                                          const Setup& setup)
    : EnvelopeFollowerProcessorBase (context,
                                     [&setup]
                                     {
                                         // The base class needs the packed id in its own
                                         // constructor, so a copy of the inputs is completed here.
                                         // `isInputMonitorTarget` later compares this id with the
                                         // monitored instance.
                                         auto inputs = setup.inputs;
                                         inputs.packedId =
                                             packId (setup.moduleId, setup.band, setup.sectionIndex);
                                         return inputs;
                                     }()),
      m_bandAudio (*setup.bandAudio), m_document (*setup.document), m_moduleId (setup.moduleId),
      m_band (std::clamp (setup.band, 0, 2)), m_sectionIndex (setup.sectionIndex), m_config (setup.config),
      m_splitScratch (*setup.splitScratch)
{
    EnvelopeFollowerCore::Ports ports;
    // The ports point at members of this processor, so the core sees new values as soon as
    // `runCore` sets them, and it must not outlive the processor.
    ports.input = &m_detector;
    ports.output = &m_coreOutput;
    ports.attack = &m_attackSeconds;
    ports.hold = &m_holdSeconds;
    ports.release = &m_releaseSeconds;
    ports.threshold = &m_coreThreshold;
    ports.slope = &m_coreSlope;
    ports.autoRelease = &m_state.autoRelease;
    // The same flag also selects the mapping in `runCore`, the release curve, the meter scale and
    // the way the envelope is applied; core and mappings must agree on units.
    if (m_config.analogFollower)
        m_core = std::make_unique<EnvelopeFollowerCoreAnalog> (this, ports);
    else
        m_core = std::make_unique<EnvelopeFollowerCoreProportional> (this, ports);

    const auto& x = setup.crossover;
    // The split reads `m_detector` and leaves the three bands in the scratch blocks, from which
    // `filterDetectorInput` takes one.
    m_bandsplit = std::make_unique<Bandsplit> (
        context,
        BandsplitPorts{*x.lowFrequency, *x.lowSlope, *x.highFrequency, *x.highSlope, *x.selectedBand, *x.solo,
                       m_detector, m_splitScratch[0], m_splitScratch[1], m_splitScratch[2]},
        Bandsplit::split);

    // This has to precede the registration below: the core must know that its window is delivered
    // before a first sample rate can make it allocate one itself.
    if (setup.windowDelivered)
        m_core->deliverWindow();
    if (context != nullptr)
        context->getAudioMath().addListener (*m_core);
}

EnvelopeFollowerProcessorWarpelRack::~EnvelopeFollowerProcessorWarpelRack() = default;

float EnvelopeFollowerProcessorWarpelRack::attackSeconds (float attack) noexcept
{
    // The cubic curve gives short attacks most of the control's travel: 0 is 10 microseconds, 0.5
    // about 25 ms, 1 is 0.2 s. The added constant keeps the time above zero.
    return 0.19999f * (attack * attack * attack) + 0.00001f;
}

float EnvelopeFollowerProcessorWarpelRack::holdSeconds (float hold) noexcept
{
    // Runs from 0 to 0.5 s, with 0.125 s at the middle. The core sizes its window for 0.51 s, so
    // raising this maximum requires raising that capacity too.
    return 0.5f * (hold * hold);
}

float EnvelopeFollowerProcessorWarpelRack::releaseSeconds (float release, bool analog) noexcept
{
    // Both curves are exponential, shifted down by 0.1 s. The analog one runs from 0.05 s to 2 s
    // with about 0.46 s at the middle, the other from 0.01 s to 10 s with about 0.95 s.
    return analog ? std::exp (release * 2.6390572f - 1.89712f) - 0.1f
                  : std::exp (release * 4.5198107f - 2.2072749f) - 0.1f;
}

void EnvelopeFollowerProcessorWarpelRack::reset()
{
    // Filters, core and band split each carry memory from block to block, so all three are cleared
    // together.
    clearFilterStates();
    m_core->reset();
    m_bandsplit->clearStageFlags();
}

void EnvelopeFollowerProcessorWarpelRack::releaseResources()
{
    m_core->releaseResources();
}

bool EnvelopeFollowerProcessorWarpelRack::hasActiveSidechain() const noexcept
{
    return m_sidechain != nullptr && m_state.useSidechain.m_value;
}

const StereoBlock& EnvelopeFollowerProcessorWarpelRack::getDetectorSource() const
{
    // An active sidechain wins over both other sources; the free filter then selects the main
    // input, and otherwise the band's own audio is followed.
    if (hasActiveSidechain())
        return *m_sidechain;
    if (m_state.filterSetupIsFree.m_value)
        return *m_mainInput;
    return m_bandAudio;
}

void EnvelopeFollowerProcessorWarpelRack::filterDetectorInput (int numSamples)
{
    // With the free filter the user's two cutoffs shape the detector, and the band split is not
    // run.
    if (m_state.filterSetupIsFree.m_value)
    {
        EnvelopeFollowerProcessorBase::filterDetectorInput (numSamples);
        return;
    }
    if (!hasActiveSidechain())
        return; // the band's own audio, already split by the module
    // A sidechain arrives with its full range, so it is split at the module's crossovers and
    // reduced to this follower's band. The copy replaces the unsplit signal in `m_detector`, which
    // the core reads.
    m_bandsplit->process (numSamples);
    copyToDetector (m_splitScratch[static_cast<size_t> (m_band)], numSamples);
}

float EnvelopeFollowerProcessorWarpelRack::getDepthFactor() const
{
    // A document's enumeration is read without a range check, so the index is held to the three factors.
    const auto depth = std::clamp (static_cast<int> (m_state.depth.m_value), 0, 2);
    return static_cast<float> (m_config.depthFactors[static_cast<size_t> (depth)]);
}

void EnvelopeFollowerProcessorWarpelRack::runCore (int numSamples)
{
    // All times, the threshold and the slope must be set before the core runs at the end, as it
    // reads them through its ports.
    m_holdSeconds.setValue (holdSeconds (m_state.hold.m_value));
    if (m_config.analogFollower)
    {
        // Maps 0 ... 1 to -60 ... 0 on the core's scale of 6 units per doubling: 0.5 is -30, five
        // halvings below full level.
        auto threshold = [] (float x) { return 60.0f * x - 60.0f; };
        auto slope = [] (float amount)
        {
            // The amount acts as the inverse of a compression ratio: 0.25 gives ratio 4 and slope
            // 0.75, 1 gives ratio 1 and slope 0. The cap at 0.99 limits the ratio to 100 and
            // avoids a division by zero at amount 0.
            const float ratio = 1.0f / (1.0f - std::min (0.99f, 1.0f - amount));
            return 1.0f - 1.0f / ratio;
        };
        // A constant input maps its one value; a per-sample one every sample.
        auto map = [numSamples] (MonoPort& out, const MonoPort& in, auto f)
        {
            if (in.perSample)
            {
                for (int i = 0; i < numSamples; ++i)
                    out.values[0][i] = f (in.values[0][i]);
                out.perSample = true;
            }
            else
                out.setConstant (f (in.values[0][0]));
        };
        map (m_coreThreshold, m_threshold.port, threshold);
        map (m_coreSlope, m_amount.port, slope);
    }
    else
    {
        // The proportional core delivers an unscaled envelope; the amount enters later, in the
        // multiply, attenuate or add step.
        m_coreThreshold.setConstant (0.0f);
        m_coreSlope.setConstant (1.0f);
    }
    m_attackSeconds.setValue (attackSeconds (m_state.attack.m_value));
    m_releaseSeconds.setValue (releaseSeconds (m_state.release.m_value, m_config.analogFollower));
    m_core->process (numSamples);
}

void EnvelopeFollowerProcessorWarpelRack::applyModulation (int numSamples)
{
    // The analog follower ignores the mode, as its envelope is a gain reduction rather than an
    // amplitude. For the others, every mode but Multiply attenuates or adds, depending on the
    // configuration.
    if (m_config.analogFollower)
        applyGainReduction (numSamples);
    else if (m_state.mode.m_value == EnvelopeFollowerWarpelRackMode::Multiply)
        applyMultiply (numSamples);
    else if (m_config.followDuckModes)
        applyAttenuate (numSamples);
    else
        applyAdd (numSamples);
}

void EnvelopeFollowerProcessorWarpelRack::updateInputMeters (const StereoBlock& detector, int numSamples,
                                                             float decay)
{
    trackPeaks (detector, numSamples, decay);
    if (m_config.analogFollower)
    {
        // The analog follower meters at 6 units per doubling: a peak of 1 shows 0, 0.5 shows -6.
        // The floor of 1e-12 keeps silence at about -239 instead of minus infinity.
        m_meters.inputLeft.publishMax (6.0f * std::log2 (std::max (1e-12f, m_peakLeft)));
        m_meters.inputRight.publishMax (6.0f * std::log2 (std::max (1e-12f, m_peakRight)));
    }
    else
    {
        m_meters.inputLeft.publishMax (m_peakLeft);
        m_meters.inputRight.publishMax (m_peakRight);
    }
}

namespace
{
    /** The input monitor listens to a follower's detector (which one its instance id says). */
    bool monitorsFollowers (const PluginState& document) noexcept
    {
        const auto& monitoring = document.inputMonitoring;
        return monitoring.mode.m_value == InputMonitoringMode::DetectorInput &&
               monitoring.source.m_value == Defs::InputMonitoringSource::EnvelopeFollower;
    }

    /** The section the editor selected is in the module. */
    bool selectsModule (const PluginState& document, int moduleId) noexcept
    {
        return static_cast<int> (document.selectedSection.m_value.warpelId) == moduleId;
    }
} // namespace

bool EnvelopeFollowerProcessorWarpelRack::mayBeWatched (const PluginState& document, int moduleId) noexcept
{
    // Each half is a necessary condition of `isInputMonitorTarget` or `isTraceSource`, so false
    // rules out both. The answer depends on document and module alone and thus holds for every
    // follower of that module. If either of those tests is loosened, this one must follow.
    return monitorsFollowers (document) || selectsModule (document, moduleId);
}

void EnvelopeFollowerProcessorWarpelRack::process (int numSamples)
{
    process (numSamples, mayBeWatched (m_document, m_moduleId));
}

void EnvelopeFollowerProcessorWarpelRack::process (int numSamples, bool watched)
{
    // Neither the input monitor nor the trace can take a follower the document does not let them watch.
    if (!isActive() && !watched)
        resetMeters();
    else
        EnvelopeFollowerProcessorBase::process (numSamples);
}

bool EnvelopeFollowerProcessorWarpelRack::isInputMonitorTarget() const
{
    // Mode and source say that some follower is monitored; the packed id narrows it to this
    // module, band and section.
    return monitorsFollowers (m_document) && m_document.inputMonitoring.instanceId.m_value == m_packedId;
}

void EnvelopeFollowerProcessorWarpelRack::feedInputMonitor (int numSamples)
{
    // The monitor receives the filtered but ungated detector. Without a context or a monitor the
    // block is dropped.
    if (auto* context = getNodeContext())
        if (auto* monitor = context->getInputMonitoring())
            monitor->pushMonitorSignal (m_detector.left, m_detector.right, numSamples);
}

bool EnvelopeFollowerProcessorWarpelRack::isTraceSource() const
{
    const auto selected = m_document.selectedSection.m_value;
    // The cheap comparisons come first and turn away most followers before the document is
    // searched.
    if (!selectsModule (m_document, m_moduleId) || selected.localSectionIndex != m_sectionIndex)
        return false;
    // Asked for every band's follower every block: the band is compared before the rack is searched for a
    // visible module, which only the shown band's follower needs.
    const auto* module = m_document.getModuleState (selected.warpelId);
    if (module == nullptr || module->split.getShownBand() != m_band)
        return false;
    return m_document.isAnyModuleVisible();
}

void EnvelopeFollowerProcessorWarpelRack::feedTrace (int numSamples)
{
    auto* context = getNodeContext();
    auto* scope = context != nullptr ? context->getOscilloscope() : nullptr;
    constexpr int layer = 3;
    // The scope must have at least four layers for index 3 to exist; a disabled or frozen one is
    // not written to. On a mono layer just the left channel is drawn.
    if (scope == nullptr || !scope->isEnabled() || scope->isFrozen() || scope->getNumLayers() <= layer)
        return;
    // The detector is always expanded to per-sample values by now, so it is written as it is.
    if (scope->isLayerStereo (layer))
        scope->writeStereo (layer, m_detector.left, m_detector.right, numSamples, 0, scope->getTimingQuery());
    else
        scope->writeMono (layer, m_detector.left, numSamples, 0, scope->getTimingQuery());
}
} // namespace wr
