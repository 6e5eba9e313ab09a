/*
 * Turns a list of file menu entries into a JUCE popup menu. One recursive pass feeds the entries
 * in order to a menu builder, descending into children between a push and a pop, and the finished
 * menu is then taken from the builder. Item, sub-menu and heading texts are escaped on the way, so
 * a file name starting with a marker is shown literally.
 */
#include "ui/toolkit/menus/FileMenuPopup.h"

#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/MenuBuilder.h"

namespace wr
{
namespace
{
    using Item = FileMenu::Item;

    void addItems (MenuBuilder& builder, const std::vector<Item>& items)
    {
        const auto& factory = builder.getMenuFactory();
        // True until the current column receives an entry. Each recursive call has its own flag,
        // so a sub-menu starts with an empty column and leaves its parent's state alone.
        bool columnEmpty = true;

        for (std::size_t i = 0; i < items.size(); ++i)
        {
            const auto& item = items[i];

            switch (item.kind)
            {
            case Item::Kind::item:
                builder.addItem (QvLookAndFeel::escapeText (item.text), item.id, {}, item.enabled);
                break;

            case Item::Kind::subMenu:
                builder.pushSubMenu (QvLookAndFeel::escapeText (item.text), true);
                // The push and pop must stay paired around this call, or later entries would land
                // in the wrong menu.
                addItems (builder, item.children);
                builder.popSubMenu();
                break;

            case Item::Kind::columnBreak:
                builder.closeColumn();
                builder.columnBreak();
                columnEmpty = true;
                // Skips the assignment at the end of the loop, which would mark the new column as
                // filled.
                continue;

            case Item::Kind::heading:
            {
                // Upper-casing comes before escaping, so the escape check sees the text as it will
                // be shown.
                const auto text = QvLookAndFeel::escapeText (item.text.toUpperCase());

                // Only a heading that opens its column becomes the column header; one that follows
                // even a spacer is an ordinary header.
                if (columnEmpty)
                    builder.addColumnHeader (text);
                else
                    builder.addHeader (text);
                break;
            }

            case Item::Kind::markup:
                // For this kind the id field carries the spacer's argument, not an item id.
                factory.addSpacer (builder.getCurrentMenu(), item.id);
                break;

            case Item::Kind::colouredText:
            {
                // Consecutive lines of one colour form one block with one gap after it.
                juce::StringArray lines{item.text};

                // Moves the outer index past the lines it takes. Two red lines followed by a blue
                // one give a red block of two, and the blue line starts its own block on the next
                // pass.
                while (i + 1 < items.size() && items[i + 1].kind == Item::Kind::colouredText &&
                       items[i + 1].colour == item.colour)
                    lines.add (items[++i].text);

                factory.addInfoText (builder.getCurrentMenu(), lines.joinIntoString ("\n"),
                                     juce::Colour (item.colour));
                break;
            }
            }

            columnEmpty = false;
        }
    }
} // namespace

juce::PopupMenu createFileChooserMenu (const UicCarrier& carrier, const FileMenu& menu,
                                       const StyleWrapper& style)
{
    MenuBuilder builder (carrier, style);
    addItems (builder, menu.items);
    return builder.takeMenu();
}
} // namespace wr
