/*
 * Draws and lays out the parts of a band-split strip: the bands, the crossover handles and the
 * filter shape of the selected band. Each part works from its own bounds plus what its owner sets
 * through setSelected, setSibling and setRuns. A handle's layout records where the knob begins;
 * hitTest combines that with getActiveArea, which paint also fills on hover, so the lit region is
 * the one that takes the mouse above the knob. Bands and handles compare their position with the
 * parent's size, so they must be direct children of the strip.
 */
#include "ui/visualisers/BandsplitElements.h"

#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"

namespace wr
{
//==============================================================================
BandsplitBand::BandsplitBand (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                              const juce::String& name)
    : ReactiveControl (carrier, std::move (adapter)), m_name (name)
{
}

const StyleClass& BandsplitBand::getStyleClass() const
{
    return mergedStyleClass<BandsplitBandKeys> (ReactiveControl::getStyleClass());
}

void BandsplitBand::setSelected (bool selected)
{
    m_selected = selected;
    repaint();
}

void BandsplitBand::resized()
{
    auto* parent = getParentComponent();
    // Without a parent the corner flags keep their last values.
    if (parent == nullptr)
        return;
    // The rectangle's right edge is exclusive. In a strip 400 wide it spans x from 3 to 396, so a
    // band from 0 to 100 rounds only its left corner and one from 100 to 400 only its right.
    const juce::Rectangle<int> inner (3, 0, juce::jmax (parent->getWidth() - 6, 0),
                                      juce::jmax (parent->getHeight(), 0));
    m_roundTopLeft = !inner.contains (getX(), getY());
    m_roundTopRight = !inner.contains (getRight(), getY());
}

void BandsplitBand::paint (juce::Graphics& g)
{
    using K = BandsplitBandKeys;
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    g.setColour (getAttribute (m_selected ? K::UNDERLINE_ACTIVE : K::UNDERLINE, juce::Colour()));
    g.fillRect (juce::Rectangle<float> (0.0f, h - 9.0f, w, 4.0f));

    g.setColour (getAttribute (m_selected ? K::TEXT_ACTIVE : K::TEXT, juce::Colour()));
    const auto font = getAttribute (K::FONT, std::optional<juce::Font>());
    g.setFont (font.value_or (juce::Font()));
    g.drawText (
        m_name,
        juce::Rectangle<float> (static_cast<float> (getAttribute (K::INDENT, 0)), 10.0f, 100.0f, 14.0f),
        juce::Justification::topLeft, false);

    if (getMouseState() != mouseStateNone)
    {
        // Painted last, over the name and the underline, and ending at h - 5, which is the
        // underline's lower edge.
        juce::Path highlight;
        highlight.addRoundedRectangle (0.0f, 0.0f, w, h - 5.0f, 3.0f, 3.0f, m_roundTopLeft, m_roundTopRight,
                                       false, false);
        g.setColour (getAttribute (K::HOVER, juce::Colour()));
        g.fillPath (highlight);
    }
}

//==============================================================================
BandsplitHandle::BandsplitHandle (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                                  const StyleWrapper& style)
    : CompositeControl (carrier, std::move (adapter),
                        std::make_unique<LambdaControlLayout> (
                            [this] (LambdaControlLayout& layout)
                            {
                                // The knob sits at the bottom, centred.
                                const auto b = layout.getControlBounds();
                                const auto knob = layout.getPartPreferredSizeOr ("FRONT", {0, 0});
                                // hitTest reads this value. It is 0 until the layout first runs,
                                // and until then the whole handle takes the mouse. Bounds 80 high
                                // from y 0 with a knob 9 high give 71.
                                m_knobTop = b.getY() + b.getHeight() - knob.y;
                                layout.setPartBounds ("FRONT", {b.getX() + (b.getWidth() - knob.x) / 2,
                                                                m_knobTop, knob.x, knob.y});
                            }))
{
    setStyle (style);
    SvgStates knob;
    knob.fill (embeddedSvgSource ("slider_handle_8.8a.svg"));
    addElement ("FRONT", std::make_unique<SvgElement> (carrier, knob, StyleWrapper()));
}

// Works out how much to cut from the left and right of the handle. Towards the strip's end the cut
// is whatever is missing to 12 pixels; towards the sibling each handle gives up half of what is
// missing to the gap, so both have to do the same sum on the same positions.
juce::Rectangle<int> BandsplitHandle::getActiveArea() const
{
    const int x = getX(), w = getWidth(), h = getHeight(), half = w / 2;
    const int parentWidth = getParentComponent() != nullptr ? getParentComponent()->getWidth() : 0;
    // Without a sibling only the strip's ends limit the area.
    const bool leftOfSibling = m_sibling == nullptr ? x + w / 2 < parentWidth / 2 : x < m_sibling->getX();
    int left = 0, right = 0;
    if (leftOfSibling)
    {
        const int m = juce::jmax (12 - x, 0);
        // The cut stays short of the handle's middle: with width 20, x = 4 cuts 8, while x = -10
        // asks for 22 and gets 9.
        left = m < half ? m : half - 1;
        // With width 20, this handle at 100 and the sibling at 124, the shortfall is 120 - 124 +
        // 12 = 8. This area loses 4 and ends at 116; the sibling's loses 4 and starts at 128.
        right = m_sibling != nullptr ? juce::jmax (x + w - m_sibling->getX() + 12, 0) / 2 : 0;
    }
    else
    {
        left = m_sibling != nullptr ? juce::jmax (m_sibling->getRight() - x + 12, 0) / 2 : 0;
        const int r = juce::jmax (x + w - parentWidth + 12, 0);
        right = r < half ? r : half - 1;
    }
    // A handle under 2 pixels wide has a half of 0, so the capped cut becomes -1; the clamps here
    // and on the right cut bring it back to 0.
    left = juce::jmax (left, 0);
    return {left, 0, juce::jmax (juce::jmax (w - left, 0) - juce::jmax (right, 0), 0), h < 10 ? 0 : h - 9};
}

// From the knob's top downwards the full width of the handle counts, not just the knob's own
// width.
bool BandsplitHandle::hitTest (int x, int y)
{
    return y >= m_knobTop || getActiveArea().contains (x, y);
}

void BandsplitHandle::paint (juce::Graphics& g)
{
    if (getMouseState() == mouseStateOver)
    {
        g.setColour (getAttribute (FILL_OVER, juce::Colour()));
        g.fillRect (getActiveArea());
    }
    static const StateKeys<AttributeType::Colour> outlineKeys{
        &OUTLINE, &OUTLINE_OVER, &OUTLINE_DOWN, &OUTLINE, &OUTLINE_OVER, &OUTLINE_DOWN, &OUTLINE};
    g.setColour (getStateAttribute (getStateIndex(), juce::Colour(), outlineKeys));
    // Rounding down puts the 2 pixel line on a whole coordinate, where it covers two full columns:
    // width 25 gives 12, so columns 11 and 12.
    const auto cx = std::floor (static_cast<float> (getWidth()) * 0.5f);
    const float dashes[]{4.0f, 5.0f};
    g.drawDashedLine (juce::Line<float> (cx, 1.0f, cx, static_cast<float> (getHeight()) - 4.0f), dashes, 2,
                      2.0f);
}

//==============================================================================
BandsplitSlope::BandsplitSlope (const UicCarrier* carrier, const StyleWrapper& style)
    : ConfigurableElement (carrier)
{
    // Mouse events pass through to whatever lies beneath the shape.
    setInterceptsMouseClicks (false, false);
    setStyle (style);
}

const StyleClass& BandsplitSlope::getStyleClass() const
{
    return mergedStyleClass<BandsplitSlopeKeys> (Configurable::getStyleClassId());
}

void BandsplitSlope::setRuns (int left, int right)
{
    m_leftRun = left;
    m_rightRun = right;
    repaint();
}

juce::Path BandsplitSlope::createShape (float w, float h) const
{
    const auto left = static_cast<float> (m_leftRun), right = static_cast<float> (m_rightRun);
    // u is the height of one decibel and c the depth of 6 dB, where a knee starts. At height 72
    // with a left run of 68, t is 6: the edge climbs from (0, 72) to (62, 6) and the knee ends at
    // (74, 0).
    const float u = h / 72.0f, c = 6.0f * u, x2 = w - right;
    // How far the knee reaches to either side of a crossover; a slope too low for a knee has none.
    const float kneeScale = h > 4.0f ? u * 6.0f / (h - 4.0f) : 0.0f;
    juce::Path shape;
    shape.startNewSubPath (0.0f, h);
    if (m_leftRun == 0)
    {
        shape.lineTo (0.0f, 0.0f);
    }
    else
    {
        const float t = left * kneeScale;
        shape.lineTo (left - t, c);
        shape.quadraticTo (left, 0.0f, left + t, 0.0f);
    }
    if (m_rightRun == 0)
    {
        shape.lineTo (x2, 0.0f);
        shape.lineTo (x2, h);
    }
    else
    {
        const float t = right * kneeScale;
        shape.lineTo (x2 - t, 0.0f);
        shape.quadraticTo (x2, 0.0f, x2 + t, c);
        shape.lineTo (x2 + right, h);
    }
    shape.closeSubPath();
    return shape;
}

void BandsplitSlope::paint (juce::Graphics& g)
{
    g.setColour (getAttribute (BandsplitSlopeKeys::SLOPE, juce::Colour()));
    g.fillPath (createShape (static_cast<float> (getWidth()), static_cast<float> (getHeight())));
}
} // namespace wr
