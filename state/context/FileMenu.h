#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace wr
{
/** A popup menu described as data: what a file chooser shows. The UI turns it into its own menu
    (item ids, enabled flags, submenus, column breaks, upper-case headings, numbered markup items
    and coloured text lines). */
struct FileMenu
{
    struct Item
    {
        enum class Kind
        {
            item,
            subMenu,
            columnBreak,
            heading,
            markup,
            colouredText
        };

        Kind kind = Kind::item;
        juce::String text;          ///< item text, submenu title, heading or text line
        int id = 0;                 ///< item id, or the number of a markup item
        bool enabled = true;        ///< items only
        std::uint32_t colour = 0;   ///< ARGB of a coloured text line
        std::vector<Item> children; ///< a submenu's items
    };

    std::vector<Item> items;

    /** The number of choosable-looking items (enabled or not) in the whole menu, submenus included. */
    int countItems() const;

    /** The first item (depth first) with the given text, or null. */
    const Item* findItem (const juce::String& text) const;

    /** The first submenu (depth first) with the given title, or null. */
    const Item* findSubMenu (const juce::String& title) const;
};

/** Builds a FileMenu the way the UI's menu builder builds popup menus. */
class FileMenuBuilder
{
public:
    FileMenuBuilder();

    void addItem (const juce::String& text, int id, bool enabled = true);
    void pushSubMenu (const juce::String& title);
    void popSubMenu();
    void addColumnBreak();

    /** Adds a heading; headings are shown in upper case. */
    void addHeading (const juce::String& text);

    /** Adds the numbered markup item of the given number. */
    void addMarkup (int number);

    void addColouredText (const juce::String& text, std::uint32_t argb);

    /** Whether the current (sub)menu has no items yet. */
    bool isCurrentMenuEmpty() const;

    /** The finished menu; open submenus are closed. */
    FileMenu finish();

private:
    std::vector<FileMenu::Item>& current();

    FileMenu m_menu;
    std::vector<std::vector<FileMenu::Item>> m_open; ///< submenus being built, innermost last
    std::vector<juce::String> m_openTitles;
};
} // namespace wr
