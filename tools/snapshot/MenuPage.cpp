/*
 * Builds one popup menu and paints it as an ordinary component, with no popup window involved. The
 * page's constructor recolours the look-and-feel of the carrier's UI context, fills the menu
 * through a MenuBuilder and keeps both for painting. Each repaint then hands them to paintMenu,
 * which first measures all items into columns and only afterwards draws, because the background
 * needs the final size. The carrier has to come from a context whose style sheet is
 * MenuPageStyles, since the builder is styled through a method of that class;
 * createMenuPageContext makes such a context.
 */
#include "MenuPage.h"
#include "Snapshot.h"

#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/MenuBuilder.h"

#include <algorithm>
#include <vector>

namespace wr::snapshot
{
namespace
{
    const char* const kIconText = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
  <path d="M1 8 Q4.5 1 8 8 T15 8" fill="none" stroke="#000000" stroke-width="1.6"/>
</svg>)svg";

    const BinaryObject& iconResource()
    {
        return embedText ("menu_wave.1.svg", kIconText);
    }

    const juce::Colour kAccent (0xffec7811);

    /** The colours the product's UI factory gives the look-and-feel. */
    void configureColours (QvLookAndFeel& lookAndFeel)
    {
        // Raw ARGB values with alpha in the top byte: the menu background's 0xf2 is 242 of 255,
        // about 95 % opaque, so a little of what lies behind the menu shows through.
        const std::pair<int, juce::uint32> colours[] = {
            {QvLookAndFeel::menuOutlineColourId, 0xff575759},
            {QvLookAndFeel::menuSeparatorColourId, 0xff333335},
            {QvLookAndFeel::menuBackgroundColourId, 0xf2121214},
            {juce::PopupMenu::highlightedBackgroundColourId, kAccent.getARGB()},
            {juce::PopupMenu::headerTextColourId, kAccent.getARGB()},
            {QvLookAndFeel::boxedHeaderTextColourId, 0xe6ffffff},
            {QvLookAndFeel::boxedHeaderBoxColourId, 0xff29292c},
            {QvLookAndFeel::boxedHeaderBoxHighlightedColourId, 0xff333335},
            {juce::PopupMenu::textColourId, 0xb2ffffff},
            {QvLookAndFeel::tickedTextColourId, 0xffffffff},
            {juce::PopupMenu::highlightedTextColourId, 0xff000000},
            {QvLookAndFeel::inactiveTextColourId, 0x4cffffff},
            {QvLookAndFeel::inactiveTickedTextColourId, 0x4cffffff},
        };

        for (const auto& [id, argb] : colours)
            lookAndFeel.setColour (id, juce::Colour (argb));
    }

    class MenuPage : public juce::Component
    {
    public:
        explicit MenuPage (const UicCarrier& carrier)
        {
            setSize (kMenuPageWidth, kMenuPageHeight);
            // The carrier must have a UI context with a look-and-feel, as both are dereferenced
            // here. The colours are set on that shared object, so everything else drawn with it
            // takes them on too.
            auto& lookAndFeel = *carrier.getUiContext()->getLookAndFeel();
            configureColours (lookAndFeel);

            MenuItemIcon icon;
            // Creates the icon set that the next line dereferences and fills, so it has to come
            // first.
            icon.icons.emplace();
            makeUniformSvgStates (*icon.icons, iconResource());

            MenuBuilder builder (carrier, StyleWrapper (&MenuPageStyles::menu));
            builder.addColumnHeader ("WAVES");
            for (const auto* name : {"Sine", "Triangle", "Saw", "Square"})
                builder.addItem (name, icon);
            builder.addSeparator();
            builder.addItem ("Ticked");
            builder.addItem ("Disabled", {}, false);
            builder.pushSubMenu ("More").addItem ("Inside").popSubMenu();
            builder.closeColumn().columnBreak();
            builder.addColumnHeader ("FILES");
            builder.addHeader ("Section");
            // File names pass through escapeText before they reach the builder, unlike the fixed
            // captions above.
            for (const auto* name : {"Rain", "Wind", "#(99)Escaped name"})
                builder.addItem (QvLookAndFeel::escapeText (name));
            builder.getMenuFactory().addInfoText (builder.getCurrentMenu(),
                                                  "Some files are not downloaded yet.", kAccent);

            // The menu leaves the builder before ticking starts, so nothing can be added through
            // the builder after this.
            menu = builder.takeMenu();
            // The iterator yields a reference to the item stored in the menu, so setting the flag
            // changes the menu itself. The item is found by its caption, so the text here must
            // stay the same as in addItem above. Passing false keeps the walk out of sub-menus.
            for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
                if (it.getItem().text == "Ticked")
                    it.getItem().isTicked = true;

            // Not owned: the look-and-feel must outlive the page, because paint uses it on every
            // repaint.
            m_lookAndFeel = &lookAndFeel;
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xff3a3a3e));
            // paintMenu draws from (0, 0) of the context it gets, so moving the origin is what
            // leaves 12 pixels of page around the top and left of the menu.
            g.setOrigin ({12, 12});
            paintMenu (*m_lookAndFeel, menu, g);
        }

    private:
        juce::PopupMenu menu;
        juce::LookAndFeel* m_lookAndFeel = nullptr;
    };
} // namespace

