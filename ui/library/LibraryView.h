#pragma once

#include "net/SyncStatus.h"
#include "state/model/StateValueListener.h"
#include "ui/library/EditPackDialog.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/views/ImagePanel.h"

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class CallbackPopupMenu;
class ClickControl;
class LabelElement;
class LibraryHost;
class PluginStateMetaData;
class PresetBrowserControl;
class PresetChooser;
class PresetManager;
class ProgressBar;

/** The preset library's screen in place of the module rack, and the library's controls that stay in the
    header: the preset chooser, the sync button, a thin sync progress bar and the sync status label. Follows
   the sync worker's status and adds the library's entries to the main menu. Message thread. */
class LibraryView : public ImagePanel, public TimerSlave
{
public:
    /** The sync worker as the view uses it: its status (none: the view never shows a sync) and the start of a
        run (refused runs report themselves). */
    struct Sync
    {
        Observed<SimpleStateModel<SyncStatus>> status = nullptr;
        std::function<bool()> start;
    };

    static const juce::Rectangle<int> presetChooserBounds;
    static const juce::Rectangle<int> presetBrowserBounds;
    static const juce::Rectangle<int> syncProgressBounds;
    static const juce::Rectangle<int> syncStatusBounds;
    static const juce::Point<int> syncButtonTopLeft;

    /** The library of `manager` for the document of `metaData`; both must outlive the view. Invisible until
        shown. */
    LibraryView (const UicCarrier& carrier, PresetManager& manager, PluginStateMetaData& metaData, Sync sync);
    ~LibraryView() override;

    void setImage (const BinaryObject& resource, bool halfSize) override;

    /** Joins the editor that holds `host`, its main screen (and, as its child, this view): the chooser goes
        into the header, and the library's builders into the main menu, before the program-file entries. */
    void attachTo (LibraryHost& host);
    /** Shows the library in place of the rack, or the rack again. */
    void setLibraryVisible (bool show);
    /** Moves the sync controls into `parent`; while `independent`, they stay shown with the rack too. */
    void moveSyncControlsTo (juce::Component& parent, bool independent, bool visible);

    void timerCallback() override;
    void visibilityChanged() override;
    /** Gives up keys that come while a dialog is open (see `mayHoldKeys`). */
    void focusGained (FocusChangeType cause) override;

    /** Starts a sync unless one runs. */
    void startSync();

    /** The menu's actions. */
    void initPreset();
    void savePreset();
    void saveAndOverwritePreset();
    void toggleLegacyPresets();

    /** The entries of the "PRESET", "PRESET LIBRARY" sections. */
    void addPresetEntries (CallbackPopupMenu& menu);
    void addSyncEntry (CallbackPopupMenu& menu);
    void addLegacyPresetsEntry (CallbackPopupMenu& menu);
    /** The administrators' pack entries ("ADMIN: PACKS"). */
    void addPackEntries (CallbackPopupMenu& menu);
    /** Asks an administrator for a new pack's name and adds the pack; a name that is taken is reported. */
    void addNewPack();
    /** Opens an administrator's dialog on the pack's teaser and picture; "Save" writes them. Its pictures
        are chosen with the system's file chooser unless another asker is given. */
    void editPack (const juce::String& packName, EditPackDialog::FileAsker askForFile = {});

    PresetChooser* getPresetChooser() const noexcept { return m_presetChooser; }
    PresetBrowserControl& getPresetBrowser() const noexcept { return *m_browser; }
    ClickControl& getSyncButton() const noexcept { return *m_syncButton; }
    ProgressBar& getProgressBar() const noexcept { return *m_progressBar; }
    LabelElement& getSyncStatusLabel() const noexcept { return *m_syncStatusLabel; }
    int getSyncState() const noexcept { return m_syncState; }

private:
    void createBrowser();
    void createSyncButton();
    void createProgressBar();
    void createSyncStatusLabel();
    void syncStatusChanged (const SyncStatus& status);
    /** Asks for a name and saves under it; `replacedHash` names the preset the save replaces. */
    void askNameAndSave (const juce::String& initialName, const juce::String& replacedHash);
    void report (const juce::String& text) const;

    PresetManager& m_manager;
    PluginStateMetaData& m_metaData;
    Sync m_sync;
    Observed<LibraryHost> m_host = nullptr;
    Observed<PresetChooser> m_presetChooser = nullptr;
    Observed<PresetBrowserControl> m_browser = nullptr;
    Observed<ProgressBar> m_progressBar = nullptr;
    Observed<LabelElement> m_syncStatusLabel = nullptr;
    Observed<ClickControl> m_syncButton = nullptr;
    int m_dotCounter = 0;
    bool m_syncControlsIndependent = true;
    juce::String m_syncMessage;
    float m_syncProgress = 0.0f;
    int m_syncState = 0;
    std::vector<std::unique_ptr<StateValueListener>> m_listeners;
};
} // namespace wr
