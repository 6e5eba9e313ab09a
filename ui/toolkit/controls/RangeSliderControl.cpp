/*
 * Turns a single drag value into two bounds. A press builds a gesture for the lit part, and
 * constrainValue and valueChanged hand the dragged value to that gesture, which writes the low
 * adapter, the high adapter or both. Each gesture records the bounds and handle pixels at the
 * press, so later moves are measured from that snapshot and not from values it has just written.
 * Hovering goes through setStateIndex, which settles the active part before lights and tips are
 * refreshed. The pixel maths depends on the sizes, borders and minimum distance that
 * repaintElement caches from the style.
 */
#include "ui/toolkit/controls/RangeSliderControl.h"

#include "ui/toolkit/tips/ControlTips.h"

#include <cmath>

namespace wr
{
namespace
{
    // When the limits cross, `lowest` wins: a range of 0 to -0.1 gives 0, where std::clamp would
    // be undefined. A NaN comes out as `highest`, because every comparison with it is false.
    float clampTo (float v, float lowest, float highest) noexcept
    {
        return std::max (lowest, std::min (highest, v));
    }

    /** The smallest value on a grid of 1e-6 steps, near `estimate`, whose pixel `position` reaches `target`.
     */
    template <class Position> float firstValueReaching (int target, double estimate, Position position)
    {
        constexpr double step = 1.0e-6;
        constexpr int maximumSteps = 2000000; // the whole range twice: ends a search that no value satisfies
        // The estimate is only a starting point: positions are truncated to int, so a value
        // computed back from a pixel can land a hair below that pixel.
        auto k = static_cast<long long> (std::llround (estimate / step));
        auto at = [&] (long long i)
        { return position (static_cast<float> (static_cast<double> (i) * step)); };
        // Down first, then up. As long as `position` never falls while the value rises, at most
        // one of the loops moves, and k ends on the first step that reaches the target. Truncation
        // towards zero can make that step negative: with 200 usable pixels and no minimum
        // distance, an offset of 0 pixels is first reached just above -0.005, so callers must
        // clamp the result.
        for (int n = 0; n < maximumSteps && at (k - 1) >= target; ++n)
            --k;
        for (int n = 0; n < maximumSteps && at (k) < target; ++n)
            ++k;
        return static_cast<float> (static_cast<double> (k) * step);
    }
} // namespace

// The base class doubles as the idle gesture, with an empty adapter list and an apply that does
// nothing. The adapter pointers are not owned: they name the slider's own adapters whose states a
// drag or a reset has to bracket.
class RangeSliderControl::Gesture
{
public:
    Gesture (RangeSliderControl& control, juce::Point<int> pressPoint, std::vector<ValueAdapter*> adapters)
        : control (control), pressPoint (pressPoint), adapters (std::move (adapters))
    {
        // The clamped bounds are recorded, not the raw adapter values, so a drag starts from what
        // the handles show. The slider needs both its adapters by now, since the geometry reads
        // them.
        const auto geometry = control.getGeometry();
        lowAtStart = geometry.lowClamped;
        lowPixelAtStart = geometry.lowCentre;
        highAtStart = geometry.highClamped;
        highPixelAtStart = control.getHighHandlePosition();
    }

    virtual ~Gesture() = default;

    virtual void apply (float v) {}
    virtual juce::Point<int> getMouseUpPosition() { return {}; }
    virtual float getStartValue() { return 0.5f; }
    virtual float constrain (float v) { return v; }

