/*
 * Passes look settings from a `Menu` to the combo box that fills it. Setters that affect the text
 * place the label again through `restyle`, while those for the icon just repaint.
 * `positionComboBoxTextInMenu` reads the stored insets, scale, font and layout function back from
 * the box's parent.
 */
#include "ui/toolkit/menus/Menu.h"

namespace wr
{
const juce::Drawable* Menu::Box::getSelectedIcon()
{
    const int index = getSelectedItemIndex();

    if (index == m_iconIndex)
        return m_icon.get();

    m_iconIndex = index;
    m_icon.reset();

    if (auto* root = getRootMenu(); root != nullptr && index >= 0)
    {
        int n = 0;

        for (juce::PopupMenu::MenuItemIterator it (*root); it.next();)
        {
            const auto& item = it.getItem();

            // Headers and separators have id 0 and do not count in the combo box's index: with a
            // header, item 5, a separator and item 9, index 1 is item 9.
            if (item.itemID == 0)
                continue;

            if (n++ == index)
            {
                if (item.image != nullptr)
                    m_icon = item.image->createCopy();
                break;
            }
        }
    }

    return m_icon.get();
}

//==============================================================================
Menu::Menu()
{
    addAndMakeVisible (m_box);
}

Menu::~Menu() = default;

void Menu::restyle()
{
    // Called directly because the bounds have not changed; `ComboBox::resized` makes the
    // look-and-feel position the label.
    m_box.resized();
    m_box.repaint();
}

void Menu::setFont (const juce::Font& font)
{
    m_font = font;
    restyle();
}

void Menu::setShowsIcon (bool shows)
{
    m_showsIcon = shows;
    m_box.repaint();
}

void Menu::setHighlightsIconOnHover (bool highlights)
{
    m_highlightsIconOnHover = highlights;
    m_box.repaint();
}

void Menu::setIconInset (int inset)
{
    m_iconInset = inset;
    m_box.repaint();
}

void Menu::setTextInsets (juce::BorderSize<int> insets)
{
    m_textInsets = insets;
    restyle();
}

void Menu::setMinimumHorizontalTextScale (float scale)
{
    m_minimumHorizontalTextScale = scale;
    restyle();
}

void Menu::setLayoutFunction (LayoutFunction layout)
{
    m_layout = std::move (layout);
    restyle();
}

void Menu::resized()
{
    m_box.setBounds (getLocalBounds());
}

//==============================================================================
void positionComboBoxTextInMenu (juce::ComboBox& box, juce::Label& label)
{
    auto* menu = dynamic_cast<Menu*> (box.getParentComponent());

    if (menu == nullptr)
        return;

    label.setBounds (menu->getTextInsets().subtractedFrom (box.getBounds()));
    label.setMinimumHorizontalScale (menu->getMinimumHorizontalTextScale());
    label.setFont (menu->getFont());

    // Runs last, so it can override the bounds, scale and font set above.
    if (const auto& layout = menu->getLayoutFunction())
        layout (*menu);
}
} // namespace wr
