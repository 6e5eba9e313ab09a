/*
 * Sets up the style sheet from a palette and builds the looks shared by icon buttons,
 * notifications and the preset chooser. The constructor takes over the palette and makes all fonts
 * once; after that the style functions only read them and return new lists. Most lists grow from a
 * seven-state colour array in a fixed order, which helpers turn into icon, label or background
 * entries. Elements that should look alike call the same function, so a change there reaches all
 * of them. makePalette picks the palette that such a sheet is built from.
 */
#include "ui/styles/ProductStyles.h"

#include "ui/styles/StateLists.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/fields/ProgressBar.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
namespace
{
    SvgColours single (juce::Colour colour)
    {
        return SvgColours{{0, colour}};
    }

    const auto& svgKeys = SvgElement::COLOURS;
    const auto& labelKeys = LabelElement::COLOURS;

    // Sets only the radius; which corners it applies to comes from the default values of Corners,
    // so changing those defaults changes these styles too.
    Corners allRounded (float radius)
    {
        Corners corners;
        corners.radius = radius;
        return corners;
    }

    /** An icon's colours at rest, under the mouse and pressed; the other states fall back to these. */
    AttributeList svgPointerStates (juce::Colour normal, juce::Colour over, juce::Colour down)
    {
        return StyleListBuilder()
            .set (svgKeys.NORMAL, single (normal))
            .set (svgKeys.OVER, single (over))
            .set (svgKeys.DOWN, single (down))
            .build();
    }
} // namespace

// The initialisers depend on declaration order. BaseStyles is the first base, so it is already
// constructed when LibraryBaseStyles receives a reference to it, though the members of this class
// are not. m_ownedColours is declared before m_colours, so the pointer is read after the palette
// has moved in.
ProductStyles::ProductStyles (std::unique_ptr<Colours> colours)
    : LibraryBaseStyles (static_cast<const BaseStyles&> (*this)), m_ownedColours (std::move (colours)),
      m_colours (m_ownedColours.get())
{
    // The palette must not be null: the style functions dereference it without a check of their
    // own.
    jassert (m_colours != nullptr);
    // One array holds both weights: plain fonts in slots 0 to 9, bold ones in 10 to 19.
    for (int index = 0; index < numFontSizes; ++index)
    {
        m_fonts[static_cast<std::size_t> (index)] = makeFont (index);
        m_fonts[static_cast<std::size_t> (numFontSizes + index)] = makeBoldFont (index);
    }
}

const std::optional<juce::Font>& ProductStyles::font (int sizeIndex, bool bold) const
{
    // An index outside 1 to 9 becomes 0 before the bold offset is added, so the slot stays within
    // the array: size 4 in bold reads slot 14, size 12 in bold reads slot 10. The result refers
    // into the sheet and is valid only as long as the sheet lives.
    const int index = sizeIndex >= 1 && sizeIndex < numFontSizes ? sizeIndex : 0;
    return m_fonts[static_cast<std::size_t> ((bold ? numFontSizes : 0) + index)];
}

ProductStyles::~ProductStyles() = default;

juce::Colour ProductStyles::getMarkerBackColour() const
{
    return m_colours->markerBack;
}

std::array<juce::Colour, 7> ProductStyles::onColourStates (juce::Colour onColour) const
{
    // The position in the array decides the state: 0 to 2 are normal, over and down, 3 to 5 the
    // same while on, 6 disabled. Only the on states use the given colour, each through its own
    // palette transform.
    const auto& c = *m_colours;
    return {c.text,
            c.textOver,
            c.textDown,
            c.onNormalTransform (onColour),
            c.onOverTransform (onColour),
            c.onDownTransform (onColour),
            c.textDisabled};
}

std::array<juce::Colour, 7> ProductStyles::dimStates() const
{
    // The three on states share one colour.
    const auto& c = *m_colours;
    return {c.dimText,       c.dimTextOver,   c.dimTextDown,    c.dimTextOnOver,
            c.dimTextOnOver, c.dimTextOnOver, c.dimTextDisabled};
}

AttributeList ProductStyles::svgStatesWithOnColour (const juce::Colour& onColour) const
{
    return svgStateColours (onColourStates (onColour));
}

AttributeList ProductStyles::labelStatesWithOnColour (const juce::Colour& onColour) const
{
    return labelStateColours (onColourStates (onColour));
}

AttributeList ProductStyles::svgStates() const
{
    const auto& c = *m_colours;
    // On looks like off here, so these icons cannot show a switched state; svgStatesWithOnColour
    // is the set for those that must.
    return StyleListBuilder()
        .set (svgKeys.NORMAL, single (c.text))
        .set (svgKeys.OVER, single (c.textOver))
        .set (svgKeys.DOWN, single (c.textDown))
        .same (svgKeys.ON, svgKeys.NORMAL)
        .same (svgKeys.ON_OVER, svgKeys.OVER)
        .same (svgKeys.ON_DOWN, svgKeys.DOWN)
        .set (svgKeys.DISABLED, single (c.textDisabled))
        .build();
}

// The disabled back equals the resting one, so on an icon button only the icon, coloured by
// svgStates, shows that it is disabled.
AttributeList ProductStyles::buttonBackgroundStates() const
{
    const auto& c = *m_colours;
    using B = BackgroundElement;
    // Pressed darkens: DOWN is the dark button's pressed colour, not the lighter `buttonBackDown`.
    return StyleListBuilder()
        .set (B::NORMAL, c.buttonBack)
        .set (B::OVER, c.buttonBackOver)
        .set (B::DOWN, c.darkButtonDown)
        .same (B::ON, B::NORMAL)
        .same (B::ON_OVER, B::OVER)
        .same (B::ON_DOWN, B::DOWN)
        .same (B::DISABLED, B::NORMAL)
        .build();
}

