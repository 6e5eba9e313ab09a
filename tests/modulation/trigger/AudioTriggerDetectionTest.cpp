/*
 * Runs audio through AudioTriggerFluxEnvelope and AudioTriggerOnsetDetector and checks when
 * impulses appear and how large they are. The flux stage turns the audio block into a detection
 * function in a MonoPort; the detector reads that port together with the audio and overwrites it
 * in place with impulses, so the flux stage has to run first. DetectionRig holds the blocks, the
 * settings and both stages, and counts samples across calls. Some tests use only one stage: they
 * write the detection function by hand or compare two flux stages directly.
 */
#include "modulation/trigger/AudioTriggerFluxEnvelope.h"
#include "modulation/trigger/AudioTriggerOnsetDetector.h"

#include "dsp/core/AudioMathNodeContext.h"
#include "dsp/core/ModifiableStateValue.h"
#include "support/TestHelpers.h"
#include "TriggerTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace wr
{
namespace
{
    using Algorithm = AudioTriggerProcessorAlgorithm;
    using triggerTest::drumHits;

    /** The analysis and the detector over one pair of blocks, as the trigger processor chains them. */
    struct DetectionRig
    {
        // The stages are given the addresses of the rig's own members, and process() takes no
        // port, so a test changes audio or settings through the rig and the next call works on
        // them. Both resets come last, so the first block starts from the reset state.
        explicit DetectionRig (double rate = 48000.0, Algorithm a = Algorithm::General)
            : context (rate), node (&context), algorithm (a)
        {
            flux = std::make_unique<AudioTriggerFluxEnvelope> (&node, &audio, &detection);
            AudioTriggerOnsetDetector::Ports ports;
            ports.audio = &audio;
            ports.detection = &detection;
            ports.detail = &detail;
            ports.threshold = &threshold;
            ports.delay = &delay;
            ports.algorithm = &algorithm;
            detector = std::make_unique<AudioTriggerOnsetDetector> (&node, ports);
            flux->reset();
            detector->reset();
        }

        /** Runs the audio `signal(n)` through both stages; returns (sample, value) of every impulse. */
        std::vector<std::pair<int, float>> run (int count, const std::function<float (int)>& signal,
                                                std::vector<float>* detectionOut = nullptr)
        {
            std::vector<std::pair<int, float>> impulses;
            for (int done = 0; done < count;)
            {
                // At most 512 samples per pass: a run of 48000 makes 93 full blocks and a last one
                // of 384.
                const int n = std::min (512, count - done);
                for (int i = 0; i < n; ++i)
                    audio.left[i] = audio.right[i] = signal (sample + i);
                // Marks the block as holding a value for each sample; without the flag it would
                // count as constant and only its first sample would matter.
                audio.perSample = true;
                flux->process (n, algorithm.getValue());
                // Copied at this point because the detector replaces the function with its
                // impulses in the same port.
                if (detectionOut != nullptr)
                    detectionOut->insert (detectionOut->end(), detection.values[0], detection.values[0] + n);
                detector->process (n);
                for (int i = 0; i < n; ++i)
                    if (detection.values[0][i] != 0.0f)
                        impulses.emplace_back (sample + i, detection.values[0][i]);
                // The position outlives the call, so a second run() continues the signal and
                // impulse positions stay absolute.
                sample += n;
                done += n;
            }
            return impulses;
        }

        // Members are destroyed in reverse order, so the two stages at the end go before the node,
        // blocks and settings they point to.
        AudioMathNodeContext context;
        AudioNode node;
        StereoBlock audio;
        MonoPort detection;
        ModifiableStateValue<float> detail{0.5f}, threshold{0.1f}, delay{0.0f};
        ModifiableStateValue<Algorithm> algorithm;
        std::unique_ptr<AudioTriggerFluxEnvelope> flux;
        std::unique_ptr<AudioTriggerOnsetDetector> detector;
        int sample = 0;
    };
} // namespace

TEST (AudioTriggerDetection, HoldAndSensitivityFollowTheSampleRateAlgorithmAndDetail)
{
    struct Case
    {
        double rate;
        int hold, complexHold;
    };
    // The hold is 10 ms, or 20 ms for Complex: 0.01 · 44100 = 441 and 0.02 · 44100 = 882.
    for (const Case c : {Case{44100.0, 441, 882}, Case{48000.0, 480, 960}, Case{96000.0, 960, 1920}})
    {
        DetectionRig rig (c.rate);
        EXPECT_EQ (rig.detector->getHold(), c.hold) << c.rate;
        // No reset or new rig here: the hold has to follow the algorithm setting as it stands when
        // asked.
        rig.algorithm.setValue (Algorithm::Complex);
        EXPECT_EQ (rig.detector->getHold(), c.complexHold) << c.rate;
        // The ring spans 24 ms, rounded up: 0.024 · 44100 = 1058.4 gives 1059 samples.
        EXPECT_EQ (rig.detector->getRingLength(), static_cast<int> (std::ceil (0.024 * c.rate)));
    }
    EXPECT_NEAR (AudioTriggerOnsetDetector::sensitivity (0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR (AudioTriggerOnsetDetector::sensitivity (0.5f), 0.0909f, 1e-4f);
    EXPECT_NEAR (AudioTriggerOnsetDetector::sensitivity (1.0f), 0.001f, 1e-7f);
}

TEST (AudioTriggerDetection, AnOnsetFiresOnceAtHoldMinusOnePlusDelayAfterItsSteepestRise)
{
    // A hand-made detection function: 0, then 0.1, then a jump to 0.9 (the steepest sample), then flat.
    for (const float detailSetting : {0.0f, 1.0f})
    {
        // The flux stage is never run in this test, so the sample with the steepest rise is known
        // exactly.
        DetectionRig rig;
        rig.detail.setValue (detailSetting);
        rig.delay.setValue (0.5f); // int(0.5 · 0.008 · 48000) = 192 samples
        rig.threshold.setValue (0.25f);
        std::vector<std::pair<int, float>> impulses;
        int sample = 0;
        for (int block = 0; block < 8; ++block)
        {
            for (int i = 0; i < 512; ++i, ++sample)
            {
                rig.audio.left[i] = rig.audio.right[i] = 0.5f;
                // Written again for every block, since the detector has left its impulses in the
                // port.
                rig.detection.values[0][i] = sample < 1000 ? 0.0f : sample == 1000 ? 0.1f : 0.9f;
            }
            // The two inputs differ in kind: the audio counts as constant at 0.5, the detection
            // function varies per sample.
            rig.audio.perSample = false;
            rig.detection.perSample = true;
            rig.detector->process (512);
            for (int i = 0; i < 512; ++i)
                if (rig.detection.values[0][i] != 0.0f)
                    impulses.emplace_back (block * 512 + i, rig.detection.values[0][i]);
        }
        if (detailSetting == 0.0f)
        {
            EXPECT_TRUE (impulses.empty()); // a peak of 0.9 is below the sensitivity 1.0 of detail 0
            continue;
        }
        ASSERT_EQ (impulses.size(), 1u);
        // The rise is 0.1 at sample 1000 and 0.8 at 1001, so 1001 counts. 1001 + 480 - 1 + 192 =
        // 1672 lies in the fourth block (1536 to 2047), so the pending onset has to survive block
        // borders.
        EXPECT_EQ (impulses[0].first, 1001 + 480 - 1 + 192);
        EXPECT_FLOAT_EQ (impulses[0].second, 0.5f); // the loudest audio sample of the onset
    }
}

TEST (AudioTriggerDetection, DrumHitsGiveOneImpulseEachForEveryAlgorithm)
{
    const double rate = 48000.0;
    for (const Algorithm algorithm : {Algorithm::Drums, Algorithm::General, Algorithm::Complex})
    {
        std::vector<std::pair<int, float>> undelayed, delayed;
        // Each delay gets a fresh rig and the same audio, so the two impulse lists can differ only
        // through the delay.
        for (const float delaySetting : {0.0f, 0.5f})
        {
            DetectionRig rig (rate, algorithm);
            rig.detail.setValue (0.8f);
            rig.delay.setValue (delaySetting);
            auto impulses =
                rig.run (static_cast<int> (2.6 * rate), [rate] (int n) { return drumHits (n, rate); });
            (delaySetting == 0.0f ? undelayed : delayed) = impulses;
        }
        const int hold = AudioTriggerOnsetDetector::holdFor (rate, algorithm);
        ASSERT_EQ (undelayed.size(), 5u) << static_cast<int> (algorithm);
        ASSERT_EQ (delayed.size(), 5u) << static_cast<int> (algorithm);
        for (size_t k = 0; k < 5; ++k)
        {
            // Hits are expected at samples 4800, 28800, 52800, 76800 and 100800. A sixth would
            // start at 124800, where the run of 2.6 s ends, hence five.
            const int start =
                static_cast<int> (0.1 * rate) + static_cast<int> (k) * static_cast<int> (0.5 * rate);
            // The steepest rise lies within the first milliseconds of a hit.
            EXPECT_GE (undelayed[k].first, start + hold - 1) << static_cast<int> (algorithm) << " " << k;
            // The window is 240 samples wide: for General the first impulse may lie from 4800 +
            // 480 - 1 = 5279 to 5519.
            EXPECT_LE (undelayed[k].first, start + hold - 1 + static_cast<int> (0.005 * rate));
            EXPECT_EQ (delayed[k].first - undelayed[k].first, 192);
            EXPECT_GT (undelayed[k].second, 0.1f);
        }
    }
}

TEST (AudioTriggerDetection, SilenceAfterAResetDetectsNothingAndProcessingNeverAllocates)
{
    for (const Algorithm algorithm : {Algorithm::Drums, Algorithm::General, Algorithm::Complex})
    {
        DetectionRig rig (48000.0, algorithm);
        rig.detail.setValue (1.0f);
        std::vector<float> function;
        // Reserved before the counter starts, so that collecting the function adds no allocation
        // of its own.
        function.reserve (48000);
        wr::test::AllocationCounter counter;
        const auto impulses = rig.run (
            48000, [] (int) { return 0.0f; }, &function);
        EXPECT_EQ (counter.count(), 0);
        EXPECT_TRUE (impulses.empty());
        // Exact zeros are required of Drums alone; for the other two algorithms it is enough that
        // no impulse results.
        if (algorithm == Algorithm::Drums)
        {
            for (const float v : function)
                ASSERT_EQ (v, 0.0f);
        }
    }
}

TEST (AudioTriggerDetection, AConstantBlockIsAnalysedAsCopiesOfItsFirstSample)
{
    for (const Algorithm algorithm : {Algorithm::Drums, Algorithm::General, Algorithm::Complex})
    {
        AudioMathNodeContext context (48000.0);
        AudioNode node (&context);
        StereoBlock constant, expanded;
        MonoPort a, b;
        // Two instances with separate outputs, so neither analysis is affected by the blocks given
        // to the other.
        AudioTriggerFluxEnvelope first (&node, &constant, &a), second (&node, &expanded, &b);
        for (int block = 0; block < 4; ++block)
        {
            // The level jumps at every block border, which gives the analysis a change to work on
            // instead of a steady signal.
            const float value = block % 2 == 0 ? 0.7f : -0.2f;
            constant.setConstant (value, value);
            constant.left[5] = 99.0f; // never read
            for (int i = 0; i < 512; ++i)
                expanded.left[i] = expanded.right[i] = value;
            expanded.perSample = true;
            first.process (512, algorithm);
            second.process (512, algorithm);
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (a.values[0][i], b.values[0][i]) << i;
        }
        // The result varies per sample and has to be flagged so, even though the input block was
        // constant.
        EXPECT_TRUE (a.perSample);
    }
}

// The edges depend on index and algorithm alone; no sample rate is passed, so they are the same at
// every rate.
TEST (AudioTriggerDetection, BandEdgesOfGeneralAndComplex)
{
    EXPECT_NEAR (AudioTriggerFluxEnvelope::bandEdge (1, Algorithm::General), 207.65f, 0.01f);
    EXPECT_NEAR (AudioTriggerFluxEnvelope::bandEdge (2, Algorithm::General), 2093.0f, 0.1f);
    EXPECT_NEAR (AudioTriggerFluxEnvelope::bandEdge (1, Algorithm::Complex), 49.00f, 0.01f);
    EXPECT_NEAR (AudioTriggerFluxEnvelope::bandEdge (7, Algorithm::Complex), 8869.84f, 0.1f);
}
} // namespace wr
