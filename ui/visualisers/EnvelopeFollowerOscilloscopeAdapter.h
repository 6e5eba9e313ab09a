#pragma once

#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/UicCarrier.h"
#include "ui/toolkit/editor/TimerSlave.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace wr
{
class OscilloscopeLayerColours;
class OscilloscopeView;
class ThresholdLineColour;
class TraceViewWithThreshold;

/** Couples a section's envelope-follower controls to the oscilloscope behind its wave and to its follower
    trace: while the mouse is over the controls the oscilloscope shows levels and a first fade rises; over the
    threshold slider or the input box the fourth layer (the follower's input) stands in for the first and a
    second fade rises, which shows the trace's threshold line. The fades ease over about half a second, with
    nothing visible for the first 150 ms, and are handed to the style sheet's fader. Message thread only. */
class EnvelopeFollowerOscilloscopeAdapter : public UicCarrier, public juce::MouseListener, public TimerSlave
{
public:
    using Fader = std::function<void (OscilloscopeLayerColours*, ThresholdLineColour*, float, float)>;

    static constexpr float restingFade = -0.6f;
    static constexpr float fadeStep = 0.2f;

    /** Listens to `controls` and everything in it; `thresholdSlider` and `inputBox` (children of the
        controls, may be null) are the hover targets. None of them is owned. */
    EnvelopeFollowerOscilloscopeAdapter (const UicCarrier& carrier, OscilloscopeView& view,
                                         TraceViewWithThreshold* traceView, juce::Component& controls,
                                         juce::Component* thresholdSlider, juce::Component* inputBox,
                                         Fader fader);
    ~EnvelopeFollowerOscilloscopeAdapter() override;

    /** The fourth layer stands in for the first (or the first comes back). */
    void setHighlighted (bool on);
    /** Hands the eased fades to the fader (nothing without one). */
    void applyFade (float enter, float hover);
    /** Before the owner rebuilds the controls: the view's mode and first layer come back. */
    void release();

    int getEnterCount() const noexcept { return m_enterCount; }
    bool isHovered() const noexcept { return m_hovered; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void timerCallback() override;

    /** The quintic smoothstep of an amount (below 0: 0). */
    static float ease (float amount) noexcept;

private:
    int viewMode() const;
    void setViewMode (int mode);

    OscilloscopeView& m_view;
    Observed<TraceViewWithThreshold> m_traceView;
    juce::Component::SafePointer<juce::Component> m_controls;
    juce::Component::SafePointer<juce::Component> m_hoverTargets[2];
    Fader m_fader;
    float m_enterFade = restingFade, m_hoverFade = restingFade;
    float m_lastEnterFade = restingFade, m_lastHoverFade = restingFade;
    int m_enterCount = 0;
    int m_savedViewMode = 0;
    bool m_hovered = false;
};
} // namespace wr
