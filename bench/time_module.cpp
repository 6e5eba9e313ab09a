// The Time module alone in the rack, split off, a sine drawn on its time section, 512-sample stereo blocks of
// noise at 48 kHz (the harness of ModuleBench.h), against what a plain moving delay does for the same job: a
// stereo delay line read at a time that moves every sample, its target from a drawn wave smoothed by a
// one-pole filter and its read interpolated over 4 points, on the same block. "ratio_to_moving_delay" is the
// module's block over that line's block; "extra_in_moving_delays" the module's cost above the empty rack in
// those lines. The label names the code path of the module's interpolated reads: the widest the processor
// has, and the baseline that every processor runs (the "BaselinePath" run).

#include "ModuleBench.h"

#include "dsp/delay/SincReader.h"

#include <array>
#include <cmath>
#include <vector>

namespace wr
{
namespace
{
    using namespace wr::bench;

    /** One period of a sine drawn with 64 points on every band's time section. */
    void drawSineOnTime (PluginState& document)
    {
        constexpr int points = 64;
        auto* module = document.getModuleState (WarpelId::Time);
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            WavePointList list;
            for (int i = 0; i < points; ++i)
                list.push_back (std::make_shared<WavePoint> (WavePoint{
                    i * (WaveConstants::periodLength / points),
                    std::sin (6.2831853f * static_cast<float> (i) / static_cast<float> (points)), 1}));
            module->getBand (b)->m_sections[0]->lfo.wave.setPoints (std::move (list));
        }
    }

    /** The yardstick: a stereo line in a power-of-two ring; per sample the target time is read from a wave
        table at a moving phase, smoothed by a one-pole filter, and both channels are read 4-point (cubic
        Lagrange) at the smoothed time, after the input was written. */
    class MovingDelay
    {
    public:
        MovingDelay()
        {
            for (size_t i = 0; i < wave.size(); ++i)
                wave[i] = 0.5f + 0.5f * std::sin (6.2831853f * static_cast<float> (i) / wave.size());
        }

        void process (float* left, float* right, int n) noexcept
        {
            constexpr float shortest = 48.0f, range = 480.0f; // 1 to 11 ms at 48 kHz
            constexpr float coefficient = 0.002f;             // about 10 ms of smoothing
            for (int i = 0; i < n; ++i)
            {
                ringL[write & mask] = left[i];
                ringR[write & mask] = right[i];
                const float target = shortest + range * wave[static_cast<size_t> (phase) & (wave.size() - 1)];
                phase += 8192.0 * 2.0 / 48000.0; // a 2 Hz wave
                smoothed += coefficient * (target - smoothed);

                const float read = static_cast<float> (write) - smoothed;
                const auto whole = static_cast<std::int64_t> (std::floor (read));
                const float t = read - static_cast<float> (whole);
                const float c0 = -t * (t - 1.0f) * (t - 2.0f) / 6.0f;
                const float c1 = (t + 1.0f) * (t - 1.0f) * (t - 2.0f) / 2.0f;
                const float c2 = -(t + 1.0f) * t * (t - 2.0f) / 2.0f;
                const float c3 = (t + 1.0f) * t * (t - 1.0f) / 6.0f;
                const auto at = [this, whole] (std::int64_t k)
                { return static_cast<size_t> ((whole + k) & mask); };
                left[i] = c0 * ringL[at (-1)] + c1 * ringL[at (0)] + c2 * ringL[at (1)] + c3 * ringL[at (2)];
                right[i] = c0 * ringR[at (-1)] + c1 * ringR[at (0)] + c2 * ringR[at (1)] + c3 * ringR[at (2)];
                ++write;
            }
        }

    private:
        static constexpr std::int64_t mask = (1 << 17) - 1;
        std::vector<float> ringL = std::vector<float> (mask + 1), ringR = std::vector<float> (mask + 1);
        std::array<float, 8192> wave{};
        std::int64_t write = 0;
        double phase = 0.0;
        float smoothed = 48.0f;
    };

    void measureTimeAgainstMovingDelay (benchmark::State& state, bool split, SincReader::Width widest)
    {
        // The racks' delay lines take their path when they are made.
        SincReader::limitWidth (widest);
        state.SetLabel (std::string ("read path ") + SincReader::getName (SincReader::fastest()));
        juce::ScopedJuceInitialiser_GUI juce;
        Rack empty (WarpelId::Time, false, false);
        Rack rack (WarpelId::Time, true, split, drawSineOnTime);
        juce::AudioBuffer<float> a (2, blockSize);
        a.makeCopyOf (rack.source);
        MovingDelay line;

        const auto t =
            timeAgainstEmpty (state, rack, empty,
                              {[&]
                               {
                                   a.makeCopyOf (rack.source, true);
                                   line.process (a.getWritePointer (0), a.getWritePointer (1), blockSize);
                                   benchmark::DoNotOptimize (a.getReadPointer (0));
                               }});
        state.counters["ratio_to_moving_delay"] = t.module / std::max (1e-12, t.references[0]);
        state.counters["extra_in_moving_delays"] = extraIn (t, t.references[0]);
        SincReader::limitWidth (SincReader::Width::avx512);
    }
} // namespace

WR_MODULE_BENCHMARK (measureTimeAgainstMovingDelay, TimeDrawnSineSplitOff, false, SincReader::Width::avx512);
WR_MODULE_BENCHMARK (measureTimeAgainstMovingDelay, TimeDrawnSineSplitOffBaselinePath, false,
                     SincReader::Width::baseline);
} // namespace wr
