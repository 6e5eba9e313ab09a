#include "ui/styles/ProductStyles.h"

#include "ui/styles/StateLists.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/keys/FrameAndLibraryStyleKeys.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/FrameElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/PngBackgroundElement.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"
#include "ui/styles/StyleEntryBuilders.h"

namespace wr
{
namespace
{
    const auto& libraryLabelKeys = LabelElement::COLOURS;
    /** The library's own greys, the same in both colour schemes. */
    const juce::Colour libraryGrey (0xff898989u);
    const juce::Colour libraryDarkGrey (0xff555555u);
    const juce::Colour white (0xffffffffu);

    Corners allRounded (float radius)
    {
        Corners corners;
        corners.radius = radius;
        return corners;
    }
} // namespace

AttributeList ProductStyles::presetLineBackStyle() const
{
    const auto& c = *m_colours;
    return backgroundStateColours ({c.listBack, c.listBackOver, c.listBackDown, c.listBackDown,
                                    c.listBackDown, c.listBackDown, c.listBackDisabled});
}

AttributeList ProductStyles::presetLineLikeStyle() const
{
    return presetChooserFavouriteSvgStyle();
}

AttributeList ProductStyles::presetLineMenuStyle() const
{
    return plainSvgStyle();
}

AttributeList ProductStyles::presetLineNameStyle() const
{
    return StyleListBuilder (labelStatesWithOnColour (white))
        .set (LabelElement::FONT, font (2))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .build();
}

AttributeList ProductStyles::presetLineTagsStyle() const
{
    return StyleListBuilder()
        .set (WarpelTagsKeys::INACTIVE, m_colours->text.withAlpha (static_cast<juce::uint8> (0x12)))
        .set (WarpelTagsKeys::ACTIVE_ALPHA, 1.0f)
        .build();
}

AttributeList ProductStyles::presetTableStyle() const
{
    return StyleListBuilder().set (PresetTableViewKeys::THUMB, libraryDarkGrey).build();
}

AttributeList ProductStyles::presetTableEndStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (1))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centred))
        .set (libraryLabelKeys.NORMAL, libraryGrey)
        .build();
}

AttributeList ProductStyles::presetSearchStyle() const
{
    return StyleListBuilder()
        .set (Box::BACK, m_colours->listBack)
        .set (PresetSearchControlKeys::FRAME, libraryDarkGrey)
        .set (PresetSearchControlKeys::FRAME_THICKNESS, 1.0f)
        .build();
}

AttributeList ProductStyles::browserTitleStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (4, true))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .set (libraryLabelKeys.NORMAL, white)
        .build();
}

AttributeList ProductStyles::likedFilterButtonStyle() const
{
    return presetChooserFavouriteSvgStyle();
}

AttributeList ProductStyles::headerTitleStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (3, true))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .set (libraryLabelKeys.NORMAL, white)
        .build();
}

AttributeList ProductStyles::headerCountStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (2))
        .set (LabelElement::BORDERS, juce::BorderSize<float> (0.0f, 8.0f, 0.0f, 0.0f))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .set (libraryLabelKeys.NORMAL, libraryGrey)
        .build();
}

AttributeList ProductStyles::closeButtonBackStyle() const
{
    return iconButtonBackStyle();
}

AttributeList ProductStyles::closeButtonIconStyle() const
{
    return svgStates();
}

AttributeList ProductStyles::packArrowStyle() const
{
    return AttributeList{makeSvgColourAttribute (SvgBox::PALETTE, m_colours->listBack)};
}

AttributeList ProductStyles::packPictureStyle() const
{
    return StyleListBuilder()
        .set (PngBackgroundElement::OPACITY, 1.0f)
        .set (PngBackgroundElement::CORNERS, allRounded (3.0f))
        .build();
}

AttributeList ProductStyles::packButtonFrameStyle() const
{
    const auto clear = juce::Colour (0x00000000u);
    return StyleListBuilder (
               stateColours (FrameElement::COLOURS, {clear, libraryGrey, white, white, white, white, clear}))
        .set (FrameElement::CORNERS, allRounded (3.0f))
        .set (FrameElement::THICKNESS, 2.0f)
        .build();
}

AttributeList ProductStyles::packButtonBackStyle() const
{
    return StyleListBuilder (presetChooserButtonBackStyle())
        .set (BackgroundElement::CORNERS, allRounded (3.0f));
}

AttributeList ProductStyles::packButtonLabelStyle() const
{
    return StyleListBuilder (labelStatesWithOnColour (white))
        .set (LabelElement::FONT, font (1))
        .set (LabelElement::BORDERS, juce::BorderSize<float> (0.0f, 8.0f, 0.0f, 8.0f))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centred))
        .build();
}

AttributeList ProductStyles::largePackButtonLabelStyle() const
{
    return StyleListBuilder (labelStatesWithOnColour (white))
        .set (LabelElement::FONT, font (2, true))
        .set (LabelElement::BORDERS, juce::BorderSize<float> (0.0f, 12.0f, 0.0f, 12.0f))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .build();
}

AttributeList ProductStyles::packCategoryLabelStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (1, true))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .set (libraryLabelKeys.NORMAL, libraryGrey)
        .build();
}

AttributeList ProductStyles::warpelFilterTagsStyle() const
{
    const auto ring = m_colours->text;
    return StyleListBuilder()
        .set (SelectableWarpelTagsKeys::NORMAL, 0.5f)
        .set (SelectableWarpelTagsKeys::OVER, 0.7f)
        .set (SelectableWarpelTagsKeys::DOWN, 0.7f)
        .set (SelectableWarpelTagsKeys::ON, 1.0f)
        .set (SelectableWarpelTagsKeys::ON_OVER, 1.0f)
        .set (SelectableWarpelTagsKeys::ON_DOWN, 1.0f)
        .set (SelectableWarpelTagsKeys::DENIED_BACK, m_colours->background)
        .set (SelectableWarpelTagsKeys::DENIED_ON, ring)
        .set (SelectableWarpelTagsKeys::DENIED_ON_OVER, ring)
        .set (SelectableWarpelTagsKeys::DENIED_ON_DOWN, ring)
        .set (SelectableWarpelTagsKeys::RING_OVER, ring.withAlpha (static_cast<juce::uint8> (0x66)))
        .set (SelectableWarpelTagsKeys::RING_ON, ring)
        .build();
}

AttributeList ProductStyles::warpelFilterCaptionStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (0))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .set (libraryLabelKeys.NORMAL, libraryGrey)
        .build();
}

AttributeList ProductStyles::warpelFilterResetBackStyle() const
{
    return resetButtonBackStyle();
}

AttributeList ProductStyles::warpelFilterResetIconStyle() const
{
    return resetButtonSvgStyle();
}
} // namespace wr
