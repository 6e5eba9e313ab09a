#pragma once

#include "library/LibraryTables.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/core/Observed.h"

#include <memory>

namespace wr
{
class CallbackPopupMenu;
class ClickControl;
class FlipControl;
class LabelElement;
class LambdaControlLayout;
class PresetBrowserControl;
class WarpelTags;

/** One row of the preset table: a heart that shows and toggles the like, the name, a menu button for the
    user's own presets and the module tags of the modules the preset uses. A double click loads the preset,
    a popup-menu click (right button, or left with ctrl) opens its menu. The table hands it rows; a line
    never reads the list itself, and it shows the ON look while its preset is the current one. */
class PresetLine : public CompositeControl
{
public:
    PresetLine (const UicCarrier* carrier, PresetBrowserControl& browser);
    ~PresetLine() override;

    static constexpr int nameWidth = 198;

    /** Shows the row: name, heart, tags, tip and the current-preset look. */
    void setPreset (const Preset& preset);
    /** Applies the line's own row again (after the current preset changed). */
    void refresh();
    const Preset& getPreset() const noexcept { return m_preset; }

    bool isToggled() const override;
    void stateIndexChanged() override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    FlipControl& getLikeButton() const noexcept { return *m_likeButton; }
    ClickControl& getMenuButton() const noexcept { return *m_menuButton; }
    LabelElement& getNameLabel() const noexcept { return *m_nameLabel; }
    WarpelTags& getTags() const noexcept { return *m_tags; }
    juce::String getTipText() const { return m_tip; }

    /** A popup-menu click: the right button, or the left one with ctrl held. */
    static bool isPopupMenuClick (const juce::MouseEvent& e);

private:
    struct HoverDelegate;

    void createUi();
    void layoutParts (LambdaControlLayout& layout) const;
    void updateButtons();
    void likeClicked();
    void showMenu (bool rightClick, juce::Point<int> screenPosition);
    juce::String makeTip() const;

    PresetBrowserControl& m_browser;
    Preset m_preset;
    Observed<FlipControl> m_likeButton = nullptr;
    Observed<ClickControl> m_menuButton = nullptr;
    Observed<LabelElement> m_nameLabel = nullptr;
    Observed<WarpelTags> m_tags = nullptr;
    juce::String m_tip;
    std::unique_ptr<HoverDelegate> m_hoverDelegate;
};
} // namespace wr
