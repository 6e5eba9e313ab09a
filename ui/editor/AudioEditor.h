#pragma once

#include "plugin/processor/EditorFactory.h"
#include "resources/tables/PenShape.h"
#include "ui/panels/WarpelUiContext.h"
#include "state/model/StateModel.h"
#include "ui/editor/AudioEditorBase.h"
#include "ui/editor/browser/RememberedSections.h"
#include "ui/toolkit/core/Observed.h"

#include <memory>
#include <vector>

namespace wr
{
class Box;
class EventResponder;
class FlipControl;
class MoveControl;
class StateValueListener;
class WarpelControlFactory;
class MainScreen;
class NotificationDisplay;
class SyncStatusVisibility;
class LibraryView;
class LabelElement;
class WarpelScreen;
class WarpelLine;
class AudioTriggerPanel;
class WarpelUi;
class QuickPresetDescriptor;

/** The product's editor: a 1040 x 635 frame that builds the product UI once the frame is ready (the main
    screen with its header, the module line, the module-panel area) and shows the panel of the module whose
    section is selected, chosen again at most once per timer tick after a watched state changed. Message
    thread. */
class AudioEditor : public AudioEditorBase
{
public:
    static constexpr int baseWidth = 1040;
    static constexpr int baseHeight = 635;
    /** "No module": the shown module before the first choice and while the rack is empty. */
    static constexpr int noModule = 14;

    explicit AudioEditor (AudioProcessor& processor, DisplayAreaSource displays = getDesktopDisplayAreas);
    ~AudioEditor() override;

    juce::Point<int> getBaseSize() const override { return {baseWidth, baseHeight}; }

    /** The factory that the plug-in installs, making this editor for each processor. */
    static std::unique_ptr<EditorFactory> createFactory();

    // What the screens built so far are, for the host, the snapshot tool and the tests.
    MainScreen* getMainScreen() const noexcept { return m_mainScreen; }
    QvComponent* getPanelArea() const noexcept { return m_panelArea; }
    WarpelLine* getModuleLine() const noexcept { return m_moduleLine; }
    /** The audio trigger's set-up panel (shown while the trigger's "setupIsVisible" is set). Built the first
        time the set-up is asked for, or here when asked for before (hidden then); null before the UI. */
    AudioTriggerPanel* getTriggerPanel();
    bool isTriggerPanelBuilt() const noexcept { return m_triggerPanel != nullptr; }
    Box* getHeaderBack() const noexcept { return m_headerBack; }
    /** The module browser: built the first time it shows (an empty rack, the line's add button), or here when
        asked for before (hidden then); null before the UI. */
    WarpelScreen* getWarpelScreen();
    bool isWarpelScreenBuilt() const noexcept { return m_warpelScreen != nullptr; }
    LibraryView* getLibraryView() const noexcept { return m_libraryView; }
    /** What says the library is opening where its preset name will be; null once it has opened. */
    LabelElement* getLibraryOpeningNote() const noexcept { return m_libraryOpeningNote; }
    NotificationDisplay* getNotificationDisplay() const noexcept { return m_notificationDisplay; }
    MoveControl* getMasterSlider() const noexcept { return m_masterSlider; }
    FlipControl* getBypassButton() const noexcept { return m_bypassButton; }
    WarpelUi* getModulePanel() const noexcept { return m_modulePanel; }
    int getShownModule() const noexcept { return m_shownModule; }
    bool isPanelShown() const noexcept { return m_panelShown; }
    /** Chooses a file and writes the favourite waves to it; a failed write is reported. */
    void exportFavouriteWaves();

    /** Asks whether to import favourite waves; on "Yes" chooses the file and imports it. */
    void confirmFavouriteWaveImport();
    /** Takes the favourite waves of an export file; a file that is no export, or slots that could not be
        written, open the "Error" dialog. */
    void importFavouriteWaves (const juce::File& file);

    /** Loads a module's quick preset into that module alone (the module reset of the "PRESET" menu). */
    void loadQuickPreset (const QuickPresetDescriptor& preset);

    /** Chooses the texts file used from the next start on ("TextsFilePath"); a changed path is reported. */
    void chooseTextSourceFile();

    /** The wave editor's three pens (ramp, bump, step), built with the UI and handed to every module panel.
     */
    const std::vector<PenShape>& getPens() const noexcept { return m_pens; }

