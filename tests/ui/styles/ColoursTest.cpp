/*
 * Pins the colour palette to exact ARGB values in its default and high-contrast schemes. One table
 * drives two tests: the first reads every row's colour from both palettes through a pointer to
 * member, and the last compares the same rows, in order, with the list from
 * `Colours::namedColours()`. The tests between them single out some derived colours and run the
 * palette's colour transforms on chosen inputs. Adding, removing or moving a colour therefore
 * means changing the table and `namedColours()` together, along with the row count that the first
 * test expects.
 */
#include "ui/styles/Colours.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    // One row of the palette table. The values are written as 0xAARRGGBB, so 0x0dffffff is white
    // at alpha 13 of 255, about 5%. The position of a row matters as well as its content, because
    // the last test walks the table and `namedColours()` side by side.
    struct PaletteEntry
    {
        const char* name;
        // A pointer to member rather than a colour, so that a single row can be applied to both
        // palettes with `.*`.
        juce::Colour Colours::*member;
        juce::uint32 standard;
        juce::uint32 highContrast;
    };

    // Every colour of the palette with its value in the default and in the high-contrast scheme. In high
    // contrast the favourite star (`iconNormal`), the accent bar on a button's back (`buttonBack`), the
    // module names on their tiles (`tileBack`) and the maker logo (`logoNormal`) stand out by at least 4.5:1.
    const PaletteEntry paletteTable[] = {
        {"background", &Colours::background, 0xff141418u, 0xff141418u},
        {"darkButtonOver", &Colours::darkButtonOver, 0xff202024u, 0xff1b1b1eu},
        {"darkButtonDown", &Colours::darkButtonDown, 0xff2a2a2eu, 0xff2a2a2eu},
        {"darkButtonDisabled", &Colours::darkButtonDisabled, 0xff141418u, 0xff141418u},
        {"meterBackOver", &Colours::meterBackOver, 0xff1c1c1fu, 0xff151517u},
        {"meterBackDown", &Colours::meterBackDown, 0xff232327u, 0xff1f1f23u},
        {"alertOver", &Colours::alertOver, 0xffff4040u, 0xffff4040u},
        {"alertDown", &Colours::alertDown, 0xffff8c8cu, 0xffff8c8cu},
        {"iconNormal", &Colours::iconNormal, 0xff3f3f43u, 0xff95959fu},
        {"iconOver", &Colours::iconOver, 0xffafafb2u, 0xfff3f3f7u},
        {"iconDown", &Colours::iconDown, 0xffd2d2d6u, 0xfff9f9feu},
        {"iconOn", &Colours::iconOn, 0xffff4040u, 0xffff4040u},
        {"iconOnOver", &Colours::iconOnOver, 0xffff6666u, 0xffff6666u},
        {"iconOnDown", &Colours::iconOnDown, 0xffff8c8cu, 0xffff8c8cu},
        {"iconDisabled", &Colours::iconDisabled, 0xff3f3f43u, 0xff95959fu},
        {"accentText", &Colours::accentText, 0xffec7913u, 0xffff8214u},
        {"accentTextOver", &Colours::accentTextOver, 0xffffa733u, 0xffffa733u},
        {"accentTextDown", &Colours::accentTextDown, 0xffffc783u, 0xffffc783u},
        {"buttonBack", &Colours::buttonBack, 0xff46464au, 0xff29292bu},
        {"buttonBackOver", &Colours::buttonBackOver, 0xff555559u, 0xff838389u},
        {"buttonBackDown", &Colours::buttonBackDown, 0xff616165u, 0xff9c9ca3u},
        {"buttonBackDisabled", &Colours::buttonBackDisabled, 0xff46464au, 0xff29292bu},
        {"toggleBack", &Colours::toggleBack, 0xff28282cu, 0xff27272bu},
        {"toggleBackOver", &Colours::toggleBackOver, 0xff555559u, 0xff838389u},
        {"toggleBackDown", &Colours::toggleBackDown, 0xff616165u, 0xff9c9ca3u},
        {"toggleBackDisabled", &Colours::toggleBackDisabled, 0xff28282cu, 0xff27272bu},
        {"listBack", &Colours::listBack, 0xff28282cu, 0xff27272bu},
        {"listBackOver", &Colours::listBackOver, 0xff404044u, 0xff55555au},
        {"listBackDown", &Colours::listBackDown, 0xff4d4d51u, 0xff717177u},
        {"listBackDisabled", &Colours::listBackDisabled, 0xff28282cu, 0xff27272bu},
        {"brightText", &Colours::brightText, 0xfff2f2f2u, 0xffffffffu},
        {"panelBack", &Colours::panelBack, 0xff141418u, 0xff141418u},
        {"panelBackOver", &Colours::panelBackOver, 0xff252529u, 0xff222226u},
        {"panelBackDown", &Colours::panelBackDown, 0xff1a1a1eu, 0xff131316u},
        {"panelBackDisabled", &Colours::panelBackDisabled, 0xff141418u, 0xff141418u},
        {"displayBack", &Colours::displayBack, 0xff1e1e22u, 0xff18181bu},
        {"displayBackOver", &Colours::displayBackOver, 0xff252529u, 0xff222226u},
        {"displayBackDown", &Colours::displayBackDown, 0xff1a1a1eu, 0xff131316u},
        {"displayBackDisabled", &Colours::displayBackDisabled, 0xff1e1e22u, 0xff18181bu},
        {"moduleButtonBack", &Colours::moduleButtonBack, 0xff141418u, 0xff141418u},
        {"moduleButtonBackOver", &Colours::moduleButtonBackOver, 0xff2e2e32u, 0xff313136u},
        {"moduleButtonBackDrag", &Colours::moduleButtonBackDrag, 0xff3f3f43u, 0xff535358u},
        {"moduleButtonBackOn", &Colours::moduleButtonBackOn, 0xff2e2e32u, 0xff313136u},
        {"moduleButtonBackDisabled", &Colours::moduleButtonBackDisabled, 0xff141418u, 0xff141418u},
        {"hoverTint", &Colours::hoverTint, 0x0dffffffu, 0x0dffffffu},
        {"pressTint", &Colours::pressTint, 0x1affffffu, 0x1affffffu},
        {"markerBack", &Colours::markerBack, 0xff38383bu, 0xff444447u},
        {"markerBackOver", &Colours::markerBackOver, 0xff505054u, 0xff78787eu},
        {"markerBackDown", &Colours::markerBackDown, 0xff6e6e72u, 0xffb5b5bbu},
        {"markerBackOnOver", &Colours::markerBackOnOver, 0xff5a5a5eu, 0xff8e8e94u},
        {"markerBackDisabled", &Colours::markerBackDisabled, 0xff38383bu, 0xff444447u},
        {"text", &Colours::text, 0xffafafb2u, 0xfff3f3f7u},
        {"textOver", &Colours::textOver, 0xffd2d2d2u, 0xfffdfdfdu},
        {"textDown", &Colours::textDown, 0xffffffffu, 0xffffffffu},
        {"textDisabled", &Colours::textDisabled, 0xffafafb2u, 0xfff3f3f7u},
        {"warningText", &Colours::warningText, 0xffeb6762u, 0xfffe706au},
        {"paleText", &Colours::paleText, 0xffb9b9bdu, 0xfff5f5fau},
        {"nearBlack", &Colours::nearBlack, 0xff0f0f12u, 0xff0f0f12u},
        {"nearBlackOver", &Colours::nearBlackOver, 0xff000000u, 0xff000000u},
        {"nearBlackDown", &Colours::nearBlackDown, 0xff000000u, 0xff000000u},
        {"dimText", &Colours::dimText, 0xff38383bu, 0xff444447u},
        {"dimTextOver", &Colours::dimTextOver, 0xff505054u, 0xff78787eu},
        {"dimTextDown", &Colours::dimTextDown, 0xff6e6e72u, 0xffb5b5bbu},
        {"dimTextOnOver", &Colours::dimTextOnOver, 0xff5a5a5eu, 0xff8e8e94u},
        {"dimTextDisabled", &Colours::dimTextDisabled, 0xff38383bu, 0xff444447u},
        {"secondaryTextOn", &Colours::secondaryTextOn, 0xfff2f2f2u, 0xffffffffu},
        {"secondaryText", &Colours::secondaryText, 0xff636366u, 0xffa0a0a5u},
        {"secondaryTextOver", &Colours::secondaryTextOver, 0xff737377u, 0xffbdbdc4u},
        {"secondaryTextDown", &Colours::secondaryTextDown, 0xff828286u, 0xffd2d2d9u},
        {"sectionBack", &Colours::sectionBack, 0xff2e2e32u, 0xff313136u},
        {"inactiveOverlay", &Colours::inactiveOverlay, 0xb22e2e32u, 0xb2313136u},
        {"screenBack", &Colours::screenBack, 0xff141418u, 0xff141418u},
        {"insetBack", &Colours::insetBack, 0xff1e1e22u, 0xff18181bu},
        {"tileBack", &Colours::tileBack, 0xff1e1e22u, 0xff131316u},
        {"tileBackOver", &Colours::tileBackOver, 0xff37373bu, 0xff424247u},
        {"tileBackOn", &Colours::tileBackOn, 0xff3f3f43u, 0xff535358u},
        {"tileBackOnOver", &Colours::tileBackOnOver, 0xff141418u, 0xff141418u},
        {"white", &Colours::white, 0xffffffffu, 0xffffffffu},
        {"addButtonBack", &Colours::addButtonBack, 0x33727274u, 0x336e6e70u},
        {"highlightText", &Colours::highlightText, 0xffffffffu, 0xffffffffu},
        {"softWhite", &Colours::softWhite, 0xb2ffffffu, 0xb2ffffffu},
        {"faintWhite", &Colours::faintWhite, 0x66ffffffu, 0x66ffffffu},
        {"dialogBack", &Colours::dialogBack, 0xff19191cu, 0xff111113u},
        {"dialogText", &Colours::dialogText, 0xffbababeu, 0xfff5f5fau},
        {"overlayGrey", &Colours::overlayGrey, 0xff38383bu, 0xff444447u},
        {"bypassOverlay", &Colours::bypassOverlay, 0xb238383bu, 0xb2444447u},
        {"black", &Colours::black, 0xff000000u, 0xff000000u},
        {"darkBack", &Colours::darkBack, 0xff141418u, 0xff141418u},
        {"captionText", &Colours::captionText, 0xff7e7e82u, 0xffcdcdd4u},
        {"captionTextOver", &Colours::captionTextOver, 0xffafafb2u, 0xfff3f3f7u},
        {"tabTextOff", &Colours::tabTextOff, 0xff38383bu, 0xff444447u},
        {"tabTextActive", &Colours::tabTextActive, 0xffafafb2u, 0xfff3f3f7u},
        {"tabText", &Colours::tabText, 0xff919194u, 0xffe2e2e7u},
        {"tabTextOver", &Colours::tabTextOver, 0xffafafb2u, 0xfff3f3f7u},
        {"tabTextDisabled", &Colours::tabTextDisabled, 0xff7e7e82u, 0xffcdcdd4u},
        {"gridText", &Colours::gridText, 0xff3d3d41u, 0xff4f4f54u},
        {"blackSpare", &Colours::blackSpare, 0xff000000u, 0xff000000u},
        {"halfBlack", &Colours::halfBlack, 0x80000000u, 0x80000000u},
        {"selectorBack", &Colours::selectorBack, 0xff0f0f12u, 0xff0f0f12u},
        {"transparentWhite", &Colours::transparentWhite, 0x00ffffffu, 0x00ffffffu},
        {"bandHover", &Colours::bandHover, 0x0dffffffu, 0x0dffffffu},
        {"fillOver", &Colours::fillOver, 0x12ffffffu, 0x12ffffffu},
        {"whiteAlpha99", &Colours::whiteAlpha99, 0x99ffffffu, 0x99ffffffu},
        {"outlineBlack", &Colours::outlineBlack, 0xff000000u, 0xff000000u},
        {"tileIcon", &Colours::tileIcon, 0xff5f5f63u, 0xff98989fu},
        {"scopeTrace", &Colours::scopeTrace, 0xccbababeu, 0xccf5f5fau},
        {"scopeTraceFrozen", &Colours::scopeTraceFrozen, 0xdcb5c4ccu, 0xe6cce4eeu},
        {"scopeAccent", &Colours::scopeAccent, 0xccec7811u, 0xccec7811u},
        {"scopeAccentFrozen", &Colours::scopeAccentFrozen, 0xcfe77e1fu, 0xd4e08a38u},
        {"axisText", &Colours::axisText, 0xff7e7e82u, 0xffcdcdd4u},
        {"clipping", &Colours::clipping, 0xffff4040u, 0xffff4040u},
        {"shadow", &Colours::shadow, 0x990f0f12u, 0x990f0f12u},
        {"logoNormal", &Colours::logoNormal, 0xb2ec7811u, 0xffec7811u},
    };

    // Turns a colour into text so that a failed comparison shows hex digits instead of a decimal
    // number. `toHexString` drops leading zeros, which would shorten colours of low alpha:
    // 0x0dffffff gives "dffffff" and is padded back to "0dffffff". The padding applies to the
    // digits alone, as the member call binds before the `+` that puts "0x" in front.
    juce::String hex (juce::Colour c)
    {
        return "0x" + juce::String::toHexString ((int)c.getARGB()).paddedLeft ('0', 8);
    }
} // namespace

