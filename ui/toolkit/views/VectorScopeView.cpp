#include "ui/toolkit/views/VectorScopeView.h"

namespace wr
{
VectorScopeView::VectorScopeView (const UicCarrier* carrier, VectorScopeGrid& grid, const StyleWrapper& style)
    : ConfigurableElement (carrier), TimerSlave (carrier), m_grid (grid),
      m_picture (juce::Image::ARGB, VectorScopeGrid::width, VectorScopeGrid::height, true)
{
    setStyle (style);
}

void VectorScopeView::updatePicture()
{
    constexpr auto threshold = 1.0e-6f;
    juce::Image::BitmapData pixels (m_picture, juce::Image::BitmapData::writeOnly);
    for (int row = 0; row < VectorScopeGrid::height; ++row)
    {
        const auto gridRow = VectorScopeGrid::height - 1 - row;
        for (int column = 0; column < VectorScopeGrid::width; ++column)
        {
            auto& brightness = m_brightness[static_cast<std::size_t> (row * VectorScopeGrid::width + column)];
            if (const auto mark = m_grid.take (column, gridRow); mark != 0)
                brightness = static_cast<float> (mark) / 255.0f;
            const auto alpha = brightness > threshold ? brightness * brightness : 0.0f;
            pixels.setPixelColour (column, row, juce::Colours::white.withAlpha (alpha));
            brightness *= fadePerFrame;
        }
    }
}

void VectorScopeView::paint (juce::Graphics& g)
{
    updatePicture();
    const auto inner = getLocalBounds().reduced (innerMargin).toFloat();
    if (inner.isEmpty())
        return;

    // The half-disc of the stereo field: centre at the bottom middle, level upwards.
    juce::Path guide;
    guide.addCentredArc (inner.getCentreX(), inner.getBottom(), inner.getWidth() / 2.0f, inner.getHeight(),
                         0.0f, -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, true);
    g.setColour (juce::Colours::white.withAlpha (0.15f));
    g.strokePath (guide, juce::PathStrokeType (1.0f));
    g.drawImage (m_picture, inner, juce::RectanglePlacement::stretchToFit);
}
} // namespace wr
