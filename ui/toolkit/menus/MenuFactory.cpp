/*
 * Writes the menu entries that carry layout or information instead of choices: column marks,
 * spacers, boxed headers and text lines. Each is an ordinary menu item whose text starts with a
 * marker from the look-and-feel's menu style, so the carrier's context must have a look-and-feel.
 */
#include "ui/toolkit/menus/MenuFactory.h"

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"

namespace wr
{
MenuFactory::MenuFactory (const UicCarrier& carrier) : UicCarrier (carrier)
{
    jassert (getUiContext() != nullptr && getUiContext()->getLookAndFeel() != nullptr);
}

const QvLookAndFeel& MenuFactory::getLookAndFeel() const
{
    return *getUiContext()->getLookAndFeel();
}

// The header flag together with id 0 keeps the entry from being chosen; the tick tells column
// marks from spacers.
void MenuFactory::addLayoutItem (juce::PopupMenu& menu, const juce::String& suffix, bool ticked) const
{
    juce::PopupMenu::Item item (getLookAndFeel().getMenuStyle().hashMarker + suffix);
    item.itemID = 0;
    item.isSectionHeader = true;
    item.isTicked = ticked;
    menu.addItem (std::move (item));
}

void MenuFactory::addColumnTopMark (juce::PopupMenu& menu) const
{
    addLayoutItem (menu, "t", true);
}

void MenuFactory::addColumnBottomMark (juce::PopupMenu& menu) const
{
    addLayoutItem (menu, "b", true);
}

void MenuFactory::addSpacer (juce::PopupMenu& menu, int height) const
{
    // A height of 12 gives the suffix "12"; a negative one adds a spacer without a number.
    addLayoutItem (menu, height < 0 ? juce::String() : juce::String (height), false);
}

void MenuFactory::addSectionHeader (juce::PopupMenu& menu, const juce::String& title) const
{
    menu.addSectionHeader (getLookAndFeel().getMenuStyle().bracketMarker + title);
}

void MenuFactory::addInfoText (juce::PopupMenu& menu, const juce::String& text,
                               const juce::Colour& colour) const
{
    const auto& style = getLookAndFeel().getMenuStyle();
    juce::StringArray lines;
    lines.addTokens (text, "\n", {});

    for (const auto& line : lines)
    {
        auto lineText = line;

        // ARGB 0 means no colour markup. Padding to eight digits fixes where the colour ends and
        // the text begins: 0x00ff8000 becomes "00ff8000".
        if (colour.getARGB() != 0)
            lineText = style.equalsMarker +
                       juce::String::toHexString ((juce::int64)colour.getARGB()).paddedLeft ('0', 8) + line;

        menu.addItem (infoTextItemId,
                      style.parenthesisMarker + juce::String (infoTextLineHeight) + ")" + lineText, false,
                      false);
    }

    addSpacer (menu, infoTextGap);
}
} // namespace wr
