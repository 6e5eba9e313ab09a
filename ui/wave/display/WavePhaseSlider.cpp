/*
 * Places a draggable handle and its line along a track according to the control's value. `layout`
 * turns the size and the border style into the inner area, the track ends and the drag
 * sensitivity; it runs at construction, on a resize and before each repaint requested through
 * `repaintElement`. Handle bounds, hit test, painting and the pointer's return after a drag all go
 * through `lineX`, so they agree on where the handle is.
 */
#include "ui/wave/display/WavePhaseSlider.h"

#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
WavePhaseSlider::WavePhaseSlider (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                                  const StyleWrapper& style)
    : ReactiveControl (carrier, std::move (adapter)), MoveControlBase (carrier, this)
{
    setDragDirection (MouseMovable::horizontal);
    // The style has to be set before `layout`, which reads the borders from it.
    setStyle (style);
    layout();
}

WavePhaseSlider::~WavePhaseSlider() = default;

void WavePhaseSlider::layout()
{
    const auto b = getAttribute (WavePhaseSliderKeys::BORDERS, {});
    m_inner = {b.getLeft(), b.getTop(), (float)getWidth() - (b.getLeft() + b.getRight()),
               (float)getHeight() - (b.getTop() + b.getBottom())};
    // When the borders leave no area, both track ends become 0 and `lineX` gives 0 for finite
    // values, instead of following a track that runs backwards.
    const bool usable = m_inner.getWidth() > 0.0f && m_inner.getHeight() > 0.0f;
    m_trackStart = usable ? m_inner.getX() : 0.0f;
    m_trackEnd = usable ? m_inner.getRight() : 0.0f;
    // A drag across the inner width spans the whole phase; without a width the last sensitivity stays.
    if (m_inner.getWidth() >= 1.0f)
        setDragSensitivities (1.0f / m_inner.getWidth(), 1.0f / m_inner.getWidth());
}

void WavePhaseSlider::resized()
{
    layout();
}

void WavePhaseSlider::repaintElement()
{
    layout();
    ReactiveControl::repaintElement();
}

int WavePhaseSlider::lineX (float value) const
{
    // On a track from 0 to 320 a value of 0 is raised to 1/32 and gives 10, while 0.5 gives 160;
    // the cast drops fractions of a pixel.
    const float v = std::max (value, smallestShownValue);
    return (int)(m_trackStart + (m_trackEnd - m_trackStart) * v);
}

juce::Rectangle<int> WavePhaseSlider::getHandleBounds() const
{
    const int indent = getAttribute (WavePhaseSliderKeys::MARKER_Y_INDENT, 13);
    // The handle lies to the left of the line: for a `lineX` of 160 it starts at 140 and ends with
    // pixel 158, and `paint` draws the line in column 159.
    return {lineX (getValue()) - handleWidth - 1, indent, handleWidth, handleHeight};
}

bool WavePhaseSlider::hitTest (int x, int y)
{
    return getHandleBounds().contains (x, y);
}

void WavePhaseSlider::paint (juce::Graphics& g)
{
    using K = WavePhaseSliderKeys;
    const auto handle = getHandleBounds();
    const int x = handle.getX();
    const float lineLeft = (float)(x + handleWidth);

    g.setColour (getAttribute (K::OVERLAY, {}));
    // The overlay starts in the line's own column, so the line must be painted after it. The width
    // is held at 0 because borders wider than the component would make it negative.
    g.fillRect (juce::Rectangle<float> (lineLeft, m_inner.getY(),
                                        std::max (0.0f, m_inner.getRight() - lineLeft), m_inner.getHeight()));

    const int mouse = getMouseState();
    auto pick = [this, mouse] (const ColourKey& normal, const ColourKey& over, const ColourKey& down) {
        return getAttribute (mouse == mouseStateDown ? down : mouse == mouseStateOver ? over : normal, {});
    };

    g.setColour (pick (K::MARKER_BACK, K::MARKER_BACK_OVER, K::MARKER_BACK_DOWN));
    juce::Path back;
    addRoundedArea (back, handle.toFloat(), getAttribute (K::MARKER_BACK_CORNERS, {}));
    g.fillPath (back);

    g.setColour (pick (K::MARKER, K::MARKER_OVER, K::MARKER_DOWN));
    if (getHeight() >= 1)
        g.fillRect (x + handleWidth, 0, 1, getHeight());
    // The three grip lines keep 3 pixels clear above and below, which leaves them 10 high in a
    // handle of 16.
    if (handleHeight > 6)
        for (const int grip : {5, 8, 11})
            g.fillRect (x + grip, handle.getY() + 3, 1, handleHeight - 6);
}

const StyleClass& WavePhaseSlider::getStyleClass() const
{
    return mergedStyleClass<WavePhaseSliderKeys> (Configurable::getStyleClassId());
}

void WavePhaseSlider::dragStarted()
{
    MoveControlBase::dragStarted();
    // Kept because the value changes during the drag, and `positionChanged` needs to know where
    // the handle began.
    m_dragStartValue = std::max (getValue(), smallestShownValue);
}

void WavePhaseSlider::positionChanged (juce::Point<float>& restorePosition)
{
    // The pointer reappears on the handle where the drag left it, not where the drag began.
    const auto from = localPointToGlobal (juce::Point<int> (lineX (m_dragStartValue), 0));
    const auto to = localPointToGlobal (juce::Point<int> (lineX (getValue()), 0));
    // Adding only the distance the handle travelled keeps the pointer at the same spot on it: a
    // line going from 160 to 200 shifts it by 40 when nothing is scaled. The y stays as given,
    // since the handle only slides sideways.
    restorePosition.x += (float)(to.x - from.x);
}
} // namespace wr
