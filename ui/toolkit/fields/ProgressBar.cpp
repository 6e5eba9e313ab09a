#include "ui/toolkit/fields/ProgressBar.h"

namespace wr
{
ProgressBar::ProgressBar (const UicCarrier* carrier, const StyleWrapper& style)
    : ConfigurableElement (carrier)
{
    setInterceptsMouseClicks (false, false);
    setStyle (style);
}

const StyleClass& ProgressBar::getStyleClass() const
{
    return mergedStyleClass<ProgressBar> (Configurable::getStyleClassId());
}

void ProgressBar::setProgress (float progress)
{
    m_progress = progress;
    repaint();
}

void ProgressBar::paint (juce::Graphics& g)
{
    // A NaN or an out-of-range share fills nothing or the whole bar, never beyond it.
    const float share = std::isnan (m_progress) ? 0.0f : juce::jlimit (0.0f, 1.0f, m_progress);
    g.setColour (getAttribute (ProgressBarKeys::COLOUR, juce::Colours::transparentBlack));
    g.fillRect (0, 0, (int)(share * (float)getWidth()), getHeight());
}
} // namespace wr
