/*
 * Reads single attributes back from the LFO panel's style lists, built on the default palette.
 * Expected colours come from the same palette and its transforms where a style derives them, and
 * are plain ARGB numbers elsewhere.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"

#include <gtest/gtest.h>

namespace wr::test
{
TEST (LfoStyles, BoxesLinkIconBarAndTriggerControls)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    struct Case
    {
        bool left, right;
    };
    for (auto k : {Case{true, false}, Case{false, true}, Case{false, false}})
    {
        const auto box = styles.lfoPanelBoxStyle (k.left, k.right);
        // The left flag drives the first and last corner and the right flag the two between, so
        // Case{true, false} expects {3, true, false, false, true}.
        EXPECT_EQ (box.get (Box::CORNERS, {}), (Corners{3.0f, k.left, k.right, k.right, k.left}));
        EXPECT_EQ (box.get (Box::BACK, {}), c.screenBack);
    }
    const auto time = styles.getWarpelBandColour (WarpelId::Time, Defs::Band::Low);
    const auto link = styles.lfoLinkButtonSvgStyle (WarpelId::Time, Defs::Band::Low);
    // Alpha 0 makes the disabled link icon invisible rather than dim.
    EXPECT_EQ (link.get (SvgElement::COLOURS.DISABLED, {}), (SvgColours{{0, juce::Colour (0x00ffffffu)}}));
    EXPECT_EQ (link.get (SvgElement::COLOURS.ON, {}), (SvgColours{{0, c.onNormalTransform (time)}}));
    const auto bar = styles.lfoSliderBarStyle (WarpelId::Time, Defs::Band::Low);
    EXPECT_EQ (bar.get (BarElement::COLOURS.DISABLED, {}), time);
    // Absence needs contains(), because get() would just hand back its fallback.
    EXPECT_FALSE (bar.contains (BarElement::COLOURS.ON.getIdentifier()));
    const auto mode = styles.lfoTriggerModeLabelStyle (WarpelId::None, Defs::Band::Low);
    EXPECT_EQ (mode.get (LabelElement::COLOURS.DISABLED, {}), c.dimText);
    EXPECT_EQ (mode.get (LabelElement::COLOURS.ON, {}), c.onNormalTransform (c.text));
    EXPECT_EQ (styles.lfoValueLabelStyle().get (LabelElement::COLOURS.ON, {}), c.textDown);
    // Alpha 0x12 is 18 of 255, about 7% white.
    EXPECT_EQ (styles.lfoTriggerIndicatorBackStyle().get (Box::BACK, {}).getARGB(), 0x12ffffffu);
    EXPECT_EQ (
        styles.lfoTriggerIndicatorStyle (WarpelId::Drive, Defs::Band::High).get (Box::BACK, {}).getARGB(),
        0xffff6666u);
}
} // namespace wr::test