juce::Point<int> paintMenu (juce::LookAndFeel& lookAndFeel, const juce::PopupMenu& menu, juce::Graphics& g)
{
    const juce::PopupMenu::Options options;
    // Points at the items inside `menu` instead of copying them, which holds because the menu is
    // const and outlives this call.
    std::vector<std::pair<const juce::PopupMenu::Item*, juce::Rectangle<int>>> placed;
    std::vector<int> columnRights;
    int x = 0, y = 0, columnWidth = 0, height = 0;

    // The window's measuring: items with the options' standard height, headers with -1 and then enlarged.
    const auto endColumn = [&]
    {
        // Items were placed with their own widths, and the column's width is known only once its
        // last item is measured. This walks back over the items that share the current x and
        // stretches them. Widths of 90 and 125 at x = 0 both become 125; x then moves to 125, and
        // the next column's walk stops at the first item whose x is still 0.
        for (auto it = placed.end(); it != placed.begin() && (it - 1)->second.getX() == x;)
            (--it)->second.setWidth (columnWidth);
        x += columnWidth;
        columnRights.push_back (x);
        y = 0;
        columnWidth = 0;
    };

    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();
        int w = 0, h = 0;
        lookAndFeel.getIdealPopupMenuItemSizeWithOptions (
            item.text, item.isSeparator, item.isSectionHeader ? -1 : options.getStandardItemHeight(), w, h,
            options);

        // A header gets half its height and a quarter of its width on top, in whole pixels: a
        // measured 100 by 21 becomes 125 by 31.
        if (item.isSectionHeader)
        {
            h += h / 2;
            w += w / 4;
        }

        placed.push_back ({&item, {x, y, w, h}});
        columnWidth = std::max (columnWidth, w);
        y += h;
        // The tallest column decides the menu's height; y itself starts again at 0 with each
        // column.
        height = std::max (height, y);

        if (item.shouldBreakAfter)
            endColumn();
    }

    // Closes the last column, unless a break after the final item has just done so and left the
    // width at 0. Closing it twice would record its right edge twice, and a separator would then
    // be drawn along the menu's outer edge.
    if (columnWidth > 0)
        endColumn();

    const juce::Point<int> size (x, height);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (0, 0, size.x, size.y);
        lookAndFeel.drawPopupMenuBackgroundWithOptions (g, size.x, size.y, options);
    }

    for (const auto& [item, area] : placed)
    {
        // The clip is set before the origin moves, because `area` is in menu coordinates; the
        // other way round its offset would count twice. The saved state puts both back before the
        // next item.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area);
        g.setOrigin (area.getPosition());
        const auto local = area.withZeroOrigin();

        // The `false` passed for ordinary items is the highlight flag, so none is drawn as if
        // under the mouse.
        if (item->isSectionHeader)
            lookAndFeel.drawPopupMenuSectionHeaderWithOptions (g, local, item->text, options);
        else
            lookAndFeel.drawPopupMenuItemWithOptions (g, local, false, *item, options);
    }

    // Lines between the columns, none after the last.
    if (!columnRights.empty())
        columnRights.pop_back();

    // Each line is one pixel wide and starts at a column's right edge, which is the first pixel of
    // the next column. It is drawn after the items and so lies over them.
    for (const int right : columnRights)
        lookAndFeel.drawPopupMenuColumnSeparatorWithOptions (g, {right, 0, 1, height}, options);

    return size;
}

// The three colours repeat the text colours that configureColours sets for normal, highlighted and
// inactive items, so an icon matches its caption in each state; change them together.
AttributeList MenuPageStyles::menu() const
{
    AttributeList list;
    list.set (MenuBuilderKeys::ICON_NORMAL, SvgColours{{0, juce::Colour (0xb2ffffff)}});
    list.set (MenuBuilderKeys::ICON_HOVER, SvgColours{{0, juce::Colour (0xff000000)}});
    list.set (MenuBuilderKeys::ICON_INACTIVE, SvgColours{{0, juce::Colour (0x4cffffff)}});
    list.set (MenuBuilderKeys::JUSTIFICATION, juce::Justification (juce::Justification::centredRight));
    return list;
}

std::unique_ptr<juce::Component> createMenuPage (const UicCarrier& carrier)
{
    return std::make_unique<MenuPage> (carrier);
}

std::unique_ptr<UiContextData> createMenuPageContext()
{
    struct Data : UiContextData
    {
        std::unique_ptr<BaseStyles> createStyles() override { return std::make_unique<MenuPageStyles>(); }
    };
    return std::make_unique<Data>();
}
} // namespace wr::snapshot
