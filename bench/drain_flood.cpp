// The worst case of the audio side's queue drain. The audio thread drains once per simulated block (512
// samples at 48 kHz, 10.7 ms), back to back as fast as the flood allows: for every block a host thread sets
// every host parameter to a new value and the message thread edits every band's mix of every module (every
// twentieth block thirty times over, more records than one drain runs), each while the previous block's
// drain runs; the message thread drains "ui" every fifth block, as its 50 ms timer would.
//
// Printed, as a share of the block's duration: the drains' maximum and 99.9th percentile elapsed over the
// drains the scheduler did not preempt ("bound_...", what the quarter-block goal is judged on), the same
// over every drain, and in the draining thread's CPU time; how many drains were preempted and what the
// longest drain was made of (its CPU share, preemptions and waits); the idle drains' maximum; the median
// and least of the heaviest drain the budgets allow, made again and again on one thread ("heaviest_...":
// the work one drain can be given); the most records waiting at a drain; and "ran_dry": how often a pool
// was empty and allocated instead (it must stay 0).

#include "plugin/processor/AudioProcessor.h"
#include "state/context/AudioPluginContext.h"
#include "runtime/fifo/Recycler.h"
#include "runtime/tasks/DawParameterUpdateFactory.h"
#include "state/document/PluginState.h"
#include "tests/support/BandMixes.h"
#include "tests/support/TemporaryEnvironment.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <iterator>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace wr
{
namespace
{
    using Clock = std::chrono::steady_clock;

    /** What one drain cost, measured on the draining thread. */
    struct DrainSample
    {
        double elapsedMicroseconds = 0.0;
        /** The thread's CPU time (user and kernel): without the time others held the core. */
        double cpuMicroseconds = 0.0;
        /** Times the scheduler took the core from the drain (involuntary context switches). */
        std::int64_t preemptions = 0;
        /** Times the drain itself gave up the core (a lock or a page it waited for). */
        std::int64_t waits = 0;
        /** Records waiting in the queue when the drain began. */
        int recordsWaiting = 0;
    };

    /** Max, 99.9th percentile and mean of one measure of a set of drains. */
    struct Spread
    {
        double max = 0.0, p999 = 0.0, mean = 0.0;
        std::int64_t count = 0;

        template <class Measure> static Spread of (const std::vector<DrainSample>& samples, Measure&& measure)
        {
            std::vector<double> values;
            values.reserve (samples.size());
            for (const auto& sample : samples)
                values.push_back (static_cast<double> (measure (sample)));
            Spread spread;
            spread.count = static_cast<std::int64_t> (values.size());
            if (values.empty())
                return spread;
            std::sort (values.begin(), values.end());
            spread.max = values.back();
            spread.p999 = values[values.size() - 1 - values.size() / 1000];
            for (auto value : values)
                spread.mean += value;
            spread.mean /= static_cast<double> (values.size());
            return spread;
        }
    };

    struct Figures
    {
        std::vector<DrainSample> drains;
        std::int64_t edits = 0;
        std::int64_t hostChanges = 0;
        std::int64_t ranDry = 0;

        Spread elapsed() const
        {
            return Spread::of (drains, [] (auto& d) { return d.elapsedMicroseconds; });
        }
        Spread cpu() const
        {
            return Spread::of (drains, [] (auto& d) { return d.cpuMicroseconds; });
        }
        Spread records() const
        {
            return Spread::of (drains, [] (auto& d) { return d.recordsWaiting; });
        }

        /** Elapsed time of the drains the scheduler did not interrupt. */
        Spread unpreemptedElapsed() const
        {
            std::vector<DrainSample> kept;
            std::copy_if (drains.begin(), drains.end(), std::back_inserter (kept),
                          [] (auto& d) { return d.preemptions == 0; });
            return Spread::of (kept, [] (auto& d) { return d.elapsedMicroseconds; });
        }

        const DrainSample& longest() const
        {
            return *std::max_element (drains.begin(), drains.end(),
                                      [] (auto& a, auto& b)
                                      { return a.elapsedMicroseconds < b.elapsedMicroseconds; });
        }
    };

    /** The calling thread's CPU time: a drain's own work, without the time others' threads held the core. */
    double threadCpuMicroseconds()
    {
        timespec t{};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double> (t.tv_sec) * 1.0e6 + static_cast<double> (t.tv_nsec) * 1.0e-3;
    }

    /** The calling thread's context switches so far: involuntary (preempted) and voluntary (waited). */
    std::pair<std::int64_t, std::int64_t> threadSwitches()
    {
        rusage usage{};
        getrusage (RUSAGE_THREAD, &usage);
        return {usage.ru_nivcsw, usage.ru_nvcsw};
    }

    /** A prepared plug-in instance and the user-side nodes the flood edits. */
    struct Instance
    {
        Instance() { processor->prepareToPlay (48000.0, 512); }

        wr::test::TemporaryConfigHome preferences;
        std::unique_ptr<AudioProcessor> processor = std::make_unique<AudioProcessor>();
        AudioPluginContext& context = processor->getPluginContext();
        std::vector<FloatState*> userMixes = wr::test::bandMixesOf (processor->getUserDocument());
    };

    /** Every this many blocks the message thread edits every mix burstRounds times over instead of once: more
        records at once than one drain runs. */
    constexpr int burstEvery = 20, burstRounds = 30;

    Figures run (bool flood, int blocks)
    {
        const Instance instance;
        auto& context = instance.context;
        const auto& userMixes = instance.userMixes;
        const auto& parameters = instance.processor->getParameters();

        Figures figures;
        figures.drains.resize (static_cast<size_t> (blocks));
        const auto ranDryBefore = recyclerRanDry().load();
        // Block k's drain waits until its flood is complete; the flood of block k + 1 starts with that drain.
        std::atomic<int> drainsStarted{0}, hostDone{0}, userDone{0};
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
                    auto& sample = figures.drains[static_cast<size_t> (k)];
                    sample.recordsWaiting = context.getQueue()->getPendingTasks();
                    const auto switchesBefore = threadSwitches();
                    const auto cpuStart = threadCpuMicroseconds();
                    const auto start = Clock::now();
                    context.executeAudioQueue();
                    const auto end = Clock::now();
                    sample.cpuMicroseconds = threadCpuMicroseconds() - cpuStart;
                    const auto switchesAfter = threadSwitches();
                    sample.elapsedMicroseconds =
                        std::chrono::duration<double, std::micro> (end - start).count();
                    sample.preemptions = switchesAfter.first - switchesBefore.first;
                    sample.waits = switchesAfter.second - switchesBefore.second;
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
                const int rounds = k % burstEvery == burstEvery - 1 ? burstRounds : 1;
                for (int round = 0; round < rounds; ++round)
                    for (auto* node : userMixes)
                        node->setValue (valueOf (k + 50 + round), StateUpdateContext (0));
                figures.edits += static_cast<std::int64_t> (userMixes.size()) * rounds;
            }
            if (k % 5 == 4)
                context.executeUserQueue();
            userDone.store (k + 1);
        }
        audioThread.join();
        hostThread.join();
        context.executeUserQueue();

        figures.ranDry = recyclerRanDry().load() - ranDryBefore;
        return figures;
    }
} // namespace

