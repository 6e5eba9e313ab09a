/*
 * Checks the object that hands the style sheet's colours, two module look-and-feels and the fixed
 * header and library data to the UI. The factory works on a sheet owned by the test, so the tests
 * create the sheet first and let it outlive the factory. Module colours are first checked as plain
 * values, then as applied to the look-and-feels. The last test paints popup menu items into images
 * and compares their pixels.
 */
#include "ui/styles/ProductUiFactory.h"

#include "plugin/registry/WarpelRegistry.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    std::unique_ptr<ProductStyles> makeStyles (const char* colourMode)
    {
        // The caller keeps this pointer for as long as a factory built on the sheet is in use,
        // because the factory refers to the sheet's palette.
        return std::make_unique<ProductStyles> (makePalette (colourMode));
    }
} // namespace

TEST (ProductUiFactory, ThePaletteIsTheStyleSheetsAsTheColourModeChoseIt)
{
    const Colours highContrast{Colours::HighContrast{}};
    const Colours standard{Colours::Default{}};
    const struct
    {
        const char* mode;
        // A reference, so the two Colours objects above have to live as long as the table. Only
        // the exact spelling "highContrast" maps to the high-contrast one.
        const Colours& expected;
    } cases[] = {
        {"highContrast", highContrast}, {"HighContrast", standard}, {"default", standard}, {"", standard}};
    for (const auto& c : cases)
    {
        const auto stylesOwner = makeStyles (c.mode);
        const auto& styles = *stylesOwner;
        const ProductUiFactory factory (styles);
        // Compares addresses, not values: the factory must return the sheet's own palette object
        // and not an equal copy.
        EXPECT_EQ (&factory.getPalette(), &styles.getColours()) << c.mode;
        EXPECT_EQ (factory.getPalette().text, c.expected.text) << c.mode;
        EXPECT_EQ (factory.getPalette().panelBack, c.expected.panelBack) << c.mode;
    }
}

TEST (ProductUiFactory, ModuleColoursFollowModuleAndBandNoModuleTakesTextOrAccent)
{
    const auto stylesOwner = makeStyles ("default");
    const auto& styles = *stylesOwner;
    const ProductUiFactory factory (styles);
    const auto accent = juce::Colour (0xffec7811);
    // Id 14 takes no colour from a module's configuration. Its band then decides: 0 gives the text
    // colour, 1 to 3 give the accent, and module and base colours are the same.
    for (int band : {1, 2, 3})
    {
        EXPECT_EQ (factory.getModuleColours (14, band).module, accent) << band;
        EXPECT_EQ (factory.getModuleColours (14, band).base, accent) << band;
    }
    EXPECT_EQ (factory.getModuleColours (14, 0).module, styles.getColours().text);
    EXPECT_EQ (factory.getModuleColours (14, 0).base, styles.getColours().text);

    for (int id = 0; id < kNumWarpelIds; ++id)
    {
        const auto& colours = getWarpelConfig (static_cast<WarpelId> (id)).colours;
        for (int band = 0; band < 3; ++band)
        {
            const auto chosen = factory.getModuleColours (id, band);
            // The band picks entry 1 + band, so band 2 reads colours[3]. The base colour is entry
            // 2 for every band, which makes both colours equal at band 1.
            EXPECT_EQ (chosen.module.getARGB(), colours[static_cast<size_t> (1 + band)]) << id << " " << band;
            EXPECT_EQ (chosen.base.getARGB(), colours[2]) << id << " " << band;
        }
    }
}

TEST (ProductUiFactory, ApplyingModuleColoursRecoloursBothModuleLookAndFeels)
{
    const auto stylesOwner = makeStyles ("default");
    ProductUiFactory factory (*stylesOwner);
    const auto highlight = [] (QvLookAndFeel& lookAndFeel)
    { return lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId); };
    const struct
    {
        int id, band;
    } cases[] = {{14, 0}, {14, 1}, {14, 2}, {0, 0}, {3, 2}, {7, 1}};
    // One factory runs through all the cases, so each call has to replace the colours left by the
    // one before.
    for (const auto& c : cases)
    {
        factory.applyModuleColours (c.id, c.band);
        const auto expected = factory.getModuleColours (c.id, c.band);
        EXPECT_EQ (highlight (factory.getModuleLookAndFeel()), expected.module) << c.id << " " << c.band;
        EXPECT_EQ (highlight (factory.getModuleBaseLookAndFeel()), expected.base) << c.id << " " << c.band;
        EXPECT_EQ (factory.getModuleLookAndFeel().findColour (QvLookAndFeel::tickedTextColourId),
                   expected.module);
    }
    // Switches between text and accent for the same id, which shows that a change of band alone is
    // enough to recolour.
    factory.applyModuleColours (14, 0);
    EXPECT_EQ (highlight (factory.getModuleLookAndFeel()), stylesOwner->getColours().text);
    factory.applyModuleColours (14, 1);
    EXPECT_EQ (highlight (factory.getModuleLookAndFeel()), juce::Colour (0xffec7811));
}