    RangeSliderControl& control;
    juce::Point<int> pressPoint;
    std::vector<ValueAdapter*> adapters;
    float lowAtStart = 0.0f;
    int lowPixelAtStart = 0;
    float highAtStart = 1.0f;
    int highPixelAtStart = 0;
    // For a span drag the wanted low bound is value * scale + offset. The single handle gestures
    // keep 0 and 1, so their drag value is the bound itself.
    float offset = 0.0f;
    float scale = 1.0f;

protected:
    /** The release point that keeps the pointer on the dragged handle, within the track. */
    juce::Point<int> onHandle (int pixelAtStart, int pixelNow) const
    {
        const int indent = control.getAttribute (RangeSliderControlKeys::HANDLE_INDENT, 0);
        const int halfHandle = control.m_handleSize / 2;
        const int lowest = static_cast<int> (control.m_borders.getLeft()) + indent + halfHandle;
        // Keeps the pointer's distance from the handle's centre: pressed at 57 on a handle centred
        // at 50 that now sits at 80, it is released at 87, unless the track's ends cut that short.
        int x = pressPoint.x - pixelAtStart + pixelNow;
        if (x < lowest)
            x = lowest;
        else
            x = std::min (x, control.getWidth() - indent - static_cast<int> (control.m_borders.getRight()) -
                                 halfHandle);
        return {x, pressPoint.y};
    }
};

class RangeSliderControl::LowGesture : public Gesture
{
public:
    using Gesture::Gesture;

    float getStartValue() override { return lowAtStart; }
    // The ceiling comes from the high bound at the press: with high at 0.6 and a minimum distance
    // of 0.1, the low handle stops at 0.5.
    float constrain (float v) override { return clampTo (v, 0.0f, highAtStart - control.m_minimumDistance); }
    // Constrains again because valueChanged passes on the stored value as it is.
    void apply (float v) override { control.m_lowAdapter->setNormalisedValue (constrain (v)); }
    juce::Point<int> getMouseUpPosition() override
    {
        return onHandle (lowPixelAtStart, control.getLowHandlePosition());
    }
};

class RangeSliderControl::HighGesture : public Gesture
{
public:
    using Gesture::Gesture;

    float getStartValue() override { return highAtStart; }
    // Mirror of the low handle: with low at 0.2 and a minimum distance of 0.1, the high handle
    // goes no lower than 0.3.
    float constrain (float v) override { return clampTo (v, lowAtStart + control.m_minimumDistance, 1.0f); }
    void apply (float v) override { control.m_highAdapter->setNormalisedValue (constrain (v)); }
    juce::Point<int> getMouseUpPosition() override
    {
        return onHandle (highPixelAtStart, control.getHighHandlePosition());
    }
};

/** Moves the span: the drag value is a virtual position of the span, scaled so that one pixel moves it as far
    as it moves a single handle. Near the ends one handle stops while the other goes on, so pushing the span
    against an end shrinks it towards the minimum distance. */
class RangeSliderControl::CenterGesture : public Gesture
{
public:
    using Gesture::Gesture;

    float getStartValue() override
    {
        const float md = control.m_minimumDistance;
        const float d = highAtStart - lowAtStart;
        // Drag values 0 to 1 cover wanted lows from md / 2 - d to 1 - md / 2, far enough to shrink
        // the span at either end. With low 0.2, high 0.6 and md 0.1, scale is 1.3, offset is -0.35
        // and the drag starts at 0.55 / 1.3, about 0.42. mouseDown reads `scale`, so this has to
        // run before it does.
        scale = 1.0f + d - md;
        offset = md / 2.0f - d;
        return clampTo ((lowAtStart - offset) / scale, 0.0f, 1.0f);
    }

