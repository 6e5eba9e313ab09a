#pragma once

#include "state/schema/lfo/LfoEnums.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>

namespace wr
{
class StateModelListener;
class WarpelLfoState;
class WaveGridUtil;
class WaveSettingsState;

/** The position tip of a tempo-synced LFO: the label of position `x` (0 .. 1) across the length at two
    decimals, then the time it takes at `tempo` (beats per minute) set apart in the tip's markup
    ("1.20/4 ^[600ms^]"). Without a usable tempo (not above 0, or not a number) only the label. */
juce::String formatTempoPositionTip (LfoLengthFraction length, int divisions, double tempo, double x);

/** `formatTempoPositionTip` for a fixed length and label count, reading the host's tempo as the audio side
    publishes it each time a text is made (none: no time part). The tempo source outlives the function. */
std::function<juce::String (float)> makeTempoPositionFormatter (LfoLengthFraction length, int divisions,
                                                                const std::atomic<float>* tempo);

/** Keeps a wave control's grid in step with its section's LFO: whether the length is musical and which it
    is, on every change of the LFO's timing (mode, length, speed, pitch offset) and of the triplet switch,
    and once at once. After each update `changed` runs, so that the panel renews its time-axis labels and
    position texts from the grid's new divisions. Message thread only; the states and the util outlive it. */
class WaveGridTiming
{
public:
    WaveGridTiming (WarpelLfoState& lfo, WaveSettingsState& settings, WaveGridUtil& util,
                    std::function<void()> changed);
    ~WaveGridTiming();

    WaveGridTiming (const WaveGridTiming&) = delete;
    WaveGridTiming& operator= (const WaveGridTiming&) = delete;

    /** Feeds the LFO's timing into the grid and reports the change. */
    void update();

private:
    WarpelLfoState& m_lfo;
    WaveGridUtil& m_util;
    std::function<void()> m_changed;
    std::unique_ptr<StateModelListener> m_listener;
};
} // namespace wr