TEST (Palettes, EveryColourOfBothSchemesMatchesTheTable)
{
    const Colours standard (Colours::Default{});
    const Colours highContrast (Colours::HighContrast{});
    // Counts the rows of the table and not the members of Colours, so a row that is added or lost
    // by accident stops the test here. A deliberate change has to update this number too.
    ASSERT_EQ (std::size (paletteTable), 113u);
    for (const auto& entry : paletteTable)
    {
        // `entry.member` is resolved before `.*` is applied, so no parentheses are needed. EXPECT
        // keeps the loop going after a mismatch, and one run reports all the rows that are wrong,
        // each by name.
        EXPECT_EQ (hex (standard.*entry.member), hex (juce::Colour (entry.standard))) << entry.name;
        EXPECT_EQ (hex (highContrast.*entry.member), hex (juce::Colour (entry.highContrast)))
            << entry.name << " (high contrast)";
    }
}

// These colours also have rows in the table, so a change to one of them must be made in both
// places. They are picked out here because each shows a different way in which a derived entry
// follows its source.
TEST (Palettes, DerivedEntriesFollowTheirSourcesInEachScheme)
{
    const Colours standard (Colours::Default{});
    const Colours highContrast (Colours::HighContrast{});
    // Darker in high contrast, brightened to pure white, derived after the source moved.
    EXPECT_EQ (standard.panelBackDown.getARGB(), 0xff1a1a1eu);
    // `panelBack` is 0xff141418 in both schemes, yet its pressed form goes opposite ways: red
    // rises from 0x14 to 0x1a in the default scheme and falls to 0x13 in this one.
    EXPECT_EQ (highContrast.panelBackDown.getARGB(), 0xff131316u);
    EXPECT_EQ (highContrast.dialogBack.getARGB(), 0xff111113u);
    // In the default scheme this entry is 0xfff2f2f2; here each channel has reached its maximum.
    EXPECT_EQ (highContrast.brightText.getARGB(), 0xffffffffu);
    // The alpha of 0x33 is shared by both schemes, and only the colour beneath it moves, from
    // 0x727274 to 0x6e6e70.
    EXPECT_EQ (standard.addButtonBack.getARGB(), 0x33727274u);
    EXPECT_EQ (highContrast.addButtonBack.getARGB(), 0x336e6e70u);
    // Blends from light blue floor their steps: channels moving down land below the truncated value.
    EXPECT_EQ (standard.scopeTraceFrozen.getRed(), 181);
    // The three channels are the decimal form of the literal that follows: 181, 196 and 204 are
    // 0xb5, 0xc4 and 0xcc. Flooring matters for negative steps only. A step of -2.5 floors to -3
    // where truncation gives -2, so the channel ends one lower, and replacing the floor with a
    // plain integer cast would shift such channels.
    EXPECT_EQ (standard.scopeTraceFrozen.getGreen(), 196);
    EXPECT_EQ (standard.scopeTraceFrozen.getBlue(), 204);
    EXPECT_EQ (standard.scopeTraceFrozen.getARGB(), 0xdcb5c4ccu);
    EXPECT_EQ (highContrast.scopeTraceFrozen.getARGB(), 0xe6cce4eeu);
    // `scopeAccent` is 0xccec7811 in both schemes, but its frozen form moves further away in high
    // contrast: red falls from 0xec to 0xe7 here and to 0xe0 there, while alpha rises to 0xcf and
    // to 0xd4.
    EXPECT_EQ (standard.scopeAccentFrozen.getARGB(), 0xcfe77e1fu);
    EXPECT_EQ (highContrast.scopeAccentFrozen.getARGB(), 0xd4e08a38u);
}

