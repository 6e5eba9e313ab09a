#pragma once

#include "ui/toolkit/ToolkitTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr::test
{
/** The items of one menu level as short strings: "text" for items (with "/id" when asked), "-" for
    separators, "H:text" for section headers, "S:name{...}" for sub-menus, and "|" after an item that breaks
    the column. */
inline juce::StringArray describeMenu (const juce::PopupMenu& menu, bool withIds = false)
{
    juce::StringArray out;

    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();
        juce::String text;

        if (item.isSeparator)
            text = "-";
        else if (item.subMenu != nullptr)
            text = "S:" + item.text + "{" + describeMenu (*item.subMenu, withIds).joinIntoString (",") + "}";
        else if (item.isSectionHeader)
            text = "H:" + item.text;
        else
            text = item.text + (withIds ? "/" + juce::String (item.itemID) : juce::String());

        out.add (text);

        if (item.shouldBreakAfter)
            out.add ("|");
    }

    return out;
}

inline juce::String joined (const juce::PopupMenu& menu, bool withIds = false)
{
    return describeMenu (menu, withIds).joinIntoString (",");
}
} // namespace wr::test
