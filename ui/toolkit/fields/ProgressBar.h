#pragma once

#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/elements/ConfigurableElement.h"

namespace wr
{
/** Fills the share `progress` of its width, from the left, in its "COLOUR" (nothing visible without one).
   Takes no clicks. */
class ProgressBar : public ConfigurableElement
{
public:
    ProgressBar (const UicCarrier* carrier, const StyleWrapper& style);

    static StyleClass& getStyleClassId() { return ProgressBarKeys::getStyleClassId(); }
    const StyleClass& getStyleClass() const override;

    /** The filled share (0 to 1); repaints. */
    void setProgress (float progress);
    float getProgress() const noexcept { return m_progress; }

    void paint (juce::Graphics& g) override;
    void styleChanged() override { repaint(); }

private:
    float m_progress = 0.0f;
};
} // namespace wr
