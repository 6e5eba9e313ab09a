// The convolution, the FFT and the modulated delay line against JUCE's counterparts, in one process.
// Every benchmark also reports "juce/ours": JUCE's time divided by ours for the same work, measured
// interleaved right after the benchmark's own loop (above 1 means ours is faster).

#include "dsp/block/AudioClient.h"
#include "dsp/convolution/FastConvolution.h"
#include "dsp/core/AudioMath.h"
#include "dsp/delay/Delay.h"
#include "dsp/fft/FftFftw.h"
#include "dsp/ir/ImpulseResponseProcessor.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace wr
{
namespace
{
    constexpr double rate = 48000.0;

    class Root : public AudioNodeContext, public AudioNode
    {
    public:
        Root() : AudioNode (this, nullptr) { math.setSampleRate (512, rate); }
        AudioMath& getAudioMath() override { return math; }
        AudioMath math;
    };

    /** Median time in nanoseconds of `calls` calls of f, over several rounds. */
    double timeOf (const std::function<void()>& f, int calls, int rounds = 7)
    {
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r)
        {
            // The clock is read around the whole round, not per call, so its own cost and
            // resolution are spread over the calls.
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < calls; ++i)
                f();
            times.push_back (
                std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start).count() /
                calls);
        }
        // With 7 rounds this picks the fourth smallest, so up to three rounds slowed by the
        // machine don't decide the result.
        std::nth_element (times.begin(), times.begin() + rounds / 2, times.end());
        return times[size_t (rounds / 2)];
    }

    /** Times ours and JUCE's alternately and reports JUCE's time over ours. */
    void reportRatio (benchmark::State& state, const std::function<void()>& ours,
                      const std::function<void()>& theirs, int calls)
    {
        double oursNs = 0.0, theirsNs = 0.0;
        for (int round = 0; round < 3; ++round)
        {
            // Three passes of seven rounds make 21 times calls runs per side; taking turns lets a
            // slow change in the machine's speed reach both sums.
            oursNs += timeOf (ours, calls);
            theirsNs += timeOf (theirs, calls);
        }
        state.counters["ours_ns"] = oursNs / 3.0;
        state.counters["juce_ns"] = theirsNs / 3.0;
        state.counters["juce/ours"] = theirsNs / oursNs;
    }

    /** A 3 s stereo room-like response at 48 kHz: decaying noise. */
    juce::AudioBuffer<float> threeSecondResponse()
    {
        // 144000 samples per channel. The envelope falls from 1 to about exp(-5), that is 0.0067
        // or -43 dB, at the end, and the fixed seed repeats the same response on every run.
        const int length = static_cast<int> (3.0 * rate);
        juce::AudioBuffer<float> ir (2, length);
        std::mt19937 rng (5);
        std::normal_distribution<float> noise (0.0f, 0.3f);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                ir.setSample (c, i, noise (rng) * std::exp (-5.0f * float (i) / float (length)));
        return ir;
    }
} // namespace

// Zero-latency convolution of a 3 s stereo response at 48 kHz, one host block per iteration.
static void BM_Convolution (benchmark::State& state)
{
    const int block = static_cast<int> (state.range (0));
    Root root;
    const auto ir = threeSecondResponse();

    // Ours: the response as the loader's processing chain prepares it.
    ImpulseResponseProcessor processor (root.math);
    ThreadedImpulseResponseLoaderInput input;
    input.sampleRate = rate;
    input.sampleRateFloat = static_cast<float> (rate);
    input.stretchFactor = 0.5f;
    input.decayTime = 1.0f;
    juce::AudioBuffer<float> resampled, prepared;
    double resampledRate = 0.0;
    std::int32_t length = 0;
    ThreadedImpulseResponseLoader::Preparation work{
        input, true, false, ir, rate, resampled, resampledRate, prepared, length, [] { return false; }};
    auto response = processor.prepare (work);
    StereoBlock ports;
    FastStereoConvolution ours (&root, &ports, {});
    ours.setResponse (response);

    std::mt19937 rng (1);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    // Fresh noise for each block, drawn from one generator that both sides share and advance. Its
    // cost lies within both timings and so pulls the ratio slightly towards 1.
    auto fill = [&] (float* l, float* r)
    {
        for (int i = 0; i < block; ++i)
        {
            l[i] = dist (rng);
            r[i] = dist (rng);
        }
    };

    auto runOurs = [&]
    {
        fill (ports.left, ports.right);
        ports.perSample = true;
        ours.process (block);
        benchmark::DoNotOptimize (ports.left[0]);
    };

    // JUCE's, configured for zero latency on the same response.
    juce::dsp::Convolution theirs{juce::dsp::Convolution::Latency{0}};
    theirs.prepare ({rate, static_cast<juce::uint32> (block), 2});
    // loadImpulseResponse takes the buffer over by move, and ir is still needed below for its
    // length.
    juce::AudioBuffer<float> copy (ir);
    theirs.loadImpulseResponse (std::move (copy), rate, juce::dsp::Convolution::Stereo::yes,
                                juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);
    juce::AudioBuffer<float> buffer (2, block);
    // JUCE prepares the response on a background thread and takes it up during process, so blocks
    // are pushed until the full length is in place. The 500 tries of 10 ms give up after about
    // five seconds. Timing earlier could measure JUCE without the full response.
    for (int tries = 0; tries < 500 && theirs.getCurrentIRSize() < ir.getNumSamples(); ++tries)
    {
        juce::dsp::AudioBlock<float> b (buffer);
        theirs.process (juce::dsp::ProcessContextReplacing<float> (b));
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    auto runTheirs = [&]
    {
        fill (buffer.getWritePointer (0), buffer.getWritePointer (1));
        juce::dsp::AudioBlock<float> b (buffer);
        theirs.process (juce::dsp::ProcessContextReplacing<float> (b));
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[0]);
    };

    for (auto _ : state)
        runOurs();

    state.SetItemsProcessed (state.iterations() * block);
    // About one second of audio per round: 1500 calls at a block of 32, 375 at 128 and 93 at 512.
    reportRatio (state, runOurs, runTheirs, std::max (64, 48000 / block));
    // 0 tells that JUCE still lacked the full response after the timing, and then juce/ours
    // doesn't compare equal work.
    state.counters["juce_ir_loaded"] = theirs.getCurrentIRSize() == ir.getNumSamples() ? 1 : 0;
}
BENCHMARK (BM_Convolution)->Arg (32)->Arg (128)->Arg (512)->Unit (benchmark::kMicrosecond);

