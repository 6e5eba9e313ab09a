/*
 * Checks the styles of scope channel buttons, the master slider and the frame around a module. The
 * tests build a sheet from a named palette, ask it for attribute lists and compare single keys
 * with fixed ARGB values or with the sheet's own palette. Where a key has to be absent, contains()
 * is asked, since get() would just return its fallback.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"

#include <gtest/gtest.h>

namespace wr::test
{
TEST (PanelFrameStyles, ChannelButtonsRoundTheOuterCornersOfTheirRow)
{
    const ProductStyles styles (makePalette ("default"));
    struct Case
    {
        int target;
        bool topLeft, topRight, bottomRight, bottomLeft;
    };
    // Targets 0 to 3 round the two corners of one side: top, right, bottom, left. Target 4 rounds
    // none, while 5 and -1 round all four. For example, target 1 expects top right and bottom
    // right with a radius of 3.
    for (auto c : {Case{0, true, true, false, false}, Case{1, false, true, true, false},
                   Case{2, false, false, true, true}, Case{3, true, false, false, true},
                   Case{4, false, false, false, false}, Case{5, true, true, true, true},
                   Case{-1, true, true, true, true}})
    {
        const auto list = styles.scopeChannelBackStyle (static_cast<Corners::Target> (c.target));
        EXPECT_EQ (list.get (BackgroundElement::CORNERS, {}),
                   (Corners{3.0f, c.topLeft, c.topRight, c.bottomRight, c.bottomLeft}))
            << c.target;
        EXPECT_FALSE (list.contains (BackgroundElement::ON_OVER.getIdentifier())) << c.target;
        EXPECT_FALSE (list.contains (BackgroundElement::ON_DOWN.getIdentifier())) << c.target;
    }
    const auto label = styles.scopeChannelLabelStyle (WarpelId::Time, Defs::Band::Low);
    EXPECT_EQ (label.get (LabelElement::COLOURS.ON, {}).getARGB(), 0xff4ea322u);
    EXPECT_FALSE (label.contains (LabelElement::COLOURS.ON_OVER.getIdentifier()));
    EXPECT_EQ (label.get (LabelElement::COLOURS.DISABLED, {}).getARGB(), 0xff38383bu);
}

TEST (PanelFrameStyles, FrameAndMasterSlotInBothSchemes)
{
    struct Scheme
    {
        const char* mode;
        juce::uint32 inactiveSlot, inactiveOverlay, bypassOverlay;
    };
    // Both overlays have alpha 0xb2, about 70%, in either scheme; only their grey differs.
    for (auto s : {Scheme{"default", 0xff2d2d30u, 0xb22e2e32u, 0xb238383bu},
                   Scheme{"highContrast", 0xff353538u, 0xb2313136u, 0xb2444447u}})
    {
        SCOPED_TRACE (s.mode);
        const ProductStyles styles (makePalette (s.mode));
        EXPECT_EQ (styles.masterSliderSlotStyle (false).get (BackgroundElement::NORMAL, {}).getARGB(),
                   s.inactiveSlot);
        // The active slot is opaque black in both schemes, so it needs no column in the table.
        EXPECT_EQ (styles.masterSliderSlotStyle (true).get (BackgroundElement::NORMAL, {}).getARGB(),
                   0xff000000u);
        const auto frame = styles.warpelUiStyle();
        // The red fallback is opaque, so a missing BACK key fails here. An empty fallback is
        // itself transparent and would hide the gap.
        EXPECT_EQ (frame.get (Box::BACK, juce::Colours::red).getAlpha(), 0);
        EXPECT_EQ (frame.get (WarpelUiKeys::INACTIVE_OVERLAY, {}).getARGB(), s.inactiveOverlay);
        EXPECT_EQ (frame.get (WarpelUiKeys::BYPASS_OVERLAY, {}).getARGB(), s.bypassOverlay);
        const auto back = styles.masterSliderBackStyle();
        EXPECT_EQ (back.get (BackgroundElement::NORMAL, {}), styles.getColours().buttonBack);
        EXPECT_EQ (back.get (BackgroundElement::ON_DOWN, {}), styles.getColours().darkButtonDown);
    }
}
} // namespace wr::test
