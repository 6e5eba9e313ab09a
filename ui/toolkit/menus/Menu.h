#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace wr
{
/** A drop-down choice: a combo box whose look (text colour per state, font, insets and the selected item's
    icon) the program's look-and-feel takes from this component. The combo box draws no frame or arrow of
    its own; it fills this component. */
class Menu : public juce::Component
{
public:
    /** The combo box's text colour in each state, set on the `Menu`. */
    enum ColourIds
    {
        normalColourId = 0,
        mouseOverColourId = 1,
        popupShowingColourId = 3,
        disabledColourId = 4
    };

    /** The combo box of a `Menu`: remembers the icon of its selected item, so that painting looks the item
        up only when the selection has moved. */
    class Box : public juce::ComboBox
    {
    public:
        using juce::ComboBox::ComboBox;

        /** The image of the selected item (counting only top-level items with a non-zero id), or null when
            nothing is selected or the item has none. The box keeps its own copy, so that items replaced or
            cleared since the look-up can never leave it pointing at a deleted image. */
        const juce::Drawable* getSelectedIcon();

    private:
        int m_iconIndex = -1;
        std::unique_ptr<juce::Drawable> m_icon;
    };

    /** Places the text label after the look-and-feel has positioned it. */
    using LayoutFunction = std::function<void (Menu&)>;

    Menu();
    ~Menu() override;

    Box& getComboBox() noexcept { return m_box; }

    const juce::Font& getFont() const noexcept { return m_font; }
    void setFont (const juce::Font& font);

    /** Whether the selected item's icon is drawn in the box. */
    bool showsIcon() const noexcept { return m_showsIcon; }
    void setShowsIcon (bool shows);

    /** Whether the icon's highlighted variant is drawn while the mouse is over the box. */
    bool highlightsIconOnHover() const noexcept { return m_highlightsIconOnHover; }
    void setHighlightsIconOnHover (bool highlights);

    /** Pixels taken from the box's width for the icon area. */
    int getIconInset() const noexcept { return m_iconInset; }
    void setIconInset (int inset);

    /** The box's text label as the look-and-feel created it, or null (the box owns it). */
    juce::Label* getTextLabel() const noexcept { return m_textLabel.getComponent(); }
    void setTextLabel (juce::Label* label) noexcept { m_textLabel = label; }

    const juce::BorderSize<int>& getTextInsets() const noexcept { return m_textInsets; }
    void setTextInsets (juce::BorderSize<int> insets);

    float getMinimumHorizontalTextScale() const noexcept { return m_minimumHorizontalTextScale; }
    void setMinimumHorizontalTextScale (float scale);

    const LayoutFunction& getLayoutFunction() const noexcept { return m_layout; }
    void setLayoutFunction (LayoutFunction layout);

    void resized() override;

private:
    /** Lets the look-and-feel place the text again and repaints the box. */
    void restyle();

    juce::Font m_font;
    bool m_showsIcon = false;
    bool m_highlightsIconOnHover = false;
    int m_iconInset = 0;
    juce::Component::SafePointer<juce::Label> m_textLabel;
    juce::BorderSize<int> m_textInsets;
    float m_minimumHorizontalTextScale = 0.0f;
    LayoutFunction m_layout;
    Box m_box;
};

/** When `box` belongs to a `Menu`, gives `label` the box's bounds less the `Menu`'s text insets, the `Menu`'s
    minimum horizontal text scale and font, then runs the `Menu`'s layout function; does nothing otherwise. */
void positionComboBoxTextInMenu (juce::ComboBox& box, juce::Label& label);
} // namespace wr
