#pragma once

#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ConfigurableElement.h"
#include "ui/toolkit/svg/SvgSourceCache.h"

namespace wr
{
/** A styled box that shows one SVG picture at its natural size, recoloured with the style's palette and
    aligned inside the box less its borders. Clicks pass through the box and the picture. */
class SvgBox : public ConfigurableElement
{
public:
    SvgBox (const UicCarrier* carrier, const SvgSource& source, const StyleWrapper& style);
    ~SvgBox() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void resized() override;
    /** The picture's size plus the borders, each sum rounded to the nearest integer. */
    std::optional<juce::Point<int>> getDefaultSize() const override;
    /** Applies the palette's pairs in order, places the picture and repaints. */
    void styleChanged() override;
    virtual void updateSvgPosition();

    Svg& getSvg() const noexcept { return *m_svg; }

    inline static const SvgColoursKey PALETTE{getStyleClassId(), "PALETTE", false};
    inline static const JustificationKey JUSTIFICATION{getStyleClassId(), "JUSTIFICATION", true};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};

private:
    Observed<Svg> m_svg = nullptr;
};

/** The picture of `source` in the carrier's UI context (an empty picture without a context). */
std::unique_ptr<Svg> createSvg (const UicCarrier& carrier, const SvgSource& source);
/** The content bounds the picture `createSvg` makes for the source would have, without making it. */
juce::Rectangle<int> getSvgContentBounds (const UicCarrier& carrier, const SvgSource& source);

/** Places an SVG child so that its drawing lands at the aligned position inside `owner` less `borders`. */
void placeSvg (Svg& svg, const juce::Component& owner, const juce::BorderSize<float>& borders,
               juce::Justification justification);
} // namespace wr
