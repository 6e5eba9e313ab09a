// The processor's block, a host-parameter burst and the host's state save and restore. Each figure is also
// printed as a ratio to a baseline measured in the same run: a plain copy of the block, a block without the
// burst, the default document's save.

#include "ModuleBench.h"
#include "plugin/processor/AudioProcessor.h"
#include "plugin/processor/OutputGuard.h"
#include "tests/support/DrawnDocument.h"
#include "state/document/PluginState.h"
#include "state/persist/StateContainer.h"
#include "state/schema/split/BandSplitEnums.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <zlib.h>

namespace wr
{
namespace
{
    using Clock = std::chrono::steady_clock;

    double seconds (Clock::time_point from)
    {
        return std::chrono::duration<double> (Clock::now() - from).count();
    }

    struct Rig
    {
        Rig()
        {
            processor = std::make_unique<AudioProcessor>();
            processor->prepareToPlay (48000.0, 512);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    source.setSample (c, i, 0.25f * std::sin (0.01f * static_cast<float> (i + 7 * c)));
            for (int i = 0; i < 4; ++i)
                block();
        }

        void block()
        {
            buffer.makeCopyOf (source, true);
            processor->processBlock (buffer, midi);
        }

        /** The baseline: the same copy in and out of a block without any processing. */
        void plainCopy()
        {
            buffer.makeCopyOf (source, true);
            for (int c = 0; c < 2; ++c)
                scratch.copyFrom (c, 0, buffer, c, 0, 512);
            benchmark::DoNotOptimize (scratch.getReadPointer (0));
        }

        juce::ScopedJuceInitialiser_GUI juce;
        std::unique_ptr<AudioProcessor> processor;
        juce::AudioBuffer<float> source{2, 512}, buffer{2, 512}, scratch{2, 512};
        juce::MidiBuffer midi;
    };

} // namespace

// One 512-sample stereo block at 48 kHz through the empty rack, as a ratio to a plain copy of the block.
static void BM_ProcessorBlockEmptyRack (benchmark::State& state)
{
    Rig rig;
    double processing = 0.0, copying = 0.0;
    for (auto _ : state)
    {
        auto start = Clock::now();
        rig.block();
        processing += seconds (start);
        state.PauseTiming();
        start = Clock::now();
        rig.plainCopy();
        copying += seconds (start);
        state.ResumeTiming();
    }
    state.counters["ratio_to_copy"] = processing / std::max (1e-12, copying);
}
BENCHMARK (BM_ProcessorBlockEmptyRack);

// The same block and the same copy, timed in turn without pausing the benchmark's timer between them: the
// pause asks the system for the process's CPU time, and on a machine where a system call empties the
// address-translation cache the block after it paid for walking the page tables again while the copy, timed
// right after the block, did not (see ModuleBench.h). The benchmark's own time is the block's.
static void BM_ProcessorBlockEmptyRackInTurn (benchmark::State& state)
{
    Rig rig;
    double processing = 0.0, copying = 0.0;
    for (auto _ : state)
    {
        auto start = Clock::now();
        rig.block();
        const double block = seconds (start);
        processing += block;
        state.SetIterationTime (block);
        start = Clock::now();
        rig.plainCopy();
        copying += seconds (start);
    }
    state.counters["ratio_to_copy"] = processing / std::max (1e-12, copying);
}
BENCHMARK (BM_ProcessorBlockEmptyRackInTurn)->UseManualTime();

// The output guard (every sample that is no finite number made 0) on its own, over the 512-sample stereo
// block of a rack with one module (Volume, in three bands), whose block ends in it, as every block does.
// "guard_share" is the guard's time over the block's; "ratio_to_unguarded" the block's over the block less
// the guard.
static void BM_ProcessorOutputGuard (benchmark::State& state)
{
    bench::Rack rack (WarpelId::Volume, true, true);
    double guarding = 0.0, processing = 0.0;
    for (auto _ : state)
    {
        auto start = Clock::now();
        rack.block();
        const double block = seconds (start);
        processing += block;
        start = Clock::now();
        for (int c = 0; c < 2; ++c)
            keepFinite (rack.buffer.getWritePointer (c), bench::blockSize);
        benchmark::DoNotOptimize (rack.buffer.getReadPointer (0));
        const double guard = seconds (start);
        guarding += guard;
        state.SetIterationTime (guard);
    }
    state.counters["guard_share"] = guarding / std::max (1e-12, processing);
    state.counters["ratio_to_unguarded"] = processing / std::max (1e-12, processing - guarding);
}
BENCHMARK (BM_ProcessorOutputGuard)->UseManualTime();

// All 2956 host parameters change between two blocks; ratio to a block without changes.
static void BM_HostParameterBurst (benchmark::State& state)
{
    Rig rig;
    const auto& parameters = rig.processor->getParameters();
    float value = 0.25f;
    double burst = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        value = value > 0.5f ? 0.25f : 0.75f;
        auto start = Clock::now();
        for (auto* p : parameters)
            p->setValue (value);
        rig.block();
        burst += seconds (start);
        state.PauseTiming();
        start = Clock::now();
        rig.block();
        plain += seconds (start);
        state.ResumeTiming();
    }
    state.counters["ratio_to_block"] = burst / std::max (1e-12, plain);
}
BENCHMARK (BM_HostParameterBurst);