TEST (ProductUiFactory, HeaderConfigurationAndLibraryCategories)
{
    const auto stylesOwner = makeStyles ("default");
    const auto& styles = *stylesOwner;
    const ProductUiFactory factory (styles);
    const auto& config = factory.getConfig();
    EXPECT_TRUE (config.headerLayer);
    EXPECT_EQ (config.mainMenuPosition, juce::Point<int> (317, 7));
    EXPECT_EQ (config.helpPosition, juce::Point<int> (354, 7));
    EXPECT_EQ (config.helpAction, ProductUiFactory::Kind::configured);
    EXPECT_EQ (config.markerOffset, juce::Point<int> (21, 5));
    EXPECT_FALSE (config.builtInMarkerOffset);
    EXPECT_EQ (config.tipLine, juce::Rectangle<int> (20, 614, 1000, 18));
    EXPECT_EQ (config.productPosition, juce::Point<int> (45, 7));
    EXPECT_EQ (config.makerPosition, juce::Point<int> (980, 7));
    EXPECT_EQ (config.productIcon, "logo_warpelrack.1.svg");
    EXPECT_EQ (config.makerIcon, "logo_quorvane.1.svg");
    EXPECT_TRUE (config.productPage.endsWith ("/warpelrack"));

    const char* titles[] = {"Rhythmic",     "Motion", "Sidechain",   "Color",
                            "Pitch & Time", "Mixing", "Sound Design"};
    const auto& categories = factory.getLibraryCategories();
    // The order is part of the contract: the picture checks below rely on index 4 being "Pitch &
    // Time" and index 6 "Sound Design".
    for (size_t i = 0; i < categories.size(); ++i)
        EXPECT_EQ (categories[i].title, titles[i]);
    EXPECT_EQ (categories[4].smallPicture, "lib_category_pitch_n_time.png");
    EXPECT_EQ (categories[6].largePicture, "lib_category_sound_design_large.png");
}
} // namespace wr::test

namespace wr::test
{
TEST (ProductUiFactory, MenusShowATickOnTickedItemsAndAnArrowOnSubMenus)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    QvLookAndFeel lookAndFeel (nullptr);
    ProductUiFactory::applyDefaultColours (lookAndFeel);
    const juce::Rectangle<int> row (0, 0, 300, 24);
    // Each call paints the same row on a fresh image with the same background, so two results can
    // differ only through the three flags.
    auto paint = [&] (bool ticked, bool subMenu, bool highlighted)
    {
        juce::Image image (juce::Image::RGB, row.getWidth(), row.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff121214u));
        // After the area, the flags are: separator, active, highlighted, ticked and has sub-menu.
        // The item is thus an active entry, not a separator.
        lookAndFeel.drawPopupMenuItem (g, row, false, true, highlighted, ticked, subMenu, "High Contrast", {},
                                       nullptr, nullptr);
        return image;
    };
    auto differing = [] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int count = 0;
        // getBottom() and getRight() lie one past the area, so the loops cover exactly width times
        // height pixels.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return count;
    };
    // The tick stands left of the text (the text starts 20 in), the arrow at the right edge.
    const juce::Rectangle<int> tickArea (0, 0, 20, 24), arrowArea (260, 0, 40, 24);
    for (const bool highlighted : {false, true})
    {
        SCOPED_TRACE (highlighted ? "highlighted" : "at rest");
        const auto plain = paint (false, false, highlighted);
        EXPECT_GT (differing (paint (true, false, highlighted), plain, tickArea), 12);
        EXPECT_GT (differing (paint (false, true, highlighted), plain, arrowArea), 12);
        // A tick must leave the arrow's area untouched, or a ticked item could be taken for one
        // that opens a sub-menu.
        EXPECT_EQ (differing (paint (true, false, highlighted), plain, arrowArea), 0);
    }

    // The whole arrow lies inside its item: an item 300 wide painted on a wider picture leaves the pixels
    // right of it untouched, and the arrow keeps clear of the item's last pixels.
    juce::Image wide (juce::Image::RGB, 340, 24, true);
    {
        // The inner block ends the Graphics object before any pixel is read, so that its drawing
        // is complete in the image.
        juce::Graphics g (wide);
        g.fillAll (juce::Colour (0xff121214u));
        lookAndFeel.drawPopupMenuItem (g, row, false, true, false, false, true, "High Contrast", {}, nullptr,
                                       nullptr);
    }
    juce::Image bare (juce::Image::RGB, 340, 24, true);
    {
        juce::Graphics g (bare);
        g.fillAll (juce::Colour (0xff121214u));
        lookAndFeel.drawPopupMenuItem (g, row, false, true, false, false, false, "High Contrast", {}, nullptr,
                                       nullptr);
    }
    // The area runs from x = 296 to 340: the item's last 4 pixels and the 40 beyond it. The next
    // check takes 260 to 296, so together they cover everything from the arrow's area to the right
    // edge, and an arrow that is shifted or cut off fails one of them.
    EXPECT_EQ (differing (wide, bare, {296, 0, 44, 24}), 0);
    EXPECT_GT (differing (wide, bare, {260, 0, 36, 24}), 25) << "the arrow is drawn whole";
}
} // namespace wr::test
