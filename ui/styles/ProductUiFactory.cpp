#include "ui/styles/ProductUiFactory.h"

#include "ui/styles/WebPages.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "ui/toolkit/svg/SvgSourceCache.h"

namespace wr
{
namespace
{
    ProductUiFactory::LibraryCategory category (const char* title, const juce::String& picture)
    {
        return {title, "lib_category_" + picture + ".png", "lib_category_" + picture + "_large.png"};
    }

    /** A white menu picture in `colour`; none when the picture is missing. */
    std::shared_ptr<Svg> menuIcon (const char* name, juce::Colour colour)
    {
        const auto* resource = findEmbeddedSvg (name);
        if (resource == nullptr)
            return nullptr;
        SvgSourceCache cache; // the picture keeps a copy of what is parsed
        std::shared_ptr<Svg> icon = createSvg (makeSvgSource (*resource), cache);
        icon->replaceColour (juce::Colours::white, colour);
        return icon;
    }

    /** The tick of ticked items and the arrow of sub-menus, each also for a highlighted item. */
    void applyMenuIcons (QvLookAndFeel& lookAndFeel, juce::Colour colour)
    {
        auto style = lookAndFeel.getMenuStyle();
        // A fully transparent accent would hide the tick: it is then left as drawn.
        style.tickIcon = menuIcon ("menu_tick.svg", colour.isTransparent() ? juce::Colours::white : colour);
        style.tickIconHighlighted = menuIcon ("menu_tick.svg", juce::Colour (0x80000000u));
        style.subMenuIcon = menuIcon ("sub_menu_caret.svg", juce::Colour (0xb2ffffffu));
        style.subMenuIconHighlighted = menuIcon ("sub_menu_caret.svg", juce::Colour (0xff000000u));
        lookAndFeel.setMenuStyle (std::move (style));
    }
} // namespace

ProductUiFactory::ProductUiFactory (const ProductStyles& styles)
    : m_styles (styles), m_categories{
                             category ("Rhythmic", "rhythmic"),         category ("Motion", "motion"),
                             category ("Sidechain", "sidechain"),       category ("Color", "color"),
                             category ("Pitch & Time", "pitch_n_time"), category ("Mixing", "mixing"),
                             category ("Sound Design", "sound_design")}
{
    m_config.productPage = WebPages::product;
}

ProductUiFactory::WarpelColours ProductUiFactory::getModuleColours (int moduleId, int band) const
{
    const auto id = static_cast<WarpelId> (moduleId);
    const auto colour = m_styles.getWarpelBandColour (id, static_cast<Defs::Band> (band));
    // No module has no middle band of its own: both look-and-feels take the band's colour.
    const bool isModule = moduleId >= 0 && moduleId < kNumWarpelIds;
    return {colour, isModule ? m_styles.getWarpelBandColour (id, Defs::Band::Mid) : colour};
}

void ProductUiFactory::applyLookAndFeelColours (juce::LookAndFeel& lookAndFeel, juce::Colour colour)
{
    // An id never set reads as opaque black: every colour the menus draw with is set here.
    lookAndFeel.setColour (QvLookAndFeel::menuOutlineColourId, juce::Colour (0xff575759));
    lookAndFeel.setColour (QvLookAndFeel::menuSeparatorColourId, juce::Colour (0xff333335));
    lookAndFeel.setColour (QvLookAndFeel::menuBackgroundColourId, juce::Colour (0xf2121214));
    lookAndFeel.setColour (QvLookAndFeel::boxedHeaderTextColourId, juce::Colour (0xe6ffffff));
    lookAndFeel.setColour (QvLookAndFeel::boxedHeaderBoxColourId, juce::Colour (0xff29292c));
    lookAndFeel.setColour (QvLookAndFeel::inactiveTextColourId, juce::Colour (0x4cffffff));
    lookAndFeel.setColour (QvLookAndFeel::inactiveTickedTextColourId, juce::Colour (0x4cffffff));
    lookAndFeel.setColour (juce::PopupMenu::textColourId, juce::Colour (0xb2ffffff));
    lookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff000000));
    lookAndFeel.setColour (juce::PopupMenu::headerTextColourId, colour);
    lookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, colour);
    lookAndFeel.setColour (QvLookAndFeel::tickedTextColourId, colour);
    lookAndFeel.setColour (QvLookAndFeel::boxedHeaderBoxHighlightedColourId, colour);
    if (auto* menus = dynamic_cast<QvLookAndFeel*> (&lookAndFeel))
        applyMenuIcons (*menus, colour);
}

void ProductUiFactory::applyModuleColours (int moduleId, int band)
{
    const auto colours = getModuleColours (moduleId, band);
    applyLookAndFeelColours (m_moduleLookAndFeel, colours.module);
    applyLookAndFeelColours (m_moduleBaseLookAndFeel, colours.base);
}
} // namespace wr