/** The heaviest drain the budgets allow, made again and again on one thread: a full budget of edits and
    more host changes than one drain delivers waiting at once. Returns each drain's elapsed microseconds;
   their median is the drain's own work, free of the rare preemption that stretches a single drain. */
std::vector<double> heaviestDrains (int repeats)
{
    const Instance instance;
    auto& context = instance.context;
    const auto& userMixes = instance.userMixes;
    const auto& parameters = instance.processor->getParameters();

    std::vector<double> times;
    int edit = 0;
    for (int r = 0; r < repeats; ++r)
    {
        // What the last round left (host changes of values just edited are held back a while: those may
        // stay pending).
        while (context.getQueue()->getPendingTasks() > 0)
            context.executeAudioQueue();
        for (int k = 0; k <= DawParameterUpdateFactory::numParameters / AudioProcessor::hostChangesPerDrain;
             ++k)
            context.executeAudioQueue();
        context.executeUserQueue();

        // Exactly one budget of edits: the drain runs all of them, empties the queue and delivers host
        // changes too.
        for (int k = 0; k < AudioPluginContextData::tasksPerDrain; ++k, ++edit)
            userMixes[static_cast<size_t> (edit) % userMixes.size()]->setValue (
                static_cast<float> (edit % 1000) * 0.001f, StateUpdateContext (0));
        for (auto* parameter : parameters)
            parameter->setValue (static_cast<float> (r % 2) * 0.5f + 0.25f);

        const auto start = Clock::now();
        context.executeAudioQueue();
        times.push_back (std::chrono::duration<double, std::micro> (Clock::now() - start).count());
    }
    return times;
}

