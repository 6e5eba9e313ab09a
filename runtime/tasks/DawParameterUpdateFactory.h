#pragma once

#include "runtime/tasks/TargetedTaskFactory.h"

#include <array>
#include <cmath>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace wr
{
class DawParameterUpdateFactory;

/** What the host-parameter update tasks need of a host parameter; the host-facing parameter class
    derives from it. */
class DawParameterBase
{
public:
    virtual ~DawParameterBase() = default;

    /** The host's setter, from any host thread (the audio thread included): stores the value and, when the
        parameter is connected to a state value, tells the audio side. A repeated value tells nothing, and a
        value that is not finite is refused (it would reach the state and the DSP as it is). A parameter
        registered with its factory is only flagged, without a lock or an allocation; an unregistered one
        posts a pooled update task. One look at the connection decides both whether the value goes on its
        way and whether `hostValuePosted` hears of it, so that band linking meanwhile cannot count a value
        that is never posted. */
    void postHostValue (float value);

    /** 0 to 2955. */
    int m_index = 0;
    /** Set when the parameter is bound to a state value (and m_receiver is set). Band linking changes it on
        the message thread while the host's setter reads it on its own. */
    std::atomic<bool> m_connected{false};
    /** The last value the host set. */
    std::atomic<float> m_value{0.0f};
    /** Host values are held back until this time (approximate millisecond counter) has passed. */
    std::atomic<std::uint32_t> m_holdUntil{0};
    /** Called on the thread that drains the audio queue with the parameter's latest value. */
    std::function<void (float)> m_receiver;
    DawParameterUpdateFactory* m_updateFactory = nullptr;

protected:
    /** Called by the setter after the value is stored and before it is posted (any thread, the audio thread
        included: nothing that allocates or waits). */
    virtual void hostValuePosted() noexcept {}
};

/** Carries host parameter changes to the audio side once per drain, coalesced per parameter.

    A host change posts a pooled task into the audio queue; running it only marks the parameter pending.
    After the drain, the post-run task hands each pending parameter's latest value to its receiver, unless
    the parameter is held back after a user edit or the drain's delivery budget is spent. A drain that left
    posted tasks for the next one delivers nothing: the host changes wait until the tasks queued before them
    have run. Many changes of one parameter between two drains thus become one state change with the last
    value, and the audio thread allocates nothing.
*/
class DawParameterUpdateFactory : public TargetedTaskFactory<DawParameterUpdateFactory>
{
public:
    static constexpr int numParameters = 2956;
    static constexpr int tasksPerParameter = 4;

    /** Hold-until times further ahead than this are stale (left from long ago, before the millisecond
        counter wrapped) and no longer hold anything back. Real holds last about a second. */
    static constexpr std::uint32_t holdHorizonMs = 60u * 1000u;

    using Clock = std::uint32_t (*)();

    class UpdateParameterTask : public RecycableTaskFactory::RecyclableTask<
                                    TargetedTaskFactory<DawParameterUpdateFactory>::TargetedTask>
    {
    public:
        void executeOn (DawParameterUpdateFactory& factory) override;

        DawParameterBase* m_parameter = nullptr;

    protected:
        ~UpdateParameterTask() override = default;
    };

    /** The post-run task of the audio queue: delivers the pending parameters. */
    class DawParameterQueueHandler : public TaskQueue::Task
    {
    public:
        explicit DawParameterQueueHandler (DawParameterUpdateFactory* factory) : m_factory (factory) {}
        void run() override;

    private:
        DawParameterUpdateFactory* m_factory;
    };

    using TaskPool = Recycler<UpdateParameterTask>;

    DawParameterUpdateFactory();
    ~DawParameterUpdateFactory() override;

    std::unique_ptr<TaskQueue::Task> createPostTask() override;

    /** Posts an update task for a connected parameter; any thread. */
    void postUpdate (DawParameterBase& parameter);

    /** Makes the parameter reachable by its index, so that its changes can be flagged instead of posted.
        Message thread, before audio runs; false for an index outside the host's range. */
    bool registerParameter (DawParameterBase& parameter);

    /** Whether this parameter is the one registered under its index. */
    bool isRegistered (const DawParameterBase& parameter) const noexcept;

    /** Lock-free and allocation-free from any thread: the parameter becomes pending at the next drain of the
        audio queue, exactly as if an update task had run. */
    void flagChange (DawParameterBase& parameter) noexcept;

    /** At most this many parameters are delivered per drain (0: all of them); the rest stay pending in their
        order and go first at the next drain, with the latest value then. Bounds what a flood of host changes
        costs one audio block. Set before audio runs. */
    void setDeliveryBudget (int parameters) noexcept { m_deliveryBudget = parameters > 0 ? parameters : 0; }

    /** Replaces the millisecond clock (tests). */
    void setClock (Clock clock) noexcept { m_clock = clock; }

    /** Whether a hold-until time still lies ahead of now, robust to the 32-bit counter wrapping. */
    static bool isHeld (std::uint32_t holdUntil, std::uint32_t now) noexcept
    {
        const std::uint32_t ahead = holdUntil - now;
        return ahead != 0 && ahead <= holdHorizonMs;
    }

    /** Parameters waiting for delivery; drain thread only. */
    int getNumPending() const noexcept { return (int)m_pending.size(); }

private:
    friend class UpdateParameterTask;
    friend class DawParameterQueueHandler;

    void markPending (DawParameterBase& parameter);
    void collectFlagged();
    void deliverPending();

    static constexpr size_t numWords = (numParameters + 63) / 64;
    static_assert (numWords <= 64, "one bit of the summary per word of flags");
    std::array<std::atomic<std::uint64_t>, numWords> m_flaggedBits{};
    /** One bit per word of `m_flaggedBits`, set after a flag in that word: a drain with no host change reads
        this one word instead of every word. */
    std::atomic<std::uint64_t> m_flaggedWords{0};
    std::array<DawParameterBase*, numParameters> m_registered{};

    std::vector<DawParameterBase*> m_pending;
    std::array<std::uint64_t, (numParameters + 63) / 64> m_pendingBits{};
    TaskPool m_tasks;
    Clock m_clock;
    int m_deliveryBudget = 0;
};
} // namespace wr