    void apply (float v) override
    {
        const float md = control.m_minimumDistance;
        const int usable = control.getUsableWidth();
        const float wantedLow = v * scale + offset;
        float low = wantedLow;
        float high = wantedLow + (highAtStart - lowAtStart);
        // Without usable pixels there is nothing to snap to, and the divisions below would fail;
        // the unsnapped values are used then.
        if (usable > 0)
        {
            const int halfHandle = control.m_handleSize / 2;
            const int left = static_cast<int> (control.m_borders.getLeft());
            // Snaps the low bound to a whole pixel: a wanted low of 0.2 on 200 usable pixels with
            // md 0.1 is 44.4, so 44 pixels, and the bound becomes about 0.198. Truncating both
            // bounds independently could make the span's drawn width flicker by a pixel during the
            // drag.
            const int lowTarget =
                left + halfHandle + static_cast<int> (wantedLow * (float)usable / (1.0f - md));
            low =
                firstValueReaching (lowTarget, (double)(lowTarget - left - halfHandle) * (1.0 - md) / usable,
                                    [this] (float o) { return control.lowCentreFor (o); });
            // The handles keep the pixel distance they had at the press.
            const int highTarget = control.lowCentreFor (low) + (highPixelAtStart - lowPixelAtStart);
            // The high handle's centre when its value equals md. The estimate below is
            // highCentreFor solved for the value from this base.
            const int highBase = control.m_handleSize + halfHandle + control.m_middleGap + left;
            high = firstValueReaching (highTarget, (double)(highTarget - highBase) * (1.0 - md) / usable + md,
                                       [this] (float h) { return control.highCentreFor (h); });
        }
        // Each bound is clamped on its own, with room left for the minimum distance. In the
        // example of getStartValue, v = 0 wants about -0.35 and 0.05 and writes 0 and 0.1, while v
        // = 1 wants about 0.95 and 1.35 and writes 0.9 and 1.
        control.m_lowAdapter->setNormalisedValue (clampTo (low, 0.0f, 1.0f - md));
        control.m_highAdapter->setNormalisedValue (clampTo (high, md, 1.0f));
    }

    juce::Point<int> getMouseUpPosition() override
    {
        const int hs = control.m_handleSize;
        // The free space between the handles' inner edges. With 20 pixel handles centred at 50 and
        // 150 it is 80, and a press at 100 lies halfway. If the centres end at 70 and 130, the
        // space is 40 and the pointer returns at 70 + 10 + 20 = 100.
        const int gapAtStart = highPixelAtStart - hs - lowPixelAtStart;
        // Handles that touched at the press leave no gap to keep the press's place in.
        const float f =
            gapAtStart != 0 ? (float)(pressPoint.x - (lowPixelAtStart + hs / 2)) / (float)gapAtStart : 0.0f;
        const int lowNow = control.getLowHandlePosition();
        const int highNow = control.getHighHandlePosition();
        return {lowNow + hs / 2 + static_cast<int> ((float)(highNow - hs - lowNow) * f), pressPoint.y};
    }
};

/** A control that lights up with one handle of its range slider and follows that handle's bound. */
class RangeSliderControl::PartControl : public CompositeControl
{
public:
    PartControl (RangeSliderControl& slider, MouseReactivePart part, bool lightOnCentreOver,
                 bool lightOnCentreDown, std::unique_ptr<ControlLayout> layout)
        : CompositeControl (&slider.getCarrier(), nullptr, std::move (layout)), m_slider (&slider),
          m_part (part), m_lightOnCentreOver (lightOnCentreOver), m_lightOnCentreDown (lightOnCentreDown),
          m_adapter (part == MouseReactivePart::Low    ? slider.m_lowAdapter.get()
                     : part == MouseReactivePart::High ? slider.m_highAdapter.get()
                                                       : nullptr)
    {
        // Presses fall through to the slider.
        setMouseStateHandler (nullptr);
        setInterceptsMouseClicks (false, false);
        stateIndexChanged();
        if (m_adapter != nullptr)
            m_adapter->addListener (this);
    }

    // The slider owns the adapter, so the stored pointer is worthless once the slider is gone.
    // Going through this getter gives null in that case.
    ValueAdapter* getValueAdapter() const override { return m_slider != nullptr ? m_adapter : nullptr; }
    int getMouseState() const override { return m_mouseState; }
    int getStateIndex() const override { return m_state; }

    void valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext& context) override
    {
        if (&adapter == getValueAdapter())
            CompositeControl::valueAdapterChanged (adapter, context);
    }

