#pragma once

#include "state/model/StateValueListener.h"

#include <memory>

namespace wr
{
class PluginState;

/** Frames of each Time band's line: about 47 s at 44.1 kHz. */
constexpr int timeWarpelRingFrames = 2097152;

/** Gives the Time module's bands their lines while the module is in the rack: when its "VISIBLE" turns on,
    every band without a line gets a new silent one (made here, on the thread that changes the document);
    when it turns off, the lines are let go. Listens to `document` until the returned listener is deleted;
    called once at once. */
std::unique_ptr<StateValueListener> createTimeWarpelActiveListener (PluginState& document);
} // namespace wr
