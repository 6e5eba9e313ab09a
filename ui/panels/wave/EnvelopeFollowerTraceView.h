#pragma once

#include "state/model/StateModel.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/visualisers/TraceView.h"

#include <atomic>

namespace wr
{
class PluginState;
class WarpelLfoState;
class EnvelopeFollowerWarpelRackState;
struct WarpelSectionConfig;

/** The trace over a section's wave: the running output of its envelope follower, or of its smoothed LFO, with
    the follower's threshold as a line (in decibels for the compressor). It shows while the follower is on,
    or while the LFO is smoothed so strongly against its rate that the smoothing is worth seeing; whenever it
    shows again, and whenever another section is selected, it starts from an empty history.

    The LFO's rate is the one the audio side publishes for the selected section: read through the atomic, the
    view never asks audio-side objects. Message thread only. */
class EnvelopeFollowerTraceView : public TraceViewWithThreshold
{
public:
    /** `rate` (may be null) is the selected section's LFO rate in Hz. */
    EnvelopeFollowerTraceView (const UicCarrier& carrier, DataSource<TraceViewCommand>* input,
                               PluginState& document, const WarpelSectionConfig& section, int band,
                               const std::atomic<float>* rate, bool secondStyle);
    ~EnvelopeFollowerTraceView() override;

    /** Shows the view while the follower or the smoothed LFO is worth showing. */
    void updateVisibility();
    /** Discards what waits in the stream and empties the history. */
    void clearTrace();

    /** The smoothing filter's cutoff in Hz for a smoothing amount: 2.575 Hz at full smoothing, 21096 Hz at
        none. */
    static double smoothingCutoff (float smoothing) noexcept;

    void timerCallback() override;

private:
    template <class F> void listen (std::initializer_list<StateModel*> nodes, F function)
    {
        auto listener = std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
        for (auto* node : nodes)
            node->addListener (listener.get());
        m_listeners.add (std::move (listener));
    }

    bool followerShown() const;
    bool lfoShown() const;

    const WarpelSectionConfig& m_section;
    Observed<EnvelopeFollowerWarpelRackState> m_follower;
    WarpelLfoState& m_lfo;
    Observed<const std::atomic<float>> m_rate;
    juce::OwnedArray<StateModelListener> m_listeners;
};
} // namespace wr