    void stateIndexChanged() override
    {
        auto* slider = m_slider.getComponent();
        const int ms = slider != nullptr ? slider->getMouseState() : mouseStateNone;
        const auto active = slider != nullptr ? slider->m_activePart : MouseReactivePart::None;
        // The part copies the slider's mouse state while its own handle is active. While the span
        // is active, the two flags decide whether hovering or pressing lights this part as well.
        if (active == m_part)
            m_mouseState = ms;
        else if (active == MouseReactivePart::Center)
            m_mouseState = (ms == mouseStateDown && m_lightOnCentreDown)   ? mouseStateDown
                           : (ms == mouseStateOver && m_lightOnCentreOver) ? mouseStateOver
                                                                           : mouseStateNone;
        else
            m_mouseState = mouseStateNone;
        const int state = isDisabledInChain (*this) ? DISABLED : m_mouseState + (isToggled() ? ON : NORMAL);
        if (state == m_state)
            return;
        // Stored before the base call, so that getStateIndex already answers with the new state
        // while the base class reacts.
        m_state = state;
        CompositeControl::stateIndexChanged();
    }

private:
    juce::Component::SafePointer<RangeSliderControl> m_slider;
    MouseReactivePart m_part;
    bool m_lightOnCentreOver;
    bool m_lightOnCentreDown;
    int m_mouseState = mouseStateNone;
    int m_state = -1;
    ValueAdapter* m_adapter;
};

// The base class gets an adapter of its own, whose value is the drag value that the gesture
// interprets. The bounds themselves live in the low and high adapters.
RangeSliderControl::RangeSliderControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> low,
                                        std::unique_ptr<ValueAdapter> high,
                                        std::unique_ptr<ControlLayout> layout)
    : MoveControl (carrier, std::make_unique<ValueAdapter> (0.5f), std::move (layout)),
      m_lowAdapter (std::move (low)), m_highAdapter (std::move (high))
{
    jassert (m_lowAdapter != nullptr && m_highAdapter != nullptr);
    if (m_lowAdapter == nullptr)
        m_lowAdapter = std::make_unique<ValueAdapter> (0.0f);
    if (m_highAdapter == nullptr)
        m_highAdapter = std::make_unique<ValueAdapter> (1.0f);
    // Has to follow the fallback adapters, because the gesture's constructor reads the geometry.
    // From here until destruction m_gesture is never null, which is why the drag methods use it
    // unchecked.
    m_gesture = std::make_unique<Gesture> (*this, juce::Point<int>(), std::vector<ValueAdapter*>());
    setDragDirection (horizontal);
    setWheelEnabled (false);
    m_lowAdapter->addListener (this);
    m_highAdapter->addListener (this);
}

RangeSliderControl::~RangeSliderControl()
{
    // Order matters: the shown tip may be one of the part tips, and the gesture holds raw pointers
    // to the adapters, so both are let go before what they point to.
    m_shownTip = nullptr;
    m_gesture.reset();
    m_highAdapter.reset();
    m_lowAdapter.reset();
    m_highTip.reset();
    m_lowTip.reset();
}

const StyleClass& RangeSliderControl::getStyleClass() const
{
    return mergedStyleClass<RangeSliderControlKeys> (Configurable::getStyleClassId());
}

// The client is made on first use and kept, so later calls only change its text. Until then the
// low handle falls back to the control's own tip.
void RangeSliderControl::setLowPartTip (const juce::String& text)
{
    if (m_lowTip == nullptr)
        m_lowTip = std::make_unique<TipClient> (getUiContext(), *this);
    m_lowTip->setText (text);
}

void RangeSliderControl::setHighPartTip (const juce::String& text)
{
    if (m_highTip == nullptr)
        m_highTip = std::make_unique<TipClient> (getUiContext(), *this);
    m_highTip->setText (text);
}

void RangeSliderControl::setTip (const juce::String& text)
{
    MoveControl::setTip (text);
    // The control shows its tips itself, by the part under the mouse.
    if (auto* client = getTipClient())
        removeMouseListener (client);
}

