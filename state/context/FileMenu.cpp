/*
 * Builds a popup menu as a tree of items, then counts and searches it. New entries go to the
 * innermost open submenu, or to the top level when none is open. A submenu is kept apart on a
 * stack while it is filled and becomes an entry of its parent only when it is closed. Counting and
 * searching walk the finished tree recursively.
 */
#include "state/context/FileMenu.h"

namespace wr
{
namespace
{
    // A submenu adds its contents but not itself, and headings, breaks, markup and text lines add
    // nothing: one item beside a submenu holding two items and a heading gives 3.
    int countIn (const std::vector<FileMenu::Item>& items)
    {
        int count = 0;

        for (const auto& item : items)
        {
            if (item.kind == FileMenu::Item::Kind::item)
                ++count;
            else if (item.kind == FileMenu::Item::Kind::subMenu)
                count += countIn (item.children);
        }

        return count;
    }

    const FileMenu::Item* findIn (const std::vector<FileMenu::Item>& items, FileMenu::Item::Kind kind,
                                  const juce::String& text)
    {
        for (const auto& item : items)
        {
            // The entry itself is tested before its children, so an outer submenu wins over a
            // nested one of the same title. The result points into the vector and lasts only until
            // that is changed.
            if (item.kind == kind && item.text == text)
                return &item;

            if (item.kind == FileMenu::Item::Kind::subMenu)
                if (const auto* found = findIn (item.children, kind, text))
                    return found;
        }

        return nullptr;
    }
} // namespace

int FileMenu::countItems() const
{
    return countIn (items);
}

const FileMenu::Item* FileMenu::findItem (const juce::String& text) const
{
    return findIn (items, Item::Kind::item, text);
}

const FileMenu::Item* FileMenu::findSubMenu (const juce::String& title) const
{
    return findIn (items, Item::Kind::subMenu, title);
}

FileMenuBuilder::FileMenuBuilder() = default;

// The reference is for immediate use, since opening or closing a submenu can invalidate it.
std::vector<FileMenu::Item>& FileMenuBuilder::current()
{
    return m_open.empty() ? m_menu.items : m_open.back();
}

void FileMenuBuilder::addItem (const juce::String& text, int id, bool enabled)
{
    FileMenu::Item item;
    item.kind = FileMenu::Item::Kind::item;
    item.text = text;
    item.id = id;
    item.enabled = enabled;
    current().push_back (std::move (item));
}

void FileMenuBuilder::pushSubMenu (const juce::String& title)
{
    m_open.emplace_back();
    m_openTitles.push_back (title);
}

void FileMenuBuilder::popSubMenu()
{
    // A pop without a matching push is ignored.
    if (m_open.empty())
        return;

    FileMenu::Item subMenu;
    subMenu.kind = FileMenu::Item::Kind::subMenu;
    subMenu.text = m_openTitles.back();
    subMenu.children = std::move (m_open.back());
    // The stack must shrink before current() is called, so that it yields the parent list and not
    // the one just closed.
    m_open.pop_back();
    m_openTitles.pop_back();
    current().push_back (std::move (subMenu));
}

void FileMenuBuilder::addColumnBreak()
{
    FileMenu::Item item;
    item.kind = FileMenu::Item::Kind::columnBreak;
    current().push_back (std::move (item));
}

void FileMenuBuilder::addHeading (const juce::String& text)
{
    FileMenu::Item item;
    item.kind = FileMenu::Item::Kind::heading;
    item.text = text.toUpperCase();
    current().push_back (std::move (item));
}

void FileMenuBuilder::addMarkup (int number)
{
    FileMenu::Item item;
    item.kind = FileMenu::Item::Kind::markup;
    item.id = number;
    current().push_back (std::move (item));
}

void FileMenuBuilder::addColouredText (const juce::String& text, std::uint32_t argb)
{
    FileMenu::Item item;
    item.kind = FileMenu::Item::Kind::colouredText;
    item.text = text;
    item.colour = argb;
    current().push_back (std::move (item));
}

bool FileMenuBuilder::isCurrentMenuEmpty() const
{
    return m_open.empty() ? m_menu.items.empty() : m_open.back().empty();
}

FileMenu FileMenuBuilder::finish()
{
    // Entries of a submenu left open would otherwise be missing from the result.
    while (!m_open.empty())
        popSubMenu();

    return std::move (m_menu);
}
} // namespace wr
