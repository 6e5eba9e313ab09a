#pragma once

#include "plugin/processor/StateListenerList.h"

namespace wr
{
class OscilloscopeProcessor;
class PluginState;
struct LiveValues;
struct WarpelProcessorTable;

/** Chooses what the oscilloscope draws: the LFO of the selected section in the band its module shows, as a
    one-shot pass unless that section's envelope follower is active. The choice depends only on the
    document, so it is made again at the start of a block only after something it depends on changed: the
    rack (the processor says so), the selected section, a module's shown band or a follower's switch.

    Audio side: `select` runs at the start of a block; the listeners run where the audio document changes. */
class OscilloscopeSource
{
public:
    explicit OscilloscopeSource (OscilloscopeProcessor& scope) noexcept : m_scope (scope) {}

    /** Marks the source to be chosen again whenever what it depends on besides the rack changes. */
    void listenTo (PluginState& document, StateListenerList& listeners);
    /** The rack changed. */
    void markChanged() noexcept { m_changed = true; }
    /** Chooses the source again if something it depends on changed; `rackIsEmpty` leaves the old one. */
    void select (PluginState& document, bool rackIsEmpty, const WarpelProcessorTable& processors);
    /** Every layer's trace is cleared before its next write, unless the oscilloscope is frozen. */
    void requestReset() noexcept;
    /** Publishes where the chosen LFO stands and how fast it runs (not a number without one). */
    void publish (LiveValues& values) const noexcept;

private:
    OscilloscopeProcessor& m_scope;
    bool m_changed = true;
};
} // namespace wr
