/*
 * Checks how a colour mode selects a palette and how the style sheet's builders turn that palette
 * into attribute lists. The mode tests go through a UI context, which reads the mode from a
 * callback; the builder tests construct the sheet directly. Small helpers read one colour from a
 * list or compare two lists, and return a marker colour when a key is absent. The last test covers
 * a placement helper that centres a component horizontally.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/styles/TopCenterHeight.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    ProductStyles makeStyles (bool highContrast = false)
    {
        return ProductStyles (makePalette (highContrast ? "highContrast" : "default"));
    }

    juce::uint32 colourOf (const AttributeList& list, const ColourKey& key)
    {
        // The marker 0x12345678 differs from the colours expected in this file, so an absent key
        // fails against a fixed value. Two absent keys do compare equal, which is why tests
        // comparing key with key also check the list's size.
        auto* value = list.find (key);
        return value == nullptr ? 0x12345678u : value->getARGB();
    }

    juce::uint32 svgColourOf (const AttributeList& list, const SvgColoursKey& key)
    {
        // An SVG value is a list of pairs of index and colour. Only a list with exactly one pair,
        // at index 0, yields its colour; any other shape gives the marker.
        auto* value = list.find (key);
        return value == nullptr || value->size() != 1 || value->front().first != 0
                   ? 0x12345678u
                   : value->front().second.getARGB();
    }

    bool sameLists (const AttributeList& a, const AttributeList& b)
    {
        // With equal sizes, finding each id of a in b is enough to show that both lists hold the
        // same ids, whatever their order.
        if (a.size() != b.size())
            return false;
        for (const auto& [id, value] : a)
        {
            auto* other = b.findValue (id);
            // The type check must come first: the comparisons below dereference getIf on the other
            // value, which is only valid when both hold the same type. A kind without a branch
            // below is compared by type alone, so lists with further kinds need a branch of their
            // own.
            if (other == nullptr || other->getType() != value.getType())
                return false;
            // Compare through the kinds these lists hold.
            if (auto* c = value.getIf<AttributeType::Colour>();
                c != nullptr && *c != *other->getIf<AttributeType::Colour>())
                return false;
            if (auto* s = value.getIf<AttributeType::SvgColours>();
                s != nullptr && *s != *other->getIf<AttributeType::SvgColours>())
                return false;
            if (auto* k = value.getIf<AttributeType::Corners>();
                k != nullptr && !(*k == *other->getIf<AttributeType::Corners>()))
                return false;
        }
        return true;
    }

    /** A UI context data whose colour mode the test controls. */
    std::unique_ptr<UiContext> makeContext (juce::String& mode)
    {
        // The callback holds a reference to the caller's string, so the string has to outlive the
        // context. Declaring it first in the test ensures this.
        return std::make_unique<UiContext> (
            std::make_unique<ProductUiContextData> (nullptr, [&mode] { return mode; }));
    }
} // namespace

TEST (ColourMode, OnlyTheExactValueSelectsHighContrast)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::uint32 standardText = 0xffafafb2u, highContrastText = 0xfff3f3f7u;
    struct Case
    {
        const char* mode;
        juce::uint32 text;
    };
    // The comparison is exact: a capital H or a trailing space already gives the standard palette,
    // as does an empty string.
    for (auto c : {Case{"", standardText}, Case{"default", standardText}, Case{"HighContrast", standardText},
                   Case{"highContrast ", standardText}, Case{"highContrast", highContrastText}})
    {
        juce::String mode (c.mode);
        auto context = makeContext (mode);
        auto* styles = dynamic_cast<ProductStyles*> (context->getStyles());
        ASSERT_NE (styles, nullptr) << c.mode;
        EXPECT_EQ (styles->getColours().text.getARGB(), c.text) << "\"" << c.mode << "\"";
        EXPECT_EQ (styles->getStyleGeneration(), 0);
    }
}