// The host's save and restore of a document, in ms, and as a ratio to the default document's.
static void saveAndRestore (benchmark::State& state, int points)
{
    Rig rig;
    double defaultTime = 0.0;
    constexpr int baselineRuns = 10;
    for (int i = 0; i < baselineRuns; ++i)
    {
        juce::MemoryBlock block;
        const auto start = Clock::now();
        rig.processor->getStateInformation (block);
        rig.processor->setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        defaultTime += seconds (start) / baselineRuns;
        rig.processor->timerCallback();
    }
    if (points > 0)
    {
        test::drawEveryWave (rig.processor->getUserDocument(), points);
        rig.processor->timerCallback();
    }
    double total = 0.0, fastest = 1.0e9, fastestSave = 1.0e9, fastestRestore = 1.0e9;
    size_t bytes = 0;
    for (auto _ : state)
    {
        juce::MemoryBlock block;
        const auto start = Clock::now();
        rig.processor->getStateInformation (block);
        const auto saved = Clock::now();
        rig.processor->setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        const double both = seconds (start);
        total += both;
        fastest = std::min (fastest, both);
        fastestSave = std::min (fastestSave, std::chrono::duration<double> (saved - start).count());
        fastestRestore = std::min (fastestRestore, seconds (saved));
        bytes = block.getSize();
        state.PauseTiming();
        rig.processor->timerCallback();
        state.ResumeTiming();
    }
    const double each =
        total / static_cast<double> (std::max<benchmark::IterationCount> (1, state.iterations()));
    state.counters["ms"] = each * 1000.0;
    // On a shared machine the fastest iteration is the steadiest figure (others' work only ever adds time).
    state.counters["min_ms"] = fastest * 1000.0;
    state.counters["min_save_ms"] = fastestSave * 1000.0;
    state.counters["min_restore_ms"] = fastestRestore * 1000.0;
    state.counters["bytes"] = static_cast<double> (bytes);
    state.counters["ratio_to_default"] = each / std::max (1e-12, defaultTime);

    // What the stored form costs by itself: inflating the chunk's compressed tree and compressing it again,
    // the part of every save and restore that no faster code around it can remove.
    juce::MemoryBlock chunk, raw;
    rig.processor->getStateInformation (chunk);
    const auto prefix = std::strlen (StateContainer::zipPrefix) + 1;
    auto start = Clock::now();
    StateContainer::inflateZlib (static_cast<const char*> (chunk.getData()) + prefix,
                                 chunk.getSize() - prefix, raw);
    const double inflate = seconds (start);
    start = Clock::now();
    juce::MemoryOutputStream packed;
    {
        juce::GZIPCompressorOutputStream compressor (packed, -1, 0);
        compressor.write (raw.getData(), raw.getSize());
    }
    state.counters["raw_bytes"] = static_cast<double> (raw.getSize());
    state.counters["compression_ms"] = (inflate + seconds (start)) * 1000.0;

    // The goal's yardstick: zlib at level 1 compressing the raw tree and inflating it again (the fastest of
    // a few runs, like the document's own figure). The default document's save and restore should stay
    // under 2 ms.
    double zlib1 = 1.0e9;
    std::vector<Bytef> packedRaw (compressBound (static_cast<uLong> (raw.getSize())));
    std::vector<Bytef> unpacked (raw.getSize());
    for (int run = 0; run < 5; ++run)
    {
        start = Clock::now();
        auto packedSize = static_cast<uLongf> (packedRaw.size());
        compress2 (packedRaw.data(), &packedSize, static_cast<const Bytef*> (raw.getData()),
                   static_cast<uLong> (raw.getSize()), 1);
        auto unpackedSize = static_cast<uLongf> (unpacked.size());
        uncompress (unpacked.data(), &unpackedSize, packedRaw.data(), packedSize);
        zlib1 = std::min (zlib1, seconds (start));
    }
    state.counters["zlib1_ms"] = zlib1 * 1000.0;
    state.counters["min_ratio_to_zlib1"] = fastest / std::max (1e-12, zlib1);
    state.counters["min_share_of_2ms"] = fastest / 0.002;
}