AttributeList ProductStyles::toggleBackgroundStates() const
{
    const auto& c = *m_colours;
    return backgroundStateColours ({c.toggleBack, c.toggleBackOver, c.toggleBackDown, c.toggleBack,
                                    c.toggleBackOver, c.toggleBackDown, c.toggleBackDisabled});
}

AttributeList ProductStyles::iconButtonSvgStyle() const
{
    return svgStates();
}

AttributeList ProductStyles::iconButtonBackStyle() const
{
    // The builder converts to a list on return, which is why there is no build() call.
    return StyleListBuilder (buttonBackgroundStates()).set (BackgroundElement::CORNERS, allRounded (3.0f));
}

AttributeList ProductStyles::plainSvgStyle() const
{
    return svgPointerStates (m_colours->text, m_colours->textOver, m_colours->textDown);
}

// The toggle set has a NORMAL entry of its own, so the merge has to follow the transparent one for
// the toggle colour to show at rest.
AttributeList ProductStyles::notificationBackStyle() const
{
    // The toolkit's notification back (rounded, transparent) in the toggle colours.
    return StyleListBuilder()
        .set (BackgroundElement::CORNERS, allRounded (3.0f))
        .set (BackgroundElement::NORMAL, juce::Colour (0x00000000u))
        .merge (toggleBackgroundStates())
        .build();
}

AttributeList ProductStyles::notificationLabelStyle() const
{
    // The toolkit's notification label (soft white) in the accent text colours.
    const auto& c = *m_colours;
    // Border sizes run top, left, bottom, right: 1 above and below, 5 at the sides.
    return StyleListBuilder()
        .set (LabelElement::FONT, font (2))
        .set (LabelElement::BORDERS, juce::BorderSize<float> (1.0f, 5.0f, 1.0f, 5.0f))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .set (labelKeys.NORMAL, c.accentText)
        .set (labelKeys.OVER, c.accentTextOver)
        .set (labelKeys.DOWN, c.accentTextDown)
        .build();
}

AttributeList ProductStyles::notificationIconStyle() const
{
    return svgPointerStates (m_colours->accentText, m_colours->accentTextOver, m_colours->accentTextDown);
}

AttributeList ProductStyles::syncButtonBackStyle() const
{
    return iconButtonBackStyle();
}

AttributeList ProductStyles::syncButtonSvgStyle() const
{
    return svgStates();
}

AttributeList ProductStyles::presetChooserBoxStyle() const
{
    return StyleListBuilder().set (Box::BACK, juce::Colour (0x00ffffffu));
}

AttributeList ProductStyles::presetChooserButtonBackStyle() const
{
    const auto& c = *m_colours;
    // The on colours repeat the off ones. The chooser's arrows use this list as well, so both
    // parts change colour alike.
    return backgroundStateColours ({c.listBack, c.listBackOver, c.listBackDown, c.listBack, c.listBackOver,
                                    c.listBackDown, c.listBackDisabled});
}

AttributeList ProductStyles::presetChooserLabelStyle() const
{
    // White is only the input for the on states; the palette's transforms decide what is finally
    // shown.
    return StyleListBuilder (labelStatesWithOnColour (juce::Colour (0xffffffffu)))
        .set (LabelElement::FONT, font (2))
        .set (LabelElement::BORDERS, juce::BorderSize<float> (0.0f, 3.0f, 0.0f, 3.0f))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .build();
}

AttributeList ProductStyles::presetChooserArrowBackStyle() const
{
    return presetChooserButtonBackStyle();
}

AttributeList ProductStyles::presetChooserArrowSvgStyle() const
{
    return svgStatesWithOnColour (juce::Colour (0xffffffffu));
}

AttributeList ProductStyles::presetChooserFavouriteSvgStyle() const
{
    const auto& c = *m_colours;
    return svgStateColours (
        {c.iconNormal, c.iconOver, c.iconDown, c.iconOn, c.iconOnOver, c.iconOnDown, c.iconDisabled});
}

AttributeList ProductStyles::resetButtonBackStyle() const
{
    const auto& c = *m_colours;
    // Nothing is drawn at rest; the alert colour appears only under the pointer or while pressed.
    return StyleListBuilder()
        .set (BackgroundElement::CORNERS, allRounded (2.0f))
        .set (BackgroundElement::NORMAL, juce::Colour (0x00000000u))
        .set (BackgroundElement::OVER, c.alertOver)
        .set (BackgroundElement::DOWN, c.alertDown)
        .build();
}

AttributeList ProductStyles::resetButtonSvgStyle() const
{
    return svgStatesWithOnColour (juce::Colour (0xffffffffu));
}

std::unique_ptr<Colours> makePalette (const juce::String& colourMode)
{
    // The comparison is case-sensitive, so "HighContrast" gives the default palette. The empty tag
    // object selects the Colours constructor, and a further scheme needs its own branch here.
    if (colourMode == "highContrast")
        return std::make_unique<Colours> (Colours::HighContrast{});
    return std::make_unique<Colours> (Colours::Default{});
}
} // namespace wr