TEST (ColourMode, ARunningSheetKeepsItsPaletteAndTheNextContextTakesTheNewOne)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::String mode ("default");
    auto first = makeContext (mode);
    auto& firstStyles = dynamic_cast<ProductStyles&> (*first->getStyles());
    // Changes the value the callback returns while the first context is alive. Its sheet must not
    // follow, and its generation stays at 0.
    mode = "highContrast";
    EXPECT_EQ (firstStyles.getColours().panelBackDown.getARGB(), 0xff1a1a1eu);
    EXPECT_EQ (firstStyles.getStyleGeneration(), 0);
    auto second = makeContext (mode);
    EXPECT_EQ (dynamic_cast<ProductStyles&> (*second->getStyles()).getColours().panelBackDown.getARGB(),
               0xff131316u);
    // Read again after the second context exists, to show that the two sheets do not share a
    // palette.
    EXPECT_EQ (firstStyles.getColours().panelBackDown.getARGB(), 0xff1a1a1eu);
}

TEST (StyleBuilders, ButtonBackgroundsPressDarkAndRepeatTheirStatesWhenOn)
{
    const auto styles = makeStyles();
    const auto list = styles.buttonBackgroundStates();
    using B = BackgroundElement;
    EXPECT_EQ (colourOf (list, B::DOWN), 0xff2a2a2eu);
    EXPECT_EQ (colourOf (list, B::OVER), 0xff555559u);
    EXPECT_EQ (colourOf (list, B::ON), colourOf (list, B::NORMAL));
    EXPECT_EQ (colourOf (list, B::ON_OVER), colourOf (list, B::OVER));
    EXPECT_EQ (colourOf (list, B::ON_DOWN), colourOf (list, B::DOWN));
    EXPECT_EQ (colourOf (list, B::DISABLED), colourOf (list, B::NORMAL));
    // Normal, over, down, their three "on" counterparts and disabled make seven. This count also
    // proves that the key-to-key comparisons above did not match two absent entries.
    EXPECT_EQ (list.size(), 7u);
}

TEST (StyleBuilders, OnColoursAreBrightenedForOverAndDown)
{
    const auto styles = makeStyles();
    const auto& keys = SvgElement::COLOURS;
    struct Case
    {
        juce::uint32 on, onOver, onDown;
    };
    // Black shows the amount of brightening: 255 - 255 / 1.2 is 42.5, cut to 0x2a for over, and
    // 255 - 255 / 1.4 is about 72.9, cut to 0x48 for down. White is the upper limit and stays
    // white.
    for (auto c : {Case{0xff000000u, 0xff2a2a2au, 0xff484848u}, Case{0xffffffffu, 0xffffffffu, 0xffffffffu}})
    {
        const auto svg = styles.svgStatesWithOnColour (juce::Colour (c.on));
        EXPECT_EQ (svgColourOf (svg, keys.ON), c.on);
        EXPECT_EQ (svgColourOf (svg, keys.ON_OVER), c.onOver);
        EXPECT_EQ (svgColourOf (svg, keys.ON_DOWN), c.onDown);
        EXPECT_EQ (svgColourOf (svg, keys.NORMAL), 0xffafafb2u);
        EXPECT_EQ (svgColourOf (svg, keys.DISABLED), 0xffafafb2u);
        const auto label = styles.labelStatesWithOnColour (juce::Colour (c.on));
        EXPECT_EQ (colourOf (label, LabelElement::COLOURS.ON_DOWN), c.onDown);
        // The down state without "on" is white for both cases, so it does not depend on the colour
        // passed in.
        EXPECT_EQ (colourOf (label, LabelElement::COLOURS.DOWN), 0xffffffffu);
    }
    const auto plain = styles.svgStates();
    // Without an on colour of its own, the icon shows the same hover colour whether it is on or
    // off.
    EXPECT_EQ (svgColourOf (plain, keys.ON_OVER), svgColourOf (plain, keys.OVER));
    EXPECT_EQ (svgColourOf (plain, keys.ON_DOWN), 0xffffffffu);
}

