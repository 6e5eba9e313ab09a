#pragma once

#include "plugin/processor/StateListenerList.h"

namespace wr
{
class PluginState;
class TraceViewProcessor;

/** Keeps the trace view in step with what it shows, the follower trace of the selected section's shown band:
    a new selection or a follower switched on or off there restarts it, and a change of that LFO's timing
    (speed, pitch offset, length, timing or trigger mode) asks it to resynchronise. */
class TraceRestarts
{
public:
    static void listenTo (PluginState& document, TraceViewProcessor& trace, StateListenerList& listeners);
};
} // namespace wr
