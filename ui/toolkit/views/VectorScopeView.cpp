#include "ui/toolkit/views/VectorScopeView.h"

#include "ui/toolkit/views/VectorScopeViewKeys.h"

namespace wr
{
VectorScopeView::VectorScopeView (const UicCarrier* carrier, VectorScopeGrid& grid, const StyleWrapper& style)
    : ConfigurableElement (carrier), TimerSlave (carrier), m_grid (grid),
      m_picture (juce::Image::ARGB, VectorScopeGrid::width, VectorScopeGrid::height, true)
{
    setStyle (style);
}

const StyleClass& VectorScopeView::getStyleClass() const
{
    return mergedStyleClass<VectorScopeViewKeys> (Configurable::getStyleClassId());
}

namespace
{
    /** A cell at or below this brightness is drawn clear. */
    constexpr auto threshold = 1.0e-6f;
} // namespace

void VectorScopeView::timerCallback()
{
    std::uint64_t look = 0xcbf29ce484222325ull;
    const auto mix = [&look] (std::uint64_t v)
    {
        look ^= v;
        look *= 0x100000001b3ull;
    };
    for (const auto* key : {&VectorScopeViewKeys::TRACE_INITIAL, &VectorScopeViewKeys::TRACE_FADED,
                            &VectorScopeViewKeys::BACKGROUND, &VectorScopeViewKeys::GRID})
        mix (getAttribute (*key, juce::Colour()).getARGB());
    mix (static_cast<std::uint64_t> (getWidth()) << 32 | static_cast<std::uint32_t> (getHeight()));
    bool changed = look != m_shownLook;
    m_shownLook = look;
    // A view of no size shows nothing and leaves the marks for when it has one.
    if (getWidth() > 0 && getHeight() > 0)
        changed = updatePicture() || changed;
    if (changed)
        repaint();
}

bool VectorScopeView::updatePicture()
{
    const auto initial = getAttribute (VectorScopeViewKeys::TRACE_INITIAL, juce::Colour());
    const auto faded = getAttribute (VectorScopeViewKeys::TRACE_FADED, juce::Colour());
    juce::Image::BitmapData pixels (m_picture, juce::Image::BitmapData::writeOnly);
    bool changed = false;
    for (int row = 0; row < VectorScopeGrid::height; ++row)
    {
        const auto gridRow = VectorScopeGrid::height - 1 - row;
        for (int column = 0; column < VectorScopeGrid::width; ++column)
        {
            auto& brightness = m_brightness[static_cast<std::size_t> (row * VectorScopeGrid::width + column)];
            if (const auto mark = m_grid.take (column, gridRow); mark != 0)
                brightness = static_cast<float> (mark) / 255.0f;
            auto& shown = m_shown[static_cast<std::size_t> (row * VectorScopeGrid::width + column)];
            const float next = brightness > threshold ? brightness : 0.0f;
            changed = changed || next != shown;
            shown = next;
            if (next == 0.0f)
            {
                pixels.setPixelColour (column, row, juce::Colours::transparentBlack);
                continue;
            }
            // Fresh marks show in the initial colour and fade towards the band's in colour and alpha alike.
            const auto colour = faded.interpolatedWith (initial, brightness * brightness);
            pixels.setPixelColour (column, row, colour.withAlpha (brightness));
            brightness *= fadePerFrame;
        }
    }
    return changed;
}

juce::Rectangle<float> VectorScopeView::drawingArea (int width, int height) noexcept
{
    constexpr auto m = static_cast<float> (innerMargin);
    const auto w = static_cast<float> (width), h = static_cast<float> (height);
    // Half as high as wide: as high as the margin allows in a view less than twice as wide as high, else as
    // wide as it allows; a view too small for the margin has no area.
    const float fitted = w < 2.0f * h ? h - 2.0f * m : juce::jmin (h - 2.0f * m, (w - 2.0f * m) / 2.0f);
    const float areaHeight = juce::jmax (0.0f, fitted);
    return {w / 2.0f - areaHeight, h / 2.0f - areaHeight / 2.0f, 2.0f * areaHeight, areaHeight};
}

void VectorScopeView::paint (juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    g.setColour (getAttribute (VectorScopeViewKeys::BACKGROUND, juce::Colour()));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.5f);

    const auto area = drawingArea (getWidth(), getHeight());
    if (area.isEmpty())
        return;
    // Three sectors of the half disc whose flat side lies half a pixel above the area's bottom.
    const float quarter = juce::MathConstants<float>::halfPi / 2.0f;
    const float ellipseHeight = juce::jmax (0.0f, 2.0f * area.getHeight() - 1.0f);
    juce::Path outline;
    for (const auto& [from, to] : {std::pair{-2.0f * quarter, -quarter}, std::pair{-quarter, quarter},
                                   std::pair{quarter, 2.0f * quarter}})
        outline.addPieSegment (area.getX(), area.getY(), area.getWidth(), ellipseHeight, from, to, 0.0f);
    g.setColour (getAttribute (VectorScopeViewKeys::GRID, juce::Colour()));
    g.strokePath (outline,
                  juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (m_picture,
                            juce::AffineTransform::scale (area.getWidth() / VectorScopeGrid::width,
                                                          area.getHeight() / VectorScopeGrid::height)
                                .translated (area.getX(), area.getY()));
}
} // namespace wr