TEST (StyleBuilders, PairedStylesAreEqualAndTheLibraryInterfaceReachesTheOverrides)
{
    for (bool highContrast : {false, true})
    {
        const auto styles = makeStyles (highContrast);
        EXPECT_TRUE (sameLists (styles.iconButtonBackStyle(), styles.syncButtonBackStyle()));
        EXPECT_TRUE (sameLists (styles.iconButtonSvgStyle(), styles.syncButtonSvgStyle()));
        EXPECT_TRUE (sameLists (styles.presetChooserArrowBackStyle(), styles.presetChooserButtonBackStyle()));
        EXPECT_TRUE (sameLists (styles.presetChooserArrowSvgStyle(), styles.resetButtonSvgStyle()));
        // Calling through the base class shows that the product's versions are virtual overrides:
        // a function that merely hid the base one would not be reached from here.
        const LibraryBaseStyles& library = styles;
        EXPECT_TRUE (sameLists (library.syncButtonBackStyle(), styles.iconButtonBackStyle()));
        EXPECT_EQ (colourOf (library.presetChooserButtonBackStyle(), BackgroundElement::DOWN),
                   styles.getColours().listBackDown.getARGB());
    }
    const auto styles = makeStyles();
    const auto iconButtonBack = styles.iconButtonBackStyle(); // `find` points into it
    auto* corners = iconButtonBack.find (BackgroundElement::CORNERS);
    ASSERT_NE (corners, nullptr);
    EXPECT_EQ (corners->radius, 3.0f);
    EXPECT_FALSE (corners->isPlain());
    EXPECT_EQ (styles.resetButtonBackStyle().size(), 4u);
    const auto favourite = styles.presetChooserFavouriteSvgStyle();
    EXPECT_EQ (favourite.size(), 7u);
    EXPECT_EQ (svgColourOf (favourite, SvgElement::COLOURS.ON), 0xffff4040u); // red while a favourite
    EXPECT_EQ (svgColourOf (favourite, SvgElement::COLOURS.DISABLED), 0xff3f3f43u);
    EXPECT_EQ (colourOf (styles.presetChooserBoxStyle(), Box::BACK), 0x00ffffffu);
}

TEST (StyleBuilders, NotificationLabelKeepsTheToolkitLayoutInAccentColours)
{
    const auto styles = makeStyles();
    const auto list = styles.notificationLabelStyle();
    auto* font = list.find (LabelElement::FONT);
    // Two levels can be empty: the key may be absent, and the value under it may hold no font.
    // Both are ruled out before the double dereference below.
    ASSERT_TRUE (font != nullptr && font->has_value());
    EXPECT_EQ ((*font)->getTypefaceName(), "Verdana");
    EXPECT_FLOAT_EQ ((*font)->getHeight(), 14.0f);
    EXPECT_EQ (list.get (LabelElement::BORDERS, {}), juce::BorderSize<float> (1.0f, 5.0f, 1.0f, 5.0f));
    // In JUCE, left is 1 and verticallyCentred is 32, so 33 means centred vertically at the left.
    // The fallback has no flags and cannot match.
    EXPECT_EQ (list.get (LabelElement::JUSTIFICATION, juce::Justification (0)).getFlags(), 33);
    EXPECT_EQ (colourOf (list, LabelElement::COLOURS.NORMAL), 0xffec7913u);
    const auto back = styles.notificationBackStyle();
    EXPECT_EQ (colourOf (back, BackgroundElement::NORMAL), styles.getColours().toggleBack.getARGB());
    EXPECT_EQ (back.size(), 8u);
}

TEST (TopCenterHeight, CentresOnXAndKeepsWhatIsUnset)
{
    constexpr int U = Placement::keep;
    struct Case
    {
        int centre, top, height;
        juce::Rectangle<int> expected;
    };
    // The width of 41 is kept, and half of it in whole numbers is 20, so centre 100 puts the left
    // edge at 100 - 20 = 80. An unset centre leaves x at 7; an unset top and height leave 9 and
    // 12.
    for (auto c : {Case{100, 5, 20, {80, 5, 41, 20}}, Case{U, 5, 20, {7, 5, 41, 20}},
                   Case{100, U, U, {80, 9, 41, 12}}})
    {
        juce::Component component;
        component.setBounds (7, 9, 41, 12);
        TopCenterHeight (c.centre, c.top, c.height).place (component);
        EXPECT_EQ (component.getBounds(), c.expected) << c.centre << " " << c.top << " " << c.height;
    }
    // toBounds() takes the width from its argument, so the component grows from 30 to 41 while x,
    // which is unset, stays at 7.
    const auto bounds = TopCenterHeight (U, 3, 10).toBounds (41);
    juce::Component component;
    component.setBounds (7, 9, 30, 12);
    bounds.place (component);
    EXPECT_EQ (component.getBounds(), juce::Rectangle<int> (7, 3, 41, 10));
    EXPECT_EQ (TopCenterHeight (U, 3, U).getHeight(), U);
}
} // namespace wr::test
