#pragma once

#include "state/model/SimpleStateModel.h"
#include "state/types/DiverseTypeDescriptor.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace wr
{
class Worker;

/** What the library sync shows: a status line, the fraction done of the current step and the phase
    (0 idle, 1 start requested, 2 and 3 beginning, 4 ending).

    A default-constructed status is the "no change" marker of updates: its message " ", progress -1 and
    phase 5 each leave that field as it is. */
struct SyncStatus
{
    juce::String message = " ";
    float progress = -1.0f;
    int phase = 5;

    static SyncStatus idle() { return {{}, 0.0f, 0}; }

    /** Exact comparison: a NaN progress is never equal. */
    bool operator== (const SyncStatus& other) const
    {
        return message == other.message && progress == other.progress && phase == other.phase;
    }
    bool operator!= (const SyncStatus& other) const { return !operator== (other); }
};

/** The status lives only while the plug-in runs: its node stores nothing in documents. */
template <> struct SimpleStateModelDescriptorProvider<SyncStatus>
{
    static const TypeDescriptor& get()
    {
        static const EmptyTypeDescriptor descriptor ("SyncStatus");
        return descriptor;
    }
};

/** Merges partial status updates of the sync and applies them to the status model on the message thread.

    The worker calls `update` at each step; updates reach the model's listeners asynchronously, in posting
    order. On the message thread an update applies at once, unless a sync runs: then it is dropped, since
    the worker owns the status while it runs. */
class SyncStatusInWorkerWrapper
{
public:
    /** `owner`: the sync worker, whose running thread means a sync runs. The model starts idle. */
    explicit SyncStatusInWorkerWrapper (const Worker& owner);

    SyncStatusInWorkerWrapper (const SyncStatusInWorkerWrapper&) = delete;
    SyncStatusInWorkerWrapper& operator= (const SyncStatusInWorkerWrapper&) = delete;

    /** Takes the fields of `update` that are not "no change" and differ from the last status passed on. */
    void update (const SyncStatus& update);

    /** The model the user interface subscribes to (message thread). */
    SimpleStateModel<SyncStatus>& getModel() noexcept { return *m_model; }

private:
    const Worker& m_owner;
    /** Shared with the posted updates, which find it gone when the wrapper went first. */
    std::shared_ptr<SimpleStateModel<SyncStatus>> m_model;
    /** The last status passed to the model; written by one thread at a time (see `update`). */
    SyncStatus m_held = SyncStatus::idle();
};
} // namespace wr
