#pragma once

#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>

namespace wr
{
/** The product's UI choices that the main screen, the preset library view and the module panels read: the
    header's layout, the library categories, and the colours of the module look-and-feels. Its palette is the
    style sheet's, so both follow the "ColourMode" read when the editor's UI context was built. Message
    thread. */
class ProductUiFactory
{
public:
    /** A header item's styler or action kind: the built-in one, or the configured function. */
    enum class Kind
    {
        configured = 0,
        builtIn = 1
    };

    /** Where a logo goes: at its configured position, or into a bottom corner of the editor. */
    enum class Placement
    {
        atPosition = 0,
        bottomCorner = 1
    };

    struct Config
    {
        bool headerLayer = true;

        juce::Point<int> mainMenuPosition{317, 7};
        Kind mainMenuStyler = Kind::builtIn;

        /** The update marker's offset from the main-menu button; the built-in one is (17, 3). */
        bool builtInMarkerOffset = false;
        juce::Point<int> markerOffset{21, 5};

        bool leaveOutHelpButton = false;
        juce::Point<int> helpPosition{354, 7};
        Kind helpStyler = Kind::builtIn;
        Kind helpAction = Kind::configured;
        /** The configured help action (the help dialog); set by the UI context once its dialogs exist. */
        std::function<void()> help;

        bool leaveOutTipLine = false;
        juce::Rectangle<int> tipLine{20, 614, 1000, 18};

        bool leaveOutProductLogo = false;
        juce::String productIcon{"logo_warpelrack.1.svg"};
        Placement productPlacement = Placement::atPosition;
        juce::Point<int> productPosition{45, 7};
        juce::String productLinkTitleKey{"dialogVisitWebsiteTitleWarpelRack"};
        juce::String productPage;

        bool leaveOutMakerLogo = false;
        juce::String makerIcon{"logo_quorvane.1.svg"};
        Kind makerStyler = Kind::builtIn;
        Placement makerPlacement = Placement::atPosition;
        juce::Point<int> makerPosition{980, 7};
    };

    struct LibraryCategory
    {
        juce::String title;
        juce::String smallPicture;
        juce::String largePicture;
    };
    static constexpr int numLibraryCategories = 7;

    /** The two colours of the module look-and-feels: menus and popups of the shown module and band, and the
        module's middle band. */
    struct WarpelColours
    {
        juce::Colour module;
        juce::Colour base;
    };

    explicit ProductUiFactory (const ProductStyles& styles);

    const Config& getConfig() const noexcept { return m_config; }
    Config& getConfig() noexcept { return m_config; }
    const std::array<LibraryCategory, numLibraryCategories>& getLibraryCategories() const noexcept
    {
        return m_categories;
    }
    const Colours& getPalette() const noexcept { return m_styles.getColours(); }

    /** The look-and-feel colour of the whole UI: the product accent. */
    static juce::Colour getDefaultColour() noexcept { return juce::Colour (Colours::accentArgb); }

    /** The module look-and-feels' colours for a module id and band: the module's band colour and its middle
        band's; for id 14 (no module) the palette's `text` in band 0 and the accent in the others, for both.
     */
    WarpelColours getModuleColours (int moduleId, int band) const;

    /** Re-colours the two module look-and-feels for the shown module and band: the module one with the band's
        colour, the base one with the module's middle band (`getModuleColours`). */
    void applyModuleColours (int moduleId, int band);
    /** Fills a look-and-feel's colour table for menus: the fixed greys of the window, its lines and texts,
       and from `colour` the item highlight, the section headers' text, the ticked text and the header box
       highlight; a menu look-and-feel also gets its tick (in `colour`) and sub-menu arrow. */
    static void applyLookAndFeelColours (juce::LookAndFeel& lookAndFeel, juce::Colour colour);
    /** Colours the UI context's look-and-feel with the product accent (`getDefaultColour`). */
    static void applyDefaultColours (juce::LookAndFeel& lookAndFeel)
    {
        applyLookAndFeelColours (lookAndFeel, getDefaultColour());
    }

    /** The look-and-feels of the shown module's menus and popups, and of its middle band. */
    QvLookAndFeel& getModuleLookAndFeel() noexcept { return m_moduleLookAndFeel; }
    QvLookAndFeel& getModuleBaseLookAndFeel() noexcept { return m_moduleBaseLookAndFeel; }

private:
    const ProductStyles& m_styles;
    Config m_config;
    std::array<LibraryCategory, numLibraryCategories> m_categories;
    QvLookAndFeel m_moduleLookAndFeel{this};
    QvLookAndFeel m_moduleBaseLookAndFeel{this};
};
} // namespace wr