static void BM_StateSaveRestoreDefault (benchmark::State& state)
{
    saveAndRestore (state, 0);
}
BENCHMARK (BM_StateSaveRestoreDefault)->Unit (benchmark::kMillisecond);

// All nine user waves and every module's section waves at 500 points.
static void BM_StateSaveRestoreLargest (benchmark::State& state)
{
    saveAndRestore (state, 500);
}
BENCHMARK (BM_StateSaveRestoreLargest)->Unit (benchmark::kMillisecond);

// The first save and the first restore of the largest document in a process, against the same process's
// warm figures (the fastest of ten after them). A host saves a project once, cold: the parent benchmark runs
// the child below in a fresh process of this program and reads its figures; "ratio_first_*" is the first
// over the warm one (at most 3).
static constexpr const char* coldChildVariable = "WR_BENCH_COLD_CHILD";

static long minorFaults()
{
    rusage usage{};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

static void BM_StateFirstSaveRestoreChild (benchmark::State& state)
{
    if (std::getenv (coldChildVariable) == nullptr)
    {
        state.SkipWithError ("runs only in the fresh process of BM_StateFirstSaveRestoreInFreshProcess");
        return;
    }
    for (auto _ : state)
    {
        Rig rig;
        test::drawEveryWave (rig.processor->getUserDocument(), 500);
        rig.processor->timerCallback();
        long faults[3] = {};
        auto saveAndRestoreOnce = [&] (double& save, double& restore)
        {
            juce::MemoryBlock block;
            faults[0] = minorFaults();
            const auto start = Clock::now();
            rig.processor->getStateInformation (block);
            const auto saved = Clock::now();
            faults[1] = minorFaults();
            rig.processor->setStateInformation (block.getData(), static_cast<int> (block.getSize()));
            save = std::chrono::duration<double> (saved - start).count();
            restore = seconds (saved);
            faults[2] = minorFaults();
            rig.processor->timerCallback();
        };
        double firstSave = 0.0, firstRestore = 0.0;
        saveAndRestoreOnce (firstSave, firstRestore);
        // Fresh pages are most of what the first save and restore pay beyond the warm ones.
        std::printf ("cold-page-faults save %ld restore %ld\n", faults[1] - faults[0], faults[2] - faults[1]);
        double warmSave = 1.0e9, warmRestore = 1.0e9;
        for (int run = 0; run < 10; ++run)
        {
            double save = 0.0, restore = 0.0;
            saveAndRestoreOnce (save, restore);
            warmSave = std::min (warmSave, save);
            warmRestore = std::min (warmRestore, restore);
        }
        std::printf ("cold-figures %.6f %.6f %.6f %.6f\n", firstSave * 1000.0, firstRestore * 1000.0,
                     warmSave * 1000.0, warmRestore * 1000.0);
        std::fflush (stdout);
    }
}
BENCHMARK (BM_StateFirstSaveRestoreChild)->Iterations (1)->Unit (benchmark::kMillisecond);

static void BM_StateFirstSaveRestoreInFreshProcess (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    for (auto _ : state)
    {
        ::setenv (coldChildVariable, "1", 1);
        juce::ChildProcess child;
        const bool started =
            child.start (juce::StringArray{self, "--benchmark_filter=^BM_StateFirstSaveRestoreChild/"});
        const auto output = started ? child.readAllProcessOutput() : juce::String();
        ::unsetenv (coldChildVariable);
        const auto line = output.fromFirstOccurrenceOf ("cold-figures ", false, false)
                              .upToFirstOccurrenceOf ("\n", false, false);
        juce::StringArray figures;
        figures.addTokens (line, " ", "");
        if (figures.size() < 4)
        {
            state.SkipWithError ("the child printed no figures");
            return;
        }
        const double firstSave = figures[0].getDoubleValue(), firstRestore = figures[1].getDoubleValue();
        const double warmSave = figures[2].getDoubleValue(), warmRestore = figures[3].getDoubleValue();
        state.counters["first_save_ms"] = firstSave;
        state.counters["first_restore_ms"] = firstRestore;
        state.counters["warm_save_ms"] = warmSave;
        state.counters["warm_restore_ms"] = warmRestore;
        state.counters["ratio_first_save"] = firstSave / std::max (1e-9, warmSave);
        state.counters["ratio_first_restore"] = firstRestore / std::max (1e-9, warmRestore);
    }
}
BENCHMARK (BM_StateFirstSaveRestoreInFreshProcess)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace wr