CompositeControl* RangeSliderControl::createPartControl (const ElementId& id, MouseReactivePart part,
                                                         bool lightOnCentreOver, bool lightOnCentreDown,
                                                         std::unique_ptr<ControlLayout> layout)
{
    auto control = createPartControl (part, lightOnCentreOver, lightOnCentreDown, std::move (layout));
    // Only the overload that adds the part gives it a default style; the other returns the control
    // without setting one.
    control->setStyle (StyleWrapper());
    return &addElement (id, std::move (control));
}

std::unique_ptr<CompositeControl>
RangeSliderControl::createPartControl (MouseReactivePart part, bool lightOnCentreOver, bool lightOnCentreDown,
                                       std::unique_ptr<ControlLayout> layout)
{
    return std::make_unique<PartControl> (*this, part, lightOnCentreOver, lightOnCentreDown,
                                          std::move (layout));
}

RangeSliderGeometry::Input RangeSliderControl::getRangeGeometryInput() const
{
    RangeSliderGeometry::Input input;
    input.width = getWidth();
    input.handleSize = m_handleSize;
    input.minimumMiddle = m_middleGap;
    input.minimumDistance = m_minimumDistance;
    input.borderLeft = m_borders.getLeft();
    input.borderRight = m_borders.getRight();
    input.low = m_lowAdapter->getNormalisedValue();
    input.high = m_highAdapter->getNormalisedValue();
    return input;
}

// Computed afresh on each call from the current width, cached style values and adapters, so a
// position read after a bound was written already reflects it.
RangeSliderGeometry RangeSliderControl::getGeometry() const
{
    return RangeSliderGeometry::compute (getRangeGeometryInput());
}

int RangeSliderControl::getLowHandlePosition() const
{
    return getGeometry().lowCentre;
}

int RangeSliderControl::getHighHandlePosition() const
{
    return getGeometry().highLeft + m_handleSize / 2;
}

float RangeSliderControl::getHighValue() const
{
    return getGeometry().highClamped;
}

// The pixels that the values are spread over. A width of 300 with 20 pixel handles, a middle gap
// of 10 and borders of 5 leaves 240. It can reach zero or less on a narrow control, so check it
// before dividing.
int RangeSliderControl::getUsableWidth() const noexcept
{
    return getWidth() - 2 * m_handleSize - m_middleGap -
           static_cast<int> (m_borders.getLeft() + m_borders.getRight());
}

// Low values run from 0 to 1 - minimum distance across the usable width. With 240 usable pixels,
// 20 pixel handles, a left border of 5 and a minimum distance of 0.5, low 0.25 lies at 5 + 10 +
// 120 = 135.
int RangeSliderControl::lowCentreFor (float low) const noexcept
{
    return static_cast<int> (m_borders.getLeft()) + m_handleSize / 2 +
           static_cast<int> ((float)getUsableWidth() * low / (1.0f - m_minimumDistance));
}

// High values start at the minimum distance, beyond both the low handle's width and the middle
// gap. In the example of lowCentreFor with a gap of 10, high 0.75 lies at 45 + 120 = 165: at the
// minimum distance the centres are one handle and one gap apart.
int RangeSliderControl::highCentreFor (float high) const noexcept
{
    return m_handleSize + m_handleSize / 2 + m_middleGap + static_cast<int> (m_borders.getLeft()) +
           static_cast<int> ((float)getUsableWidth() * (high - m_minimumDistance) /
                             (1.0f - m_minimumDistance));
}

// The areas leave no holes: everything left of the low handle's right edge counts as Low,
// including the track before it, and everything from the high handle's left edge to the control's
// width counts as High.
RangeSliderControl::MouseReactivePart RangeSliderControl::getPartAt (int x) const
{
    const int halfHandle = m_handleSize / 2;
    if (x < getLowHandlePosition() + halfHandle)
        return MouseReactivePart::Low;
    if (x < getHighHandlePosition() - halfHandle)
        return MouseReactivePart::Center;
    if (x < getWidth())
        return MouseReactivePart::High;
    return MouseReactivePart::None;
}