static void BM_AudioDrainUnderFlood (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Figures idle, flooded;
    for (auto _ : state)
    {
        idle = run (false, 20000);
        flooded = run (true, 20000);
    }
    auto ratio = [] (double a, double b) { return b > 0.0 ? a / b : 0.0; };
    constexpr double blockMicroseconds = 512.0 / 48000.0 * 1.0e6;
    auto share = [] (double microseconds) { return microseconds / blockMicroseconds; };
    const auto elapsed = flooded.elapsed(), idleElapsed = idle.elapsed();
    const auto unpreempted = flooded.unpreemptedElapsed();
    const auto cpu = flooded.cpu();
    const auto& longest = flooded.longest();
    auto heaviest = heaviestDrains (101);
    std::sort (heaviest.begin(), heaviest.end());

    // The goal: no drain under the flood takes more than a quarter of the block it starts (512 samples at
    // 48 kHz). It is judged on the drains the scheduler let run through: on a loaded machine a drain that
    // loses its core for a time slice (or several) takes that long whatever it does, and the same happens to
    // the drains without any flood (max_us_idle).
    state.counters["bound_max_share_of_block"] = share (unpreempted.max);
    state.counters["bound_p999_share_of_block"] = share (unpreempted.p999);
    // The heaviest drain the budgets allow (a full budget of edits and of host changes), its median over
    // repeats: the work one drain can be given, as a share of the block.
    state.counters["heaviest_median_share_of_block"] = share (heaviest[heaviest.size() / 2]);
    state.counters["heaviest_min_share_of_block"] = share (heaviest.front());
    state.counters["preempted_drains"] = static_cast<double> (elapsed.count - unpreempted.count);

    // Elapsed over every drain, preempted or not, and what the longest one was made of.
    state.counters["max_share_of_block"] = share (elapsed.max);
    state.counters["p999_share_of_block"] = share (elapsed.p999);
    state.counters["max_us"] = elapsed.max;
    state.counters["max_us_idle"] = idleElapsed.max;
    state.counters["p999_us"] = elapsed.p999;
    state.counters["mean_us"] = elapsed.mean;
    state.counters["mean_vs_idle"] = ratio (elapsed.mean, idleElapsed.mean);
    state.counters["longest_cpu_share"] = ratio (longest.cpuMicroseconds, longest.elapsedMicroseconds);
    state.counters["longest_preemptions"] = static_cast<double> (longest.preemptions);
    state.counters["longest_waits"] = static_cast<double> (longest.waits);

    // The drains' own work in CPU time (which a busy core's shared caches still stretch).
    state.counters["cpu_max_share_of_block"] = share (cpu.max);
    state.counters["cpu_p999_share_of_block"] = share (cpu.p999);
    state.counters["records_waiting_max"] = flooded.records().max;

    state.counters["drains"] = static_cast<double> (elapsed.count);
    state.counters["edits"] = static_cast<double> (flooded.edits);
    state.counters["host_changes"] = static_cast<double> (flooded.hostChanges);
    state.counters["ran_dry"] = static_cast<double> (flooded.ranDry + idle.ranDry);
}
BENCHMARK (BM_AudioDrainUnderFlood)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace wr
