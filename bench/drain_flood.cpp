// The worst case of the audio side's queue drain. The audio thread drains once per simulated block (512
// samples at 48 kHz, 10.7 ms), back to back as fast as the flood allows: for every block a host thread sets
// every host parameter to a new value and the message thread edits every band's mix of every module, each
// while the previous block's drain runs; the message thread drains "ui" every fifth block, as its 50 ms timer
// would. Printed: the drains' maximum, 99.9th percentile and mean, each also as a ratio to the same drains
// without the flood measured in the same process, the maximum and 99.9th percentile as a share of the block's
// duration (elapsed and in the draining thread's CPU time), and "ran_dry": how often a pool was empty and
// allocated instead (it must stay 0).

#include "plugin/processor/AudioProcessor.h"
#include "state/context/AudioPluginContext.h"
#include "runtime/fifo/Recycler.h"
#include "state/document/PluginState.h"
#include "tests/support/TemporaryEnvironment.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

namespace wr
{
namespace
{
using Clock = std::chrono::steady_clock;

struct Figures
{
    double maxMicroseconds = 0.0;
    double p999Microseconds = 0.0;
    double meanMicroseconds = 0.0;
    std::int64_t drains = 0;
    std::int64_t edits = 0;
    std::int64_t hostChanges = 0;
    std::int64_t ranDry = 0;
};

/** Drain times in steps of a quarter microsecond up to 50 ms (the last step holds everything longer). */
class DrainTimes
{
public:
    void add (double microseconds)
    {
        ++m_steps[std::min (m_steps.size() - 1, static_cast<size_t> (microseconds / step))];
        m_max = std::max (m_max, microseconds);
        m_sum += microseconds;
        ++m_count;
    }

    void fill (Figures& figures) const
    {
        figures.drains = m_count;
        if (m_count == 0)
            return;
        figures.maxMicroseconds = m_max;
        figures.meanMicroseconds = m_sum / static_cast<double> (m_count);
        const auto wanted = m_count - m_count / 1000;
        std::int64_t seen = 0;
        for (size_t k = 0; k < m_steps.size(); ++k)
            if ((seen += m_steps[k]) >= wanted)
            {
                figures.p999Microseconds = std::min (m_max, static_cast<double> (k + 1) * step);
                break;
            }
    }

private:
    static constexpr double step = 0.25;
    std::vector<std::int64_t> m_steps = std::vector<std::int64_t> (200000, 0);
    double m_max = 0.0, m_sum = 0.0;
    std::int64_t m_count = 0;
};

/** Every band's mix of every module in a document: the nodes the flood edits. */
std::vector<FloatState*> mixesOf (PluginState& document)
{
    std::vector<FloatState*> nodes;
    for (auto* module : document.m_moduleStates)
        for (int band = 0; module->getBand (band) != nullptr; ++band)
            nodes.push_back (&module->getBand (band)->mix);
    return nodes;
}

/** The calling thread's CPU time: a drain's own work, without the time others' threads held the core. */
double threadCpuMicroseconds()
{
    timespec t{};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) * 1.0e6 + static_cast<double> (t.tv_nsec) * 1.0e-3;
}

Figures run (bool flood, int blocks, Figures* cpu = nullptr)
{
    wr::test::TemporaryConfigHome preferences;
    auto processor = std::make_unique<AudioProcessor>();
    processor->prepareToPlay (48000.0, 512);
    auto& context = processor->getPluginContext();
    const auto userMixes = mixesOf (processor->getUserDocument());
    const auto& parameters = processor->getParameters();

    Figures figures;
    DrainTimes times, cpuTimes;
    const auto ranDryBefore = recyclerRanDry().load();
    // Block k's drain waits until its flood is complete; the flood of block k + 1 starts with that drain.
    std::atomic<int> drainsStarted { 0 }, hostDone { 0 }, userDone { 0 };
    auto waitFor = [] (const std::atomic<int>& counter, int value)
    {
        while (counter.load() < value)
            std::this_thread::yield();
    };
    auto valueOf = [] (int block) { return static_cast<float> (block % 100) * 0.01f; };

    std::thread audioThread (
        [&]
        {
            for (int k = 0; k < blocks; ++k)
            {
                waitFor (hostDone, k + 1);
                waitFor (userDone, k + 1);
                drainsStarted.store (k + 1);
                const auto start = Clock::now();
                const auto cpuStart = threadCpuMicroseconds();
                context.executeAudioQueue();
                times.add (std::chrono::duration<double, std::micro> (Clock::now() - start).count());
                cpuTimes.add (threadCpuMicroseconds() - cpuStart);
            }
        });
    std::thread hostThread (
        [&]
        {
            for (int k = 0; k < blocks; ++k)
            {
                waitFor (drainsStarted, k);
                if (flood)
                    for (auto* parameter : parameters)
                        parameter->setValue (valueOf (k));
                figures.hostChanges += flood ? parameters.size() : 0;
                hostDone.store (k + 1);
            }
        });

    for (int k = 0; k < blocks; ++k)
    {
        waitFor (drainsStarted, k);
        if (flood)
        {
            for (auto* node : userMixes)
                node->setValue (valueOf (k + 50), StateUpdateContext (0));
            figures.edits += static_cast<std::int64_t> (userMixes.size());
        }
        if (k % 5 == 4)
            context.executeUserQueue();
        userDone.store (k + 1);
    }
    audioThread.join();
    hostThread.join();
    context.executeUserQueue();

    times.fill (figures);
    if (cpu != nullptr)
        cpuTimes.fill (*cpu);
    figures.ranDry = recyclerRanDry().load() - ranDryBefore;
    return figures;
}
} // namespace

static void BM_AudioDrainUnderFlood (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Figures idle, flooded, floodedCpu;
    for (auto _ : state)
    {
        idle = run (false, 20000);
        flooded = run (true, 20000, &floodedCpu);
    }
    auto ratio = [] (double a, double b) { return b > 0.0 ? a / b : 0.0; };
    state.counters["max_us"] = flooded.maxMicroseconds;
    state.counters["max_vs_idle"] = ratio (flooded.maxMicroseconds, idle.maxMicroseconds);
    state.counters["p999_us"] = flooded.p999Microseconds;
    state.counters["p999_vs_idle"] = ratio (flooded.p999Microseconds, idle.p999Microseconds);
    state.counters["mean_us"] = flooded.meanMicroseconds;
    state.counters["mean_vs_idle"] = ratio (flooded.meanMicroseconds, idle.meanMicroseconds);
    // The goal: no drain under the flood takes more than a quarter of the block it starts (512 samples at
    // 48 kHz).
    constexpr double blockMicroseconds = 512.0 / 48000.0 * 1.0e6;
    state.counters["max_share_of_block"] = flooded.maxMicroseconds / blockMicroseconds;
    state.counters["p999_share_of_block"] = flooded.p999Microseconds / blockMicroseconds;
    // The same in the draining thread's CPU time: on a busy machine the elapsed maximum also holds the time
    // the thread waited for a core.
    state.counters["cpu_max_share_of_block"] = floodedCpu.maxMicroseconds / blockMicroseconds;
    state.counters["cpu_p999_share_of_block"] = floodedCpu.p999Microseconds / blockMicroseconds;
    state.counters["drains"] = static_cast<double> (flooded.drains);
    state.counters["edits"] = static_cast<double> (flooded.edits);
    state.counters["host_changes"] = static_cast<double> (flooded.hostChanges);
    state.counters["ran_dry"] = static_cast<double> (flooded.ranDry + idle.ranDry);
}
BENCHMARK (BM_AudioDrainUnderFlood)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace wr
