#pragma once

#include "net/SyncStatus.h"
#include "ui/toolkit/core/Observed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

namespace wr
{
/** Shows a component exactly while the library sync is idle (phase 0) and hides it in every other phase.

    The status may change on any thread; showing and hiding are component operations, so the change is handed
    to the message thread (at once when it already runs there). Whatever the order in which changes arrive
    and their hand-overs run, the component ends in the state of the latest status. Construct and destroy
    on the message thread; the component must outlive this object. */
class SyncStatusVisibility
{
public:
    /** Subscribes to `status` and applies its current phase at once. */
    SyncStatusVisibility (juce::Component& component, SimpleStateModel<SyncStatus>& status);
    ~SyncStatusVisibility();

    SyncStatusVisibility (const SyncStatusVisibility&) = delete;
    SyncStatusVisibility& operator= (const SyncStatusVisibility&) = delete;

private:
    /** Shared with the hand-overs still queued, which find the component gone once this object is. */
    struct Target
    {
        Observed<juce::Component> component = nullptr; // message thread only
        std::atomic<int> latestPhase{0};

        void apply();
    };

    void phaseChanged (int phase);

    std::shared_ptr<Target> m_target;
    std::unique_ptr<StateValueListener> m_listener;
};
} // namespace wr