// A real forward and inverse transform of N points.
static void BM_FftRoundTrip (benchmark::State& state)
{
    const int n = static_cast<int> (state.range (0));
    FftFftw ours (n);
    std::vector<float> x (static_cast<size_t> (n));
    std::mt19937 rng (2);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    for (auto& v : x)
        v = dist (rng);

    std::vector<float> spectrum (static_cast<size_t> (n));
    auto runOurs = [&]
    {
        ours.transform (x.data(), spectrum.data(), 0, Fft::unordered);
        ours.transform (spectrum.data(), spectrum.data(), 1, Fft::unordered);
        benchmark::DoNotOptimize (spectrum[0]);
    };

    // JUCE takes the order, not the size: 1024 gives 10. n has to be a power of two, as the
    // registered arguments are.
    juce::dsp::FFT theirs (static_cast<int> (std::log2 (n)));
    std::vector<float> work (static_cast<size_t> (2 * n));
    auto runTheirs = [&]
    {
        // JUCE transforms in place and overwrites its input, so the signal is copied in each time,
        // within the timed span. Passing true leaves out the negative frequencies, which the
        // real-only inverse doesn't need.
        std::copy (x.begin(), x.end(), work.begin());
        theirs.performRealOnlyForwardTransform (work.data(), true);
        theirs.performRealOnlyInverseTransform (work.data());
        benchmark::DoNotOptimize (work[0]);
    };

    for (auto _ : state)
        runOurs();

    reportRatio (state, runOurs, runTheirs, std::max (16, 1 << 20 / n));
}
BENCHMARK (BM_FftRoundTrip)
    ->Arg (1024)
    ->Arg (2048)
    ->Arg (4096)
    ->Arg (8192)
    ->Arg (16384)
    ->Unit (benchmark::kMicrosecond);

// A stereo block of 512 samples read at a delay time that changes every sample (a slow vibrato around
// 10 ms).
static void BM_ModulatedDelay (benchmark::State& state)
{
    Root root;
    StereoBlock ports;
    MonoPort time;
    Delay::Settings settings;
    settings.ports = &ports;
    settings.delayTime = &time;
    Delay ours (&root, settings);
    // The same 1 << 21 goes to JUCE's line below as its maximum delay in samples, about 43.7 s,
    // far beyond the 12 ms that the curve reaches.
    ours.setRing (std::make_shared<RingBuffer> (1 << 21));

    // Runs on across calls so that the sine and the delay curve continue without a jump at block
    // borders. JUCE's side keeps its own count, since the two run different numbers of calls.
    int position = 0;
    // In seconds, from 8 to 12 ms, which is 384 to 576 samples. One cycle at 0.5 Hz lasts 96000
    // samples, or 187.5 blocks.
    auto timeAt = [] (int n) { return 0.010 + 0.002 * std::sin (2.0 * M_PI * 0.5 * n / rate); };
    auto runOurs = [&]
    {
        for (int i = 0; i < 512; ++i)
        {
            time.values[0][i] = static_cast<float> (timeAt (position + i));
            ports.left[i] = std::sin (0.01f * float (position + i));
            ports.right[i] = ports.left[i];
        }
        time.perSample = true;
        ports.perSample = true;
        // The input goes in before the read: the shortest delay, 384 samples, is less than a
        // block, so late samples of a block can need input from its own start.
        ours.pushInput (512);
        ours.process (512);
        position += 512;
        benchmark::DoNotOptimize (ports.left[0]);
    };

    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> theirs (1 << 21);
    theirs.prepare ({rate, 512, 2});
    juce::AudioBuffer<float> buffer (2, 512);
    int theirPosition = 0;
    auto runTheirs = [&]
    {
        for (int i = 0; i < 512; ++i)
        {
            // JUCE takes the delay in samples, ours in seconds, hence the factor of rate: 0.010
            // becomes 480.
            const auto d = static_cast<float> (timeAt (theirPosition + i) * rate);
            for (int c = 0; c < 2; ++c)
            {
                theirs.pushSample (c, std::sin (0.01f * float (theirPosition + i)));
                buffer.setSample (c, i, theirs.popSample (c, d));
            }
        }
        theirPosition += 512;
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[0]);
    };

    for (auto _ : state)
        runOurs();

    state.SetItemsProcessed (state.iterations() * 512);
    // 200 blocks are 102400 samples, just over one cycle of the delay curve, so each round meets
    // its whole range.
    reportRatio (state, runOurs, runTheirs, 200);
}
BENCHMARK (BM_ModulatedDelay)->Unit (benchmark::kMicrosecond);
} // namespace wr