// Answers for the part under the last parameter press, which mouseDown records. The span stands
// for two parameters, so it gives -1, as does a slider without such a press.
int RangeSliderControl::getParameterIndex() const
{
    if (m_parameterPart == MouseReactivePart::Low)
        return getParameterIndexFor (m_lowAdapter.get());
    if (m_parameterPart == MouseReactivePart::High)
        return getParameterIndexFor (m_highAdapter.get());
    return -1;
}

// The adapter list decides which states dragStarted, dragEnded and a reset act on, so it has to
// name exactly the bounds that the gesture's apply writes.
std::unique_ptr<RangeSliderControl::Gesture> RangeSliderControl::createGesture (MouseReactivePart part,
                                                                                juce::Point<int> pressPoint)
{
    switch (part)
    {
    case MouseReactivePart::Low:
        return std::make_unique<LowGesture> (*this, pressPoint,
                                             std::vector<ValueAdapter*>{m_lowAdapter.get()});
    case MouseReactivePart::High:
        return std::make_unique<HighGesture> (*this, pressPoint,
                                              std::vector<ValueAdapter*>{m_highAdapter.get()});
    case MouseReactivePart::Center:
        return std::make_unique<CenterGesture> (
            *this, pressPoint, std::vector<ValueAdapter*>{m_lowAdapter.get(), m_highAdapter.get()});
    case MouseReactivePart::None:
        break;
    }
    return std::make_unique<Gesture> (*this, pressPoint, std::vector<ValueAdapter*>());
}

float RangeSliderControl::constrainValue (float v)
{
    return m_gesture->constrain (v);
}

void RangeSliderControl::valueChanged (float)
{
    m_gesture->apply (getValue());
}

void RangeSliderControl::dragStarted()
{
    // The states' gestures open before the base class starts the drag and close after it has ended
    // it, so whatever the base does in between falls inside them. Adapters without a float state
    // are skipped.
    for (auto* adapter : m_gesture->adapters)
        if (auto* state = adapter->getFloatState())
            state->beginGesture();
    MoveControl::dragStarted();
}

void RangeSliderControl::dragEnded()
{
    MoveControl::dragEnded();
    for (auto* adapter : m_gesture->adapters)
        if (auto* state = adapter->getFloatState())
            state->endGesture();
}

void RangeSliderControl::positionChanged (juce::Point<float>& restorePosition)
{
    // Uses the handle positions as they are now, so the pointer comes back where the handle ended
    // up and not where the mouse travelled.
    restorePosition = localPointToGlobal (m_gesture->getMouseUpPosition()).toFloat();
}

// The passed value is ignored. The gesture outlives its drag, so after a press on the low handle
// only the low bound is reset, and before the first press the adapter list is empty and nothing
// happens.
void RangeSliderControl::setValueFromUser (float)
{
    // A reset puts every bound of the last gesture back to its default, as one gesture.
    for (auto* adapter : m_gesture->adapters)
        if (auto* state = adapter->getFloatState())
            state->beginGesture();
    for (auto* adapter : m_gesture->adapters)
        adapter->setNormalisedValue (adapter->getDefault());
    for (auto* adapter : m_gesture->adapters)
        if (auto* state = adapter->getFloatState())
            state->endGesture();
}

void RangeSliderControl::setDragSensitivities (float drag, float wheel)
{
    // The unscaled values are kept so that each press divides these and not the result of the
    // previous division.
    m_baseDragSensitivity = drag;
    m_baseWheelSensitivity = wheel;
    MoveControl::setDragSensitivities (drag, wheel);
}

void RangeSliderControl::mouseMove (const juce::MouseEvent& e)
{
    MoveControl::mouseMove (e);
    // Only a candidate: it becomes the active part in setStateIndex. The event may come from a
    // child, hence the conversion to this control's coordinates.
    m_hoverPart = getPartAt (e.getEventRelativeTo (this).x);
    updateControlState();
}