    /** The record the panel of `module` is built from: the module's processor, this editor as carrier, the
        pens, the panel area as parent and the processor's shared display sources (the vector scope for the
        Pan and Width modules only). */
    WarpelUiContext createPanelContext (int module);

    /** Opens the MIDI setup dialog over the dialog layer (the answer to the MIDI setup event). */
    void openMidiSetupDialog();

    /** How often the shown panel was chosen again. */
    int getPanelChoices() const noexcept { return m_panelChoices; }

protected:
    /** The frame's timer pass, then the panel choice when a watched state changed, then the panel's rebuild
       of its stale parts. */
    void timerCallback() override;

private:
    /** Builds the UI; run once by the frame's deferred set-up. */
    void createUi();
    void registerStateListeners();
    /** Builds the hidden module browser in the place it has among the main screen's children, over the panel
        area, and lets the line follow it. */
    void buildWarpelScreen();
    /** Builds the audio trigger's set-up panel in the header, just above the line, and lets the line follow
       it. */
    void buildTriggerPanel();
    void updateSelectedSectionViews();
    void removeModulePanel();
    void addNotificationDisplay (juce::Component& header);
    void chooseFavouriteWaveImport();
    void addLibraryView();
    /** The places of the library's parts while it is not there (still opening, or not usable): the preset
        section's, which offers FXP files meanwhile; while it opens, the library section's and the preset
        name's, which say so. */
    void keepLibraryPlaces (bool libraryOpen);
    /** What reads the library: its view, the sync's status beside the notifications and the question about
        missing sound files. Built with the rest while the library is open; a library still opening (another
        instance has its turn at it) is not waited for: they are built when it has opened. */
    void addLibraryParts();
    /** Asks whether to download the library's missing sound files now: always in the instance's first
        editor, later only while the user has not declined in this version; never while a sync runs. */
    void askForFileSync();
    void addMasterSlider (juce::Component& header);
    void addBypassButton (juce::Component& header);
    /** Styles the master slider inactive while bypassed and switches the product logo's colours. */
    void bypassChanged (bool bypassed);

    /** The three pens of the wave editor: (kind, x, y) breakpoints, kind 1 or 3. */
    static std::vector<PenShape> makePens();

    Observed<WarpelUi> m_modulePanel = nullptr;
    /** The sections the browser and the line pick modules with, kept from the open on. */
    RememberedSections m_remembered;
    Observed<WarpelScreen> m_warpelScreen = nullptr;
    Observed<LibraryView> m_libraryView = nullptr;
    /** Says that the library is opening where its preset name will be, until it has opened. */
    Observed<LabelElement> m_libraryOpeningNote = nullptr;
    Observed<QvComponent> m_panelArea = nullptr;
    bool m_rebuildViews = true;
    int m_shownModule = noModule;
    bool m_panelShown = true;
    int m_panelChoices = 0;
    Observed<MainScreen> m_mainScreen = nullptr;
    std::vector<PenShape> m_pens;
    Observed<WarpelLine> m_moduleLine = nullptr;
    Observed<AudioTriggerPanel> m_triggerPanel = nullptr;
    Observed<Box> m_headerBack = nullptr;
    Observed<NotificationDisplay> m_notificationDisplay = nullptr;
    std::unique_ptr<SyncStatusVisibility> m_syncVisibility;
    std::unique_ptr<WarpelControlFactory> m_controlFactory;
    Observed<MoveControl> m_masterSlider = nullptr;
    Observed<FlipControl> m_bypassButton = nullptr;
    std::vector<std::unique_ptr<StateValueListener>> m_valueListeners;
    /** Builds the trigger panel when its set-up is first asked for. */
    std::unique_ptr<StateValueListener> m_triggerSetUpListener;
    std::unique_ptr<EventResponder> m_midiSetupResponder;
    /** Builds what reads the library once a library that was opening has opened. */
    std::unique_ptr<EventResponder> m_libraryOpenedResponder;
    /** Where among the editor's children the library view goes, also when it is built later: above the main
        screen and its layers. Their header holds the view's sync controls, which the view takes back as it
        goes, so the view must go first (children go last first). */
    int m_libraryViewPlace = -1;
    std::vector<std::unique_ptr<StateModel::ListenerBase>> m_listeners;
    /** The one pending file chooser of the settings entries. */
    std::unique_ptr<juce::FileChooser> m_fileChooser;
};
} // namespace wr