TEST (Palettes, TransformsAreTheSameInBothSchemes)
{
    // Black leaves room to see how much a transform brightens, white shows what happens at the
    // upper limit, and the half-transparent red reveals any change to either colour or alpha.
    const juce::Colour black (0xff000000u), white (0xffffffffu), halfRed (0x80ff0000u);
    struct Case
    {
        const char* name;
        // The transforms are data members of the palette, so each palette carries its own set and
        // the test has to call them on both.
        Colours::Transform Colours::*transform;
        juce::Colour input;
        juce::uint32 expected;
    };
    // The over and down states lift black to 0x2a and 0x48 per channel, while white stays white
    // instead of wrapping round. The row with alpha 0x40 shows that brightening leaves the alpha
    // alone. From dimmed to faint the colour channels stay as they are and an opaque input gets a
    // lower alpha: 0x4c is 76 of 255, or about 30%, and 0x0d is about 5%. The rows that take and
    // expect half-transparent red must return their input unchanged.
    const Case cases[] = {
        {"onNormal", &Colours::onNormalTransform, halfRed, 0x80ff0000u},
        {"onOver", &Colours::onOverTransform, black, 0xff2a2a2au},
        {"onDown", &Colours::onDownTransform, black, 0xff484848u},
        {"onOver white", &Colours::onOverTransform, white, 0xffffffffu},
        {"onDown white", &Colours::onDownTransform, white, 0xffffffffu},
        {"onOver keeps alpha", &Colours::onOverTransform, juce::Colour (0x40000000u), 0x402a2a2au},
        {"dimmed", &Colours::dimmedTransform, white, 0x4cffffffu},
        {"overlay", &Colours::overlayTransform, black, 0xb2000000u},
        {"selectorFade", &Colours::selectorFadeTransform, white, 0x40ffffffu},
        {"faint", &Colours::faintTransform, white, 0x0dffffffu},
        {"caption", &Colours::captionTransform, halfRed, 0x80ff0000u},
        {"selector", &Colours::selectorTransform, halfRed, 0x80ff0000u},
        {"selectorOn", &Colours::selectorOnTransform, halfRed, 0x80ff0000u},
    };
    const Colours standard (Colours::Default{});
    const Colours highContrast (Colours::HighContrast{});
    // Each case runs on both palettes against one expected value, so a transform that depends on
    // the scheme fails. The palettes are passed by pointer, which avoids copying them, and the
    // parentheses around `palette->*c.transform` are required because a call binds tighter than
    // `->*`.
    for (const auto& c : cases)
        for (const Colours* palette : {&standard, &highContrast})
            EXPECT_EQ (hex ((palette->*c.transform) (c.input)), hex (juce::Colour (c.expected))) << c.name;
}

TEST (Colours, NamedColoursListTheWholePaletteInOrder)
{
    const auto& named = Colours::namedColours();
    // ASSERT rather than EXPECT: the loop indexes both sequences with the same `i`, and would read
    // past the end of the table if `namedColours()` were longer.
    ASSERT_EQ (named.size(), std::size (paletteTable));
    for (std::size_t i = 0; i < named.size(); ++i)
    {
        // STREQ compares the characters. EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ (named[i].name, paletteTable[i].name);
        // Comparing the member pointers finds a name that is tied to the wrong colour even when
        // the values agree. `panelBack` and `darkBack`, for example, are 0xff141418 in both
        // schemes, so their values could not tell them apart.
        EXPECT_EQ (named[i].member, paletteTable[i].member) << named[i].name;
    }
}
} // namespace wr::test
