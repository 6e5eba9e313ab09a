/*
 * Supplies the product's library categories, its product page and its module colours. A module id
 * and a band are looked up in the styles as a pair of colours, and each colour of the pair is then
 * written into a look-and-feel of its own, so menus can be drawn in either.
 */
#include "ui/editor/ProductUiFactory.h"

#include "ui/editor/WebPages.h"

namespace wr
{
namespace
{
    ProductUiFactory::LibraryCategory category (const char* title, const juce::String& picture)
    {
        // The picture word is kept apart from the title because it forms file names:
        // "pitch_n_time" gives "lib_category_pitch_n_time.png" and
        // "lib_category_pitch_n_time_large.png".
        return {title, "lib_category_" + picture + ".png", "lib_category_" + picture + "_large.png"};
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

ProductUiFactory::ModuleColours ProductUiFactory::getModuleColours (int moduleId, int band) const
{
    // With id -1 the band's colour is still looked up and is returned twice; from 0 to
    // kNumWarpelIds - 1 the second value is the module's middle-band colour.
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
    // JUCE reads these values as alpha, red, green, blue: 0xf2 is 242 of 255, so about 95% opaque.
    lookAndFeel.setColour (QvLookAndFeel::menuBackgroundColourId, juce::Colour (0xf2121214));
    lookAndFeel.setColour (QvLookAndFeel::boxedHeaderTextColourId, juce::Colour (0xe6ffffff));
    lookAndFeel.setColour (QvLookAndFeel::boxedHeaderBoxColourId, juce::Colour (0xff29292c));
    lookAndFeel.setColour (QvLookAndFeel::inactiveTextColourId, juce::Colour (0x4cffffff));
    lookAndFeel.setColour (QvLookAndFeel::inactiveTickedTextColourId, juce::Colour (0x4cffffff));
    lookAndFeel.setColour (juce::PopupMenu::textColourId, juce::Colour (0xb2ffffff));
    lookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff000000));
    // From here on the entries follow the colour passed in; those above are the same for both
    // look-and-feels.
    lookAndFeel.setColour (juce::PopupMenu::headerTextColourId, colour);
    lookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, colour);
    lookAndFeel.setColour (QvLookAndFeel::tickedTextColourId, colour);
    lookAndFeel.setColour (QvLookAndFeel::boxedHeaderBoxHighlightedColourId, colour);
}

void ProductUiFactory::applyModuleColours (int moduleId, int band)
{
    // setColour only stores a value, so what is already on screen shows the new colours at its
    // next paint.
    const auto colours = getModuleColours (moduleId, band);
    applyLookAndFeelColours (m_moduleLookAndFeel, colours.module);
    applyLookAndFeelColours (m_moduleBaseLookAndFeel, colours.base);
}
} // namespace wr
