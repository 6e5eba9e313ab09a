#pragma once

#include "state/model/SimpleStateModel.h"
#include "state/model/StateValueListener.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/QvComponent.h"

#include <memory>
#include <vector>

namespace wr
{
class CallbackPopupMenu;
class ClickControl;
class FlipControl;
class ImagePanel;
class LabelElement;
class PresetFilter;
class PresetManager;
class PresetPackFilterControl;
class PresetSearchControl;
class PresetTableView;
class PresetViewState;
class SelectableWarpelTags;
class TipClient;

/** The library's browsing area in place of the rack: the pack buttons on the left; on the right a header
    with the chosen pack's picture, title and number of presets, the search field, the liked-only switch,
    the module filter and the preset table; a title and a close button. Keeps no library data: everything
    it shows and changes lives in the manager's view state and preset filter. Builds the presets' menus.
    Message thread. */
class PresetBrowserControl : public QvComponent
{
public:
    static constexpr int width = 1040;
    static constexpr int height = 511;
    /** The right-hand column's width (header, search field, table). */
    static constexpr int presetColumnWidth = 432;

    static const juce::Rectangle<int> packFilterBounds;
    static const juce::Rectangle<int> searchBounds;
    static const juce::Rectangle<int> headerBounds;
    static const juce::Rectangle<int> tableBounds;
    static const juce::Point<int> likedFilterTopLeft;
    static const juce::Point<int> closeButtonTopLeft;
    static const juce::Point<int> tagsTopLeft;

    /** `manager` must outlive the browser. */
    PresetBrowserControl (const UicCarrier& carrier, PresetManager& manager);
    ~PresetBrowserControl() override;

    PresetManager& getManager() const noexcept { return m_manager; }
    PresetViewState& getViewState() const noexcept;
    PresetFilter& getFilter() const noexcept;

    /** The menu of a user's own preset ("Rename", "Delete"), for the line's menu button. */
    void fillContextMenu (CallbackPopupMenu& menu, const juce::String& hash);
    /** The administrators' menu of any preset; nothing for other users. */
    void fillRightClickMenu (CallbackPopupMenu& menu, const juce::String& hash);
    /** Asks, then deletes the preset; a preset with an author only for administrators. */
    void deletePreset (const juce::String& hash);
    /** Asks for a new name for the user's own preset, then renames it. */
    void showRenameDialog (const juce::String& hash);
    /** Asks an administrator for a new name of any preset, then renames it; `title` heads the dialog. */
    void renamePreset (const juce::String& hash, const juce::String& title);
    /** Asks an administrator for the preset's creator, who must already be the author of a preset (a
        name that is not is reported, with a similar one when there is one). */
    void setCreator (const juce::String& hash, const juce::String& title);
    /** Puts the preset at the position of the pack (a new place or a move) and reloads the lists. */
    void placeInPack (const juce::String& hash, const juce::String& pack, int position);
    /** Takes the preset out of the pack and reloads the lists; a failed removal changes nothing. */
    void removeFromPack (const juce::String& hash, const juce::String& pack);

    PresetPackFilterControl& getPackFilterControl() const noexcept { return *m_packFilterControl; }
    PresetSearchControl& getSearchControl() const noexcept { return *m_searchControl; }
    PresetTableView& getTableView() const noexcept { return *m_tableView; }
    FlipControl& getLikedFilterButton() const noexcept { return *m_likedFilterButton; }
    ClickControl& getCloseButton() const noexcept { return *m_closeButton; }
    LabelElement& getTitleLabel() const noexcept { return *m_titleLabel; }
    LabelElement& getCountLabel() const noexcept { return *m_countLabel; }
    ImagePanel& getPicturePanel() const noexcept { return *m_picturePanel; }
    SelectableWarpelTags& getWarpelTags() const noexcept { return *m_tags; }
    LabelElement& getWarpelCaption() const noexcept { return *m_caption; }
    ClickControl& getWarpelResetButton() const noexcept { return *m_resetButton; }

private:
    void createTitle();
    void createLikedFilterButton();
    void createTableHeader();
    void createCloseButton();
    void createWarpelFilter();
    void packTitleChanged (const juce::String& title);
    void refreshLinesOf (const juce::String& hash);
    /** Asks for a name in a dialog of the library's name field and hands the text of its second button on,
        while the browser exists. */
    void askForName (const juce::String& title, const juce::String& prompt, const juce::String& initialName,
                     const juce::String& confirmButton,
                     std::function<void (PresetBrowserControl&, const juce::String&)> answer);
    /** Asks for a new name of the preset and stores it (trimmed) when it is not empty and differs. */
    void askForNewName (const juce::String& hash, const juce::String& currentName, const juce::String& title,
                        const juce::String& prompt, const juce::String& confirmButton);
    /** Stores the preset's new name and shows it; a failure is reported and changes nothing. */
    void storeName (const juce::String& hash, const juce::String& name);
    void report (const juce::String& text);

    PresetManager& m_manager;
    Observed<PresetPackFilterControl> m_packFilterControl = nullptr;
    Observed<PresetSearchControl> m_searchControl = nullptr;
    Observed<PresetTableView> m_tableView = nullptr;
    Observed<FlipControl> m_likedFilterButton = nullptr;
    Observed<ClickControl> m_closeButton = nullptr;
    Observed<ImagePanel> m_picturePanel = nullptr;
    Observed<ImagePanel> m_shadowPanel = nullptr;
    Observed<LabelElement> m_titleLabel = nullptr;
    Observed<LabelElement> m_countLabel = nullptr;
    Observed<SelectableWarpelTags> m_tags = nullptr;
    Observed<LabelElement> m_caption = nullptr;
    Observed<ClickControl> m_resetButton = nullptr;
    /** The name of the module under the pointer, written by the tags, shown by the caption. */
    SimpleStateModel<juce::String> m_hoverText;
    std::unique_ptr<TipClient> m_tagsTip;
    std::vector<std::unique_ptr<StateValueListener>> m_listeners;
};
} // namespace wr
