#include "runtime/events/EventFactory.h"
#include "runtime/fifo/MultiInputFifo.h"
#include "runtime/fifo/MultiOutputFifo.h"
#include "runtime/tasks/DawParameterUpdateFactory.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace wr
{
namespace
{
    /** One value pushed and popped again per iteration. */
    template <class Fifo> void pushPop (Fifo& fifo, benchmark::State& state)
    {
        void* value = &fifo;
        void* out = nullptr;
        for (auto _ : state)
        {
            fifo.push (value);
            fifo.pop (out);
            benchmark::DoNotOptimize (out);
        }
    }
} // namespace

// One value through a lock-free single-producer, single-consumer queue.
static void BM_DynamicFifoPushPop (benchmark::State& state)
{
    DynamicFifo<void*> fifo (1024, 8, false);
    pushPop (fifo, state);
}
BENCHMARK (BM_DynamicFifoPushPop);

// The task queue's fifo: pushes under the input lock, lock-free pop.
static void BM_MultiInputFifoPushPop (benchmark::State& state)
{
    MultiInputFifo<void*> fifo (1024, 8, false);
    pushPop (fifo, state);
}
BENCHMARK (BM_MultiInputFifoPushPop);

// A pool's free list: lock-free push, pops under the output lock.
static void BM_MultiOutputFifoPushPop (benchmark::State& state)
{
    MultiOutputFifo<void*> fifo (1024, 8, true);
    pushPop (fifo, state);
}
BENCHMARK (BM_MultiOutputFifoPushPop);

// A burst of values pushed, then drained.
static void BM_MultiInputFifoBurst (benchmark::State& state)
{
    const int burst = (int)state.range (0);
    MultiInputFifo<void*> fifo (burst, 8, false);
    void* value = &fifo;
    void* out = nullptr;
    for (auto _ : state)
    {
        for (int i = 0; i < burst; ++i)
            fifo.push (value);
        while (fifo.pop (out))
            benchmark::DoNotOptimize (out);
    }
    state.SetItemsProcessed (state.iterations() * burst);
}
BENCHMARK (BM_MultiInputFifoBurst)->Arg (64)->Arg (2956);

namespace
{
    /** The audio queue with its host-parameter factory and every host parameter connected. */
    struct HostParameterRig
    {
        HostParameterRig()
        {
            factory = &queue.addFactory (std::make_unique<DawParameterUpdateFactory>());
            for (int i = 0; i < DawParameterUpdateFactory::numParameters; ++i)
            {
                auto p = std::make_unique<DawParameterBase>();
                p->m_index = i;
                p->m_connected = true;
                p->m_updateFactory = factory;
                p->m_receiver = [this] (float v) { sink += v; };
                parameters.push_back (std::move (p));
            }
        }

        void postBurst (float value)
        {
            for (auto& p : parameters)
                p->postHostValue (value);
        }

        TaskQueue queue{2 * DawParameterUpdateFactory::numParameters + 1000};
        DawParameterUpdateFactory* factory = nullptr;
        std::vector<std::unique_ptr<DawParameterBase>> parameters;
        float sink = 0.0f;
    };
} // namespace

// Host threads change all 2956 parameters; one audio block drains the queue and delivers every value.
static void BM_HostParameterBurstDrainedInOneBlock (benchmark::State& state)
{
    HostParameterRig rig;
    float value = 0.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        value = value > 0.5f ? 0.25f : 0.75f;
        rig.postBurst (value);
        state.ResumeTiming();
        rig.queue.executeAll();
    }
    benchmark::DoNotOptimize (rig.sink);
    state.SetItemsProcessed (state.iterations() * DawParameterUpdateFactory::numParameters);
}
BENCHMARK (BM_HostParameterBurstDrainedInOneBlock);

// The same burst including the posting side (pool take and queue push per change).
static void BM_HostParameterBurstPostAndDrain (benchmark::State& state)
{
    HostParameterRig rig;
    float value = 0.0f;
    for (auto _ : state)
    {
        value = value > 0.5f ? 0.25f : 0.75f;
        rig.postBurst (value);
        rig.queue.executeAll();
    }
    benchmark::DoNotOptimize (rig.sink);
    state.SetItemsProcessed (state.iterations() * DawParameterUpdateFactory::numParameters);
}
BENCHMARK (BM_HostParameterBurstPostAndDrain);

// An event posted and delivered through a queued factory.
static void BM_EventPostAndDeliver (benchmark::State& state)
{
    EventDispatcher dispatcher;
    TaskQueue queue (1024);
    auto* factory = &queue.addFactory (std::make_unique<EventFactory> (dispatcher));
    factory->setEnabled (true);
    int delivered = 0;
    auto responder = EventResponder::callFunctionOn (dispatcher, {showNotificationActionId},
                                                     [&delivered] (const Event&) { ++delivered; });
    for (auto _ : state)
    {
        factory->postEvent (IntEvent (showNotificationActionId, 1));
        queue.executeAll();
    }
    benchmark::DoNotOptimize (delivered);
}
BENCHMARK (BM_EventPostAndDeliver);
} // namespace wr