void RangeSliderControl::mouseDown (const juce::MouseEvent& e)
{
    const auto position = e.getEventRelativeTo (this).getPosition();
    if (isParameterGesture (e.mods))
    {
        // A parameter press only notes which bound is meant. It returns before a gesture is made,
        // so the bounds stay untouched.
        m_parameterPart = getPartAt (position.x);
        return;
    }
    // Pins the hover part to the part being pressed, so the state change caused by the press
    // cannot switch to another one.
    m_hoverPart = m_activePart;
    m_gesture = createGesture (m_activePart, position);
    // Loads the gesture's own start value before the base class sees the press. The call also sets
    // the span's scale, which the next statement needs.
    storeValue (m_gesture->getStartValue());
    // Calls the base version so that the stored base sensitivities survive. With a scale of 1.3,
    // 0.005 becomes about 0.00385 per pixel, which apply multiplies back to 0.005 of the bound.
    MoveControl::setDragSensitivities (m_baseDragSensitivity / m_gesture->scale,
                                       m_baseWheelSensitivity / m_gesture->scale);
    MoveControl::mouseDown (e);
}

void RangeSliderControl::mouseUp (const juce::MouseEvent& e)
{
    MoveControl::mouseUp (e);
}

void RangeSliderControl::setStateIndex (int newState, int current)
{
    // Compared before the assignment, which would hide the change. Moving from one handle to the
    // other can leave the state index the same, yet lights and tips must follow, so
    // stateIndexChanged is then called directly.
    const bool partChanged = m_activePart != m_hoverPart;
    m_activePart = m_hoverPart;
    if (newState != current)
        MoveControl::setStateIndex (newState, current);
    else if (partChanged)
        stateIndexChanged();
}

void RangeSliderControl::stateIndexChanged()
{
    // Reactions to the state change may delete this control; nothing of it may be touched
    // afterwards without this check.
    juce::Component::SafePointer<RangeSliderControl> self (this);
    MoveControl::stateIndexChanged();
    if (self == nullptr)
        return;
    TipClient* tip = nullptr;
    if (getMouseState() != mouseStateNone)
    {
        if (m_activePart == MouseReactivePart::Low && m_lowTip != nullptr)
            tip = m_lowTip.get();
        else if (m_activePart == MouseReactivePart::High && m_highTip != nullptr)
            tip = m_highTip.get();
        else
            tip = getTipClient();
    }
    showTip (tip);
}

void RangeSliderControl::showTip (TipClient* tip)
{
    // Compares clients, not texts, so moves within one part do not post the tip again.
    if (tip == m_shownTip)
        return;
    if (m_shownTip != nullptr)
        postEmptyTipEvent (*m_shownTip);
    // Remembered even when its text is empty, so that the next change still sees which client was
    // current.
    m_shownTip = tip;
    if (tip != nullptr && tip->getText().isNotEmpty())
        postTipEvent (getUiContext(), tip->getText());
}

void RangeSliderControl::repaintElement()
{
    m_handleSize = getAttribute (RangeSliderControlKeys::HANDLE_SIZE, 0);
    m_middleGap = getAttribute (RangeSliderControlKeys::MINIMUM_MIDDLE_SIZE, 0);
    // A minimum distance of 1 or more leaves no room for the range and divides by zero: at most 0.99.
    const float distance = getAttribute (RangeSliderControlKeys::MINIMUM_DISTANCE, 0.0f);
    // NaN is caught first, because clampTo would turn it into 0.99 and leave the handles almost no
    // travel.
    m_minimumDistance = std::isnan (distance) ? 0.0f : clampTo (distance, 0.0f, 0.99f);
    m_borders = getAttribute (RangeSliderControlKeys::BORDERS, juce::BorderSize<float>());
    repaint();
}
} // namespace wr
