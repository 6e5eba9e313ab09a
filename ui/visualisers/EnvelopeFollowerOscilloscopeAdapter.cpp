/*
 * The mouse callbacks record state and switch the view's mode and layers at once; the timer turns
 * that state into two fades and passes them to the fader. mouseEnter and mouseExit count entered
 * components, mouseMove decides whether a hover target is under the mouse, and timerCallback reads
 * both results. The mode saved at the first enter is the one the last exit or release() puts back.
 */
#include "ui/visualisers/EnvelopeFollowerOscilloscopeAdapter.h"

#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/visualisers/OscilloscopeView.h"
#include "ui/visualisers/TraceView.h"

namespace wr
{
EnvelopeFollowerOscilloscopeAdapter::EnvelopeFollowerOscilloscopeAdapter (
    const UicCarrier& carrier, OscilloscopeView& view, TraceViewWithThreshold* traceView,
    juce::Component& controls, juce::Component* thresholdSlider, juce::Component* inputBox, Fader fader)
    : UicCarrier (carrier), TimerSlave (&carrier), m_view (view), m_traceView (traceView),
      m_controls (&controls), m_hoverTargets{thresholdSlider, inputBox}, m_fader (std::move (fader)),
      m_savedViewMode (viewMode())
{
    controls.addMouseListener (this, true);
}

EnvelopeFollowerOscilloscopeAdapter::~EnvelopeFollowerOscilloscopeAdapter()
{
    // The controls may outlive the adapter: they must not call it afterwards.
    if (auto* controls = m_controls.getComponent())
        controls->removeMouseListener (this);
    m_fader = nullptr;
}

int EnvelopeFollowerOscilloscopeAdapter::viewMode() const
{
    return m_view.getAttribute (OscilloscopeViewKeys::VIEW_MODE, 0);
}

void EnvelopeFollowerOscilloscopeAdapter::setViewMode (int mode)
{
    m_view.setAttribute (OscilloscopeViewKeys::VIEW_MODE, mode);
}

void EnvelopeFollowerOscilloscopeAdapter::setHighlighted (bool on)
{
    // A view with fewer layers has nothing to swap.
    if (m_view.getNumLayers() < 4)
        return;
    m_view.getLayer (3).setActive (on);
    m_view.getLayer (0).setActive (!on);
}

void EnvelopeFollowerOscilloscopeAdapter::applyFade (float enter, float hover)
{
    if (m_fader)
        m_fader (&m_view, m_traceView, enter, hover);
}

void EnvelopeFollowerOscilloscopeAdapter::release()
{
    // With the count at zero, an exit that arrives later is ignored and the next enter saves the
    // mode afresh. The fades are not reset here; the following ticks lower them.
    m_hovered = false;
    m_enterCount = 0;
    setViewMode (m_savedViewMode);
    setHighlighted (false);
}

void EnvelopeFollowerOscilloscopeAdapter::mouseEnter (const juce::MouseEvent&)
{
    // Only the first enter saves the mode: a second one would save the 2 set below, and the view
    // would stay in that mode after the last exit.
    if (m_enterCount++ == 0)
    {
        m_hovered = false;
        m_savedViewMode = viewMode();
        setViewMode (2);
    }
}

void EnvelopeFollowerOscilloscopeAdapter::mouseExit (const juce::MouseEvent&)
{
    // An exit without its enter (the controls were entered before the adapter listened) changes nothing.
    if (m_enterCount == 0)
        return;
    if (--m_enterCount == 0)
    {
        m_hovered = false;
        setViewMode (m_savedViewMode);
        setHighlighted (false);
    }
}

// JUCE reports moves with a button held as drags, so the hover state stays as it was while a
// slider is dragged.
void EnvelopeFollowerOscilloscopeAdapter::mouseMove (const juce::MouseEvent&)
{
    m_hovered = false;
    for (auto& target : m_hoverTargets)
        if (auto* component = target.getComponent(); component != nullptr && component->isMouseOver (true))
            m_hovered = true;
    setHighlighted (m_hovered);
}

float EnvelopeFollowerOscilloscopeAdapter::ease (float amount) noexcept
{
    // Only the lower end is bounded here; timerCallback keeps the amount at or below 1. An amount
    // of 0.2 gives 0.008 * 7.24, about 0.058, and 0.5 gives 0.5.
    const float t = std::max (amount, 0.0f);
    return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
}

void EnvelopeFollowerOscilloscopeAdapter::timerCallback()
{
    const auto step = [] (float fade, bool rising)
    { return std::clamp (fade + (rising ? fadeStep : -fadeStep), restingFade, 1.0f); };
    m_enterFade = step (m_enterFade, m_enterCount > 0);
    m_hoverFade = step (m_hoverFade, m_hovered);
    // The clamp returns its bounds exactly, so a fade that has settled at either end compares
    // equal and the fader is left alone.
    if (m_enterFade == m_lastEnterFade && m_hoverFade == m_lastHoverFade)
        return;
    applyFade (ease (m_enterFade), ease (m_hoverFade));
    m_lastEnterFade = m_enterFade;
    m_lastHoverFade = m_hoverFade;
}
} // namespace wr
