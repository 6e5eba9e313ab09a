#pragma once

#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/core/Observed.h"

namespace wr
{
/** One frequency band of the band-split editor: its name, its underline (in the band's colour while it is
    the selected band) and, while the mouse is over or pressing it, a highlight whose top corners are rounded
    only where the band reaches an end of the strip. */
class BandsplitBand : public ReactiveControl
{
public:
    BandsplitBand (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                   const juce::String& name);

    void setSelected (bool selected);
    bool isSelected() const noexcept { return m_selected; }
    bool roundsTopLeft() const noexcept { return m_roundTopLeft; }
    bool roundsTopRight() const noexcept { return m_roundTopRight; }

    const StyleClass& getStyleClass() const override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override { resized(); }

private:
    bool m_roundTopLeft = false, m_roundTopRight = false;
    juce::String m_name;
    bool m_selected = false;
};

/** The grip of one crossover: a dashed line with a knob ("FRONT") at the bottom. Above the knob it takes the
    mouse only in its active area, which keeps 12 pixels from the strip's ends and, when the other handle is
    near, leaves a 12 pixel gap between the two. */
class BandsplitHandle : public CompositeControl
{
public:
    BandsplitHandle (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                     const StyleWrapper& style);

    /** The other handle of the same editor (not owned); without one only the strip's ends limit the area. */
    void setSibling (const BandsplitHandle* sibling) noexcept { m_sibling = sibling; }
    /** The region above the knob that takes the mouse, in the handle's coordinates. */
    juce::Rectangle<int> getActiveArea() const;
    int getKnobTop() const noexcept { return m_knobTop; }

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;

private:
    int m_knobTop = 0;
    Observed<const BandsplitHandle> m_sibling = nullptr;
};

/** The passband of the selected band: flat at the top over the band, falling to the bottom (72 dB down)
    across the slope runs on either side, with rounded knees between -6 dB and 0 dB at the crossovers. */
class BandsplitSlope : public ConfigurableElement
{
public:
    explicit BandsplitSlope (const UicCarrier* carrier, const StyleWrapper& style);

    void setRuns (int left, int right);
    int getLeftRun() const noexcept { return m_leftRun; }
    int getRightRun() const noexcept { return m_rightRun; }
    /** The shape for a slope of `width` x `height`. */
    juce::Path createShape (float width, float height) const;

    const StyleClass& getStyleClass() const override;
    void paint (juce::Graphics& g) override;

private:
    int m_leftRun = 0, m_rightRun = 0;
};
} // namespace wr
