#include "modulation/wave/WaveProcessor.h"
#include "state/plugin/wave/WaveTransferFormats.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace wr
{
namespace
{
    /** A wave of the point limit with mixed corner hardness: the largest shape a renderer meets. */
    std::unique_ptr<WaveStateModel> largestWave()
    {
        auto wave = std::make_unique<WaveStateModel>();
        for (int i = 0; i < WaveConstants::maxPoints; ++i)
            wave->getDirectWaveModifier().addPoint (i * 16, std::sin (static_cast<float> (i) * 0.37f),
                                                    1 + i % 3, 0);
        return wave;
    }

    /** A changed section wave rendered in every block: spline, samples, segments and, where asked, jumps and
        breakpoints. */
    void renderRepeatedly (benchmark::State& state, const WaveStateModel& source, bool collect)
    {
        WaveStateModel wave;
        wave.m_index = 1;
        WaveData data;
        WaveProcessor processor;
        auto& renderer = processor.addWave (wave, data);
        if (collect)
        {
            renderer.enableJumpPositions();
            renderer.enableZeroBreakpoints();
        }
        processor.allocateTables();
        wave.getDirectWaveModifier().assign (source, 0);

        for (auto _ : state)
        {
            renderer.markDirty();
            processor.updateWaves();
            benchmark::DoNotOptimize (data.floatTable->data[100]);
        }
    }

    void renderChangedWave (benchmark::State& state)
    {
        renderRepeatedly (state, *largestWave(), true);
    }
    BENCHMARK (renderChangedWave);

    /** Evenly spaced soft points, as the processor bench's largest document draws them: straight segments. */
    void renderEvenWave (benchmark::State& state)
    {
        WaveStateModel source;
        for (int i = 0; i < WaveConstants::maxPoints; ++i)
            source.getDirectWaveModifier().addPoint (i * 16, std::sin (0.1f * static_cast<float> (i)), 1, 0);
        renderRepeatedly (state, source, false);
    }
    BENCHMARK (renderEvenWave);

    /** A block in which none of the 126 section waves changed. */
    void updateUnchangedWaves (benchmark::State& state)
    {
        std::vector<std::unique_ptr<WaveStateModel>> waves;
        std::vector<std::unique_ptr<WaveData>> datas;
        WaveProcessor processor;
        for (int i = 0; i < 126; ++i)
        {
            waves.push_back (largestWave());
            waves.back()->m_index = i;
            datas.push_back (std::make_unique<WaveData>());
            processor.addWave (*waves.back(), *datas.back());
        }
        processor.allocateTables();
        processor.updateWaves();

        for (auto _ : state)
            processor.updateWaves();
    }
    BENCHMARK (updateUnchangedWaves);

    /** Reading a favourite or clipboard wave of the point limit. */
    void readWaveJson (benchmark::State& state)
    {
        const auto text = waveToJsonString (*largestWave());
        for (auto _ : state)
            benchmark::DoNotOptimize (waveFromJsonString (text));
    }
    BENCHMARK (readWaveJson);
} // namespace
} // namespace wr
