#pragma once

#include "library/QuickPresetDescriptor.h"
#include "ui/editor/browser/RememberedSections.h"
#include "ui/editor/browser/WarpelScreenLayout.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/style/Configurable.h"
#include "ui/toolkit/views/ImagePanel.h"

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class ClickControl;
class PluginState;
class StateValueListener;

/** The module browser "WARPELS & TOOLS": one box per enabled module, the modules in a grid, the tools in a
    column. A click on a box puts its module into the rack (with its first quick preset, or the one clicked)
    or, when it is in the rack already, selects it; the browser then fades out. It lies over the module panel
    area, hidden until the module line's add button shows it. */
class WarpelScreen : public ImagePanel, public Configurable
{
public:
    /** Puts a quick preset into its module (the library's quick-preset load). */
    using QuickPresetLoader = std::function<void (const QuickPresetDescriptor&)>;

    /** The screen's plain base of areas of buttons. */
    class ButtonArea : public QvComponent
    {
    public:
        using QvComponent::QvComponent;
    };

    /** The face of a box: name, big icon, plus icon and teaser; shows the "on" look (index 1) while its
       module is in the rack. */
    class WarpelAddButton : public FlipControl
    {
    public:
        WarpelAddButton (const UicCarrier* carrier, WarpelId warpelId);
        ~WarpelAddButton() override;

        WarpelId getWarpelId() const noexcept { return m_warpelId; }

    private:
        WarpelId m_warpelId;
    };

    /** One module's box: its face and, when it has more than one quick preset, a button per further preset.
     */
    class WarpelRack : public ButtonArea
    {
    public:
        WarpelRack (WarpelScreen& screen, WarpelId warpelId, const QuickPresetGroup& quickPresets);
        ~WarpelRack() override;

        /** Puts the module into the rack with `descriptor` (null: no quick preset), or selects it when it is
           in the rack; then the screen fades out. */
        void addOrSelect (const QuickPresetDescriptor* descriptor);

        WarpelId getWarpelId() const noexcept { return m_warpelId; }
        WarpelAddButton& getAddButton() const noexcept { return *m_addButton; }
        const std::vector<ClickControl*>& getItems() const noexcept { return m_items; }

        /** Dims the quick-preset buttons and stops their clicks while the module is in the rack. */
        void setItemsActive (bool active);

        void resized() override;

    private:
        WarpelScreen& m_screen;
        WarpelId m_warpelId;
        const QuickPresetGroup& m_quickPresets;
        Observed<WarpelAddButton> m_addButton = nullptr;
        std::vector<Observed<ClickControl>> m_items;
    };

    /** `document`: the user-side document; `quickPresets`: the product context's quick-preset groups by
       module id (null or short: modules without quick presets). Builds the hidden screen, which remembers
       the sections selected from now on; the editor only positions it. */
    WarpelScreen (const UicCarrier& owner, PluginState& document,
                  const std::vector<QuickPresetGroup>* quickPresets);
    /** The same screen picking modules with `remembered`, which its owner keeps up to date (and which
        outlives the screen). */
    WarpelScreen (const UicCarrier& owner, PluginState& document,
                  const std::vector<QuickPresetGroup>* quickPresets, RememberedSections& remembered);
    ~WarpelScreen() override;

    static StyleClass& getStyleClassId() { return WarpelScreenKeys::getStyleClassId(); }
    const StyleClass& getStyleClass() const override;

    /** The library's quick-preset load. Until one is installed a box puts its module into the rack the way a
        module without quick presets goes in: switched on and shown. */
    void setQuickPresetLoader (QuickPresetLoader loader) { m_loader = std::move (loader); }
    /** Loads a quick preset through the installed loader (the menu's module reset shares it); nothing without
        one. */
    void loadQuickPreset (const QuickPresetDescriptor& descriptor);

    /** Brings the faces, the quick-preset buttons, the boxes' places and the close button in line with the
        modules' "VISIBLE" flags. */
    void update();

    /** Hides the screen: a 60 ms fade when it is showing, invisible at once in every case. */
    void fadeOut() { fadeOutScreen (*this); }

    RememberedSections& getRememberedSections() noexcept { return *m_remembered; }
    const std::vector<WarpelRack*>& getBoxes() const noexcept { return m_boxes; }
    WarpelRack* findBox (WarpelId id) const;
    ClickControl& getCloseButton() const noexcept { return *m_closeButton; }
    PluginState& getDocument() const noexcept { return m_document; }
    const WarpelScreenLayout& getLayout() const noexcept { return m_layout; }

    void mouseUp (const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void paintOverChildren (juce::Graphics& g) override;

    /** The screen's size when its background picture is missing: the module panel area. */
    static constexpr int fallbackWidth = 1040, fallbackHeight = 517;

private:
    WarpelScreen (const UicCarrier& owner, PluginState& document,
                  const std::vector<QuickPresetGroup>* quickPresets, std::unique_ptr<RememberedSections> own,
                  RememberedSections* remembered);

    void createUi();
    void registerListeners();
    const QuickPresetGroup& quickPresetsOf (WarpelId id) const;

    PluginState& m_document;
    Observed<const std::vector<QuickPresetGroup>> m_quickPresets;
    QuickPresetLoader m_loader;
    WarpelScreenLayout m_layout;
    /** The screen's own memory when it was given none. */
    std::unique_ptr<RememberedSections> m_ownRemembered;
    Observed<RememberedSections> m_remembered;
    Observed<ClickControl> m_closeButton = nullptr;
    std::vector<Observed<WarpelRack>> m_boxes;
    std::vector<std::unique_ptr<StateValueListener>> m_valueListeners;
    std::vector<std::unique_ptr<StateModel::ListenerBase>> m_listeners;
};
} // namespace wr
