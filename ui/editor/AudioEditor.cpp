#include "ui/editor/AudioEditor.h"

#include "plugin/context/QuickPresetService.h"
#include "plugin/context/WarpelRackContext.h"
#include "plugin/params/ValueReadings.h"
#include "plugin/processor/AudioProcessor.h"
#include "plugin/registry/WarpelConfig.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/WarpelSlotOrder.h"
#include "state/document/PluginState.h"
#include "ui/editor/FavouriteWaveFiles.h"
#include "ui/editor/MainScreen.h"
#include "plugin/notifications/ProductNotifications.h"
#include "resources/constants/PreferenceKeys.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "ui/editor/SettingsMenu.h"
#include "texts/Texts.h"
#include "ui/editor/browser/WarpelScreen.h"
#include "ui/editor/line/WarpelLine.h"
#include "ui/editor/trigger/AudioTriggerPanel.h"
#include "ui/library/LibraryView.h"
#include "library/PresetManager.h"
#include "ui/editor/notifications/NotificationDisplay.h"
#include "ui/editor/notifications/SyncStatusVisibility.h"
#include "net/SyncThread.h"
#include "state/context/UserQueueContext.h"
#include "state/context/AudioPluginContext.h"
#include "ui/modules/ModulePanels.h"
#include "ui/panels/WarpelUi.h"
#include "ui/panels/WarpelUiContext.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/svg/EmbeddedIcons.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/styles/StateLists.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/DialogInfoAttachment.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/standard/MidiSetupDialog.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventFactory.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/text/MarkupEscape.h"

#include <cmath>

namespace wr
{
namespace
{
    class ProductEditorFactory : public EditorFactory
    {
    public:
        std::unique_ptr<juce::AudioProcessorEditor> createEditor (AudioProcessor& processor) override
        {
            return std::make_unique<AudioEditor> (processor);
        }
    };

    /** Only marks the shown panel for a new choice at the next tick; it is registered on many nodes. */
    class RebuildTrigger : public StateModel::ListenerBase
    {
    public:
        explicit RebuildTrigger (bool& flag) : m_flag (flag) {}
        void stateChanged (const StateUpdateContext&, StateModel&) override { m_flag = true; }

    private:
        bool& m_flag;
    };

    const juce::Rectangle<int> panelAreaBounds{0, 92, 1040, 517};
    const juce::Rectangle<int> headerBounds{0, 0, 1040, 44};
    const juce::Rectangle<int> moduleLineBounds{0, 44, 1040, 48};
    const juce::Rectangle<int> notificationBounds{730, 7, 244, 30};
    // Wide enough for its caption's 16 px font, between the sync button and the notifications.
    const juce::Rectangle<int> masterMixBounds{633, 7, 92, 30};
    const juce::Point<int> libraryViewTopLeft{0, 92};

    Bounds boundsOf (const juce::Rectangle<int>& r)
    {
        return Bounds (r.getX(), r.getY(), r.getWidth(), r.getHeight());
    }
} // namespace

AudioEditor::AudioEditor (AudioProcessor& processor, DisplayAreaSource displays)
    : AudioEditorBase (processor, std::move (displays))
{
    init ([this] { createUi(); });
}

AudioEditor::~AudioEditor()
{
    // The screens first (the module panel goes with the panel area in the main screen), then the listeners.
    // The display's visibility hand-over goes before the display does.
    m_syncVisibility.reset();
    m_midiSetupResponder.reset();
    m_libraryOpenedResponder.reset();
    // No panel is built while the others go.
    m_triggerSetUpListener.reset();
    // A trigger panel going ends the trigger's monitoring that a solo asked for (another editor's too); one
    // never built goes all the same.
    if (m_moduleLine != nullptr && m_triggerPanel == nullptr)
        AudioTriggerPanel::endTriggerMonitoring (getProcessor().getUserDocument());
    deleteChildrenLastFirst (*this);
    m_modulePanel = nullptr;
    m_fileChooser.reset();
    m_valueListeners.clear();
    m_listeners.clear();
}

std::unique_ptr<EditorFactory> AudioEditor::createFactory()
{
    return std::make_unique<ProductEditorFactory>();
}

void AudioEditor::createUi()
{
    auto& context = getEditorUiContext();
    const auto& palette = context.getUiFactory().getPalette();

    if (auto* lookAndFeel = context.getLookAndFeel())
        ProductUiFactory::applyDefaultColours (*lookAndFeel);
    m_pens = makePens();
    m_mainScreen = &MainScreen::addToEditor (*this);
    // The background paints every pixel of the window that no screen covers.
    if (const auto* background = findEmbeddedSvg ("background.svg"))
        m_mainScreen->setImage (*background, true);
    auto& header = m_mainScreen->getHeaderParent();
    // A library still opening (another instance has its turn at it) is not waited for: what reads it is built
    // when it has opened (addLibraryParts). One that could not be opened is not offered.
    const auto& manager = getProcessor().getBaseContext().getPresetManager();
    const bool libraryOpen = manager.isLibraryOpen();
    const bool libraryUsable = libraryOpen && manager.getDatabaseInitializer().isReadable();
    m_libraryViewPlace = getNumChildComponents();
    if (libraryUsable)
        addLibraryView();
    else
        keepLibraryPlaces (libraryOpen);
    SettingsMenu::registerSections (*this);

    m_panelArea =
        &addOwned (*m_mainScreen, std::make_unique<QvComponent> (getCarrier()), boundsOf (panelAreaBounds));

    // The module browser stays hidden until the line's add button or an empty rack shows it; most opens never
    // show it, so it is built then. The sections it picks modules with are remembered from the open on.
    auto& document = getProcessor().getUserDocument();
    m_valueListeners.push_back (rememberSelectedSections (document, m_remembered));

    auto& productContext = getProcessor().getBaseContext();
    auto moduleLine = std::make_unique<WarpelLine> (getCarrier(), document, nullptr, nullptr, m_remembered,
                                                    nullptr, StyleWrapper());
    moduleLine->replaceStyle (AttributeListSet{WarpelLine::paletteStyle (palette)});
    moduleLine->setWarpelRemover ([&productContext] (WarpelId id) { removeWarpel (productContext, id); });
    moduleLine->setScreenBuilder ([this] { getWarpelScreen(); });
    m_moduleLine = &addOwned (header, std::move (moduleLine), boundsOf (moduleLineBounds));

    // The audio trigger's set-up panel over the line and the top of the panels, while its set-up is asked
    // for: built the first time it is (at once when it is asked for already).
    m_triggerSetUpListener.reset (
        static_cast<SimpleStateModel<bool>&> (document.audioTriggering.setupIsVisible)
            .addValueListener (
                true,
                [this] (bool)
                {
                    // A listener called before this one may have taken the request back.
                    if (getProcessor().getUserDocument().audioTriggering.setupIsVisible.m_value)
                        getTriggerPanel();
                }));
    if (libraryUsable)
        askForFileSync();

    // The header's own back: opaque, behind every header item.
    auto headerBack = std::make_unique<Box> (getCarrier(), StyleWrapper());
    AttributeList back;
    back.set (Box::BACK, palette.background);
    headerBack->replaceStyle (AttributeListSet{back});
    m_headerBack = &addOwned (header, std::move (headerBack), boundsOf (headerBounds));
    m_headerBack->toBack();
    m_headerBack->setOpaque (true);

    m_mainScreen->addHelpButtons();
    addMasterSlider (header);
    addBypassButton (header);
    addNotificationDisplay (header);
    // The global-sidechain notice concerns documents of older versions only; once the editor shows, it goes.
    context.getEventFactory().postEvent (
        IntEvent (removeNotificationActionId, NotificationIds::globalSidechainSettingChanged));
    if (auto* dispatcher = getProcessor().getBaseContext().getEventDispatcher())
        m_midiSetupResponder = EventResponder::callFunctionOn (
            *dispatcher, {openMidiSetupActionId}, [this] (const Event&) { openMidiSetupDialog(); });
    registerStateListeners();
    if (!libraryOpen)
        addLibraryParts();
    finishInit();
}

void AudioEditor::keepLibraryPlaces (bool libraryOpen)
{
    // FXP files need no library: the preset section offers them by itself until the library's view, built
    // later, adds them with its own entries in the same place.
    auto& sections = getEditorUiContext().getMenuSections();
    sections.keepPlace (MenuSections::preset,
                        [this] (CallbackPopupMenu& menu) { m_mainScreen->addFxpEntries (menu); });
    if (libraryOpen)
        return;
    // Where the library's parts will be, the editor says it is opening.
    const auto opening = Texts::get().libraryOpening.text;
    sections.keepPlace (MenuSections::presetLibrary,
                        [opening] (CallbackPopupMenu& menu) { menu.addItem ({}, opening, false); });
    auto note = std::make_unique<LabelElement> (&getCarrier(), LabelText (opening),
                                                StyleWrapper (&ProductStyles::presetChooserLabelStyle));
    note->setInterceptsMouseClicks (false, false);
    m_libraryOpeningNote = &addOwned (m_mainScreen->getHeaderParent(), std::move (note),
                                      boundsOf (LibraryView::presetChooserBounds));
}

void AudioEditor::addLibraryParts()
{
    auto& productContext = getProcessor().getBaseContext();
    auto& manager = productContext.getPresetManager();
    if (!manager.isLibraryOpen())
    {
        if (auto* dispatcher = productContext.getEventDispatcher();
            dispatcher != nullptr && !m_libraryOpenedResponder)
            m_libraryOpenedResponder = EventResponder::callFunctionOn (
                *dispatcher, {libraryOpenedActionId}, [this] (const Event&) { addLibraryParts(); });
        return;
    }
    if (m_libraryView != nullptr)
        return;
    if (m_libraryOpeningNote != nullptr)
        if (auto* header = m_libraryOpeningNote->getParentComponent())
            removeOwned (*header, *m_libraryOpeningNote); // taken back from the header and deleted here
    m_libraryOpeningNote = nullptr;
    // A library that could not be opened after all (another instance kept it past the wait) has said so; the
    // window offers nothing of it.
    if (!manager.getDatabaseInitializer().isReadable())
    {
        getEditorUiContext().getMenuSections().giveUpPlace (MenuSections::presetLibrary);
        return;
    }
    addLibraryView();
    if (m_notificationDisplay != nullptr && m_syncVisibility == nullptr)
        if (auto* sync = productContext.getLibrarySync())
            m_syncVisibility =
                std::make_unique<SyncStatusVisibility> (*m_notificationDisplay, sync->getStatusModel());
    askForFileSync();
}

WarpelScreen* AudioEditor::getWarpelScreen()
{
    if (m_warpelScreen == nullptr && m_moduleLine != nullptr)
        buildWarpelScreen();
    return m_warpelScreen;
}

void AudioEditor::buildWarpelScreen()
{
    auto& productContext = getProcessor().getBaseContext();
    auto warpelScreen =
        std::make_unique<WarpelScreen> (getCarrier(), getProcessor().getUserDocument(),
                                        &productContext.getWarpelRackContext().m_quickPresets, m_remembered);
    warpelScreen->setTopLeftPosition (panelAreaBounds.getPosition());
    // A module joins the rack with the quick preset it was added with, its default section selected.
    warpelScreen->setQuickPresetLoader ([] (const QuickPresetDescriptor& preset)
                                        { wr::loadQuickPreset (preset, true); });
    // Just above the panel area, as if built with it: what lies over it and the focus order stay.
    const int above = m_mainScreen->getIndexOfChildComponent (m_panelArea) + 1;
    m_warpelScreen = &addOwnedChild (*m_mainScreen, std::move (warpelScreen), above);
    m_moduleLine->attachScreen (*m_warpelScreen);
}

AudioTriggerPanel* AudioEditor::getTriggerPanel()
{
    if (m_triggerPanel == nullptr && m_moduleLine != nullptr)
        buildTriggerPanel();
    return m_triggerPanel;
}

void AudioEditor::buildTriggerPanel()
{
    auto& trigger = getProcessor().getAudioTrigger();
    auto triggerPanel = std::make_unique<AudioTriggerPanel> (
        getCarrier(), getProcessor().getUserDocument(), trigger.getFloatingGraphData(),
        trigger.getSnapshotGraphData(), [&processor = getProcessor()] { return processor.getSampleRate(); });
    triggerPanel->setTopLeftPosition (moduleLineBounds.getPosition());
    // Just above the line, as if built with it: the header items added after it stay over it.
    auto& header = m_mainScreen->getHeaderParent();
    const int above = header.getIndexOfChildComponent (m_moduleLine) + 1;
    m_triggerPanel = &addOwnedChild (header, std::move (triggerPanel), above);
    m_moduleLine->attachTriggerPanel (*m_triggerPanel);
}

void AudioEditor::addLibraryView()
{
    // The library goes over the rack, below the header; its chooser and sync controls join the header.
    auto& productContext = getProcessor().getBaseContext();
    LibraryView::Sync sync;
    if (auto* worker = productContext.getLibrarySync())
    {
        sync.status = &worker->getStatusModel();
        sync.start = [worker] { return worker->startSync(); };
    }
    auto view = std::make_unique<LibraryView> (getCarrier(), productContext.getPresetManager(),
                                               getProcessor().getUserDocument().metaData, std::move (sync));
    view->setTopLeftPosition (libraryViewTopLeft);
    // Above the main screen and its layers, below whatever came after them (a dialog open when the library
    // opened): the header that takes the sync controls goes after the view, which takes them back.
    m_libraryView = &addOwnedChild (*this, std::move (view), m_libraryViewPlace);
    m_libraryView->attachTo (*m_mainScreen);
    if (const auto* background = findEmbeddedSvg ("background_preset_browser.svg"))
        m_libraryView->setImage (*background, true);
    m_libraryView->moveSyncControlsTo (m_mainScreen->getHeaderParent(), true, true);
}

void AudioEditor::askForFileSync()
{
    auto& productContext = getProcessor().getBaseContext();
    auto& files = productContext.getPresetManager().getDownloadFiles();
    const bool firstCheck = files.beginPromptCheck();
    auto* worker = productContext.getLibrarySync();
    if (worker == nullptr || !files.findFirstDownloadableFile() || worker->isRunning())
        return;
    if (!firstCheck && PreferenceKeys::downloadFileDialog.getValue().isNotEmpty())
        return;

    const auto& texts = Texts::get();
    auto& dialogs = getEditorUiContext().getDialogs();
    auto* question = dialogs.createConfirmDialog (texts.warpelRackDownloadFilesDialogTitle.text,
                                                  texts.warpelRackDownloadFilesDialogQuestion.text,
                                                  texts.warpelRackDownloadFilesDialogHint.text,
                                                  {texts.warpelRackDownloadFilesDialogButtonCancel.text,
                                                   texts.warpelRackDownloadFilesDialogButtonDownload.text});
    juce::Component::SafePointer<AudioEditor> editor (this);
    question->openWithCallback (
        [editor, worker] (const int& answer)
        {
            if (editor == nullptr)
                return;
            const auto& t = Texts::get();
            auto& shown = editor->getEditorUiContext().getDialogs();
            if (answer == 1)
            {
                // A sync that will not start has said why itself; one that fails once started says why in
                // a report, which takes the started message's place.
                if (!worker->isRunning() && worker->startSync())
                    if (auto* started =
                            shown.showMessageDialog (t.warpelRackDownloadFilesConfirmedTitle.text,
                                                     t.warpelRackDownloadFilesConfirmedMessage.text,
                                                     t.warpelRackDownloadFilesConfirmedHint.text,
                                                     t.warpelRackDownloadFilesConfirmedButton.text))
                        shown.replaceByNextReport (*started);
            }
            else if (answer == 0)
            {
                shown.showMessageDialog (t.warpelRackDownloadFilesCancelledTitle.text,
                                         t.warpelRackDownloadFilesCancelledMessage.text,
                                         t.warpelRackDownloadFilesCancelledHint.text,
                                         t.warpelRackDownloadFilesCancelledButton.text);
                PreferenceKeys::downloadFileDialog.setValue (
                    juce::String (juce::Time::currentTimeMillis() / 60000));
            }
        });
}

void AudioEditor::addMasterSlider (juce::Component& header)
{
    m_controlFactory = std::make_unique<WarpelControlFactory> (getCarrier(), noModule, 3, *this, true);
    auto& box =
        addOwned (header, std::make_unique<Box> (getCarrier(), StyleWrapper()), boundsOf (masterMixBounds));
    m_masterSlider = m_controlFactory->addMasterSlider (box, getProcessor().getUserDocument().masterMix,
                                                        false, &ValueReadings::masterMix, "Master Mix",
                                                        Texts::get().warpelRackMasterMix.text, true);
}

void AudioEditor::addBypassButton (juce::Component& header)
{
    const auto& p = getEditorUiContext().getUiFactory().getPalette();
    auto& bypassed = getProcessor().getUserDocument().bypassed;
    auto button = std::make_unique<FlipControl> (
        &getCarrier(), std::make_unique<ValueAdapter> (bypassed, ValueAdapter::IntText()), nullptr, 0, true);
    auto back = std::make_unique<SvgElement> (
        &getCarrier(), embeddedIconStates ("icon_main_power_shape.1a.svg"), StyleWrapper());
    back->replaceStyle (
        AttributeListSet{svgStateColours ({p.toggleBack, p.toggleBackOver, p.toggleBackDown, p.toggleBack,
                                           p.toggleBackOver, p.toggleBackDown, p.toggleBackDisabled})});
    auto front = std::make_unique<SvgElement> (&getCarrier(), embeddedIconStates ("icon_main_power.1a.svg"),
                                               StyleWrapper());
    front->replaceStyle (AttributeListSet{svgStateColours (
        {p.accentText, p.accentTextOver, p.accentTextDown, p.text, p.textOver, p.textDown, p.captionText})});
    button->addElement (ElementId ("BACK"), std::move (back));
    button->addElement (ElementId ("FRONT"), std::move (front));
    button->setTip (Texts::get().bypass.text);
    m_bypassButton = &addOwned (header, std::move (button), TopLeft (8, 7));

    // The product logo shows the bypass: set 0 while the rack plays, set 1 while it is bypassed.
    if (auto* logo = m_mainScreen->getProductLink())
        if (auto* logoFront = dynamic_cast<Configurable*> (logo->findElement (ElementId ("FRONT"))))
            logoFront->replaceStyle (AttributeListSet{
                svgStateColours ({p.accentText, p.accentTextOver, p.accentTextDown, p.accentText,
                                  p.accentTextOver, p.accentTextDown, p.accentText}),
                svgStateColours ({p.text, p.textOver, p.textDown, p.text, p.textOver, p.textDown, p.text})});
}

void AudioEditor::bypassChanged (bool bypassed)
{
    if (m_masterSlider != nullptr)
        m_controlFactory->styleMasterSlider (*m_masterSlider, !bypassed);
    if (auto* logo = m_mainScreen->getProductLink())
        if (auto* logoFront = dynamic_cast<Configurable*> (logo->findElement (ElementId ("FRONT"))))
            if (logoFront->getAttributeLists().size() > (bypassed ? 1u : 0u))
                logoFront->setKindIndex (bypassed ? 1 : 0);
}

void AudioEditor::openMidiSetupDialog()
{
    auto& dialogs = getEditorUiContext().getDialogs();
    if (dialogs.getLayer() == nullptr || dialogs.isLayerGone())
        return;
    auto* dialog = dialogs.prepare (
        std::make_unique<MidiSetupDialogWarpelRack> (476, 300, getProcessor().getMidiInputDeviceNames(),
                                                     getProcessor().getUserDocument()),
        std::make_unique<CommonStyleClass::TitleDialog_Default>());
    DialogInfoAttachment::attach (*dialog, 3, 292, Texts::get().warpelRackDialogMidiSetupInfoText.text);
    dialog->openWithCallback ([] (const int&) {});
}

void AudioEditor::addNotificationDisplay (juce::Component& header)
{
    auto* userSide = getProcessor().getPluginContext().getUserSide();
    if (userSide == nullptr || userSide->getNotifications() == nullptr)
        return;
    m_notificationDisplay = &addOwned (
        header, std::make_unique<NotificationDisplay> (&getCarrier(), *userSide->getNotifications()),
        boundsOf (notificationBounds));
    // The sync worker changes the status; the display is shown only while the sync is idle. The sync holds
    // the library's connection: for a library still opening, it is set up with the library's parts.
    if (!getProcessor().getBaseContext().getPresetManager().isLibraryOpen())
        return;
    if (auto* sync = getProcessor().getBaseContext().getLibrarySync())
        m_syncVisibility =
            std::make_unique<SyncStatusVisibility> (*m_notificationDisplay, sync->getStatusModel());
}

void AudioEditor::exportFavouriteWaves()
{
    m_fileChooser = std::make_unique<juce::FileChooser> (
        Texts::get().warpelRackExportWavesFileDialogTitle.text, juce::File(), "*.json");
    juce::Component::SafePointer<AudioEditor> editor (this);
    m_fileChooser->launchAsync (
        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
            juce::FileBrowserComponent::warnAboutOverwriting,
        [editor] (const juce::FileChooser& chooser)
        {
            const auto file = chooser.getResult();
            if (editor == nullptr || file == juce::File())
                return;
            auto& context = editor->getProcessor().getBaseContext();
            auto& handler = context.getWarpelRackContext().getFavoriteWaveHandler();
            if (!FavouriteWaveFiles::exportToFile (handler, getWarpelWaveConfigs(), file))
                context.postStringEvent (reportActionId,
                                         Texts::get().fxpSaveCannotCreateFile.format (
                                             {{"path", escapeTextMarkup (file.getFullPathName())}}));
        });
}

void AudioEditor::confirmFavouriteWaveImport()
{
    const auto& texts = Texts::get();
    auto* dialog = getEditorUiContext().getDialogs().showConfirmDialog (
        texts.warpelRackImportWavesFileConfirmDialogTitle.text,
        texts.warpelRackImportWavesFileConfirmDialogQuestion.text, {}, {"Yes", "No"});
    if (dialog == nullptr)
        return;
    juce::Component::SafePointer<AudioEditor> editor (this);
    dialog->setResultCallback (
        [editor] (int result)
        {
            if (editor != nullptr && result == 0)
                editor->chooseFavouriteWaveImport();
        });
}

void AudioEditor::chooseFavouriteWaveImport()
{
    m_fileChooser = std::make_unique<juce::FileChooser> (
        Texts::get().warpelRackImportWavesFileDialogTitle.text, juce::File(), "*.json");
    juce::Component::SafePointer<AudioEditor> editor (this);
    m_fileChooser->launchAsync (juce::FileBrowserComponent::openMode |
                                    juce::FileBrowserComponent::canSelectFiles,
                                [editor] (const juce::FileChooser& chooser)
                                {
                                    const auto file = chooser.getResult();
                                    if (editor != nullptr && file != juce::File())
                                        editor->importFavouriteWaves (file);
                                });
}

void AudioEditor::importFavouriteWaves (const juce::File& file)
{
    auto& handler = getProcessor().getBaseContext().getWarpelRackContext().getFavoriteWaveHandler();
    // A file that is no export changes nothing; one whose slot files could not all be written is reported
    // too.
    if (FavouriteWaveFiles::importFromFile (handler, getWarpelWaveConfigs(), file) !=
        FavouriteWaveFiles::ImportResult::imported)
        getEditorUiContext().getDialogs().showMessageDialog (
            "Error", Texts::get().warpelRackImportWavesFileError.text, {}, "OK");
}

void AudioEditor::registerStateListeners()
{
    auto& document = getProcessor().getUserDocument();
    auto trigger = std::make_unique<RebuildTrigger> (m_rebuildViews);
    for (const auto id : WarpelSlotOrder::getDefaultModuleOrder())
    {
        auto* module = document.getModuleState (id);
        for (StateModel* node : std::initializer_list<StateModel*>{
                 &module->VISIBLE, &module->on, &module->split.lowFrequencyParameter,
                 &module->split.highFrequencyParameter, &module->split.selectedBand})
            node->addListener (trigger.get());
    }
    for (int i = 0; i < document.moduleSlots.size(); ++i)
        document.moduleSlots.getElement (i)->addListener (trigger.get());
    document.selectedSection.addListener (trigger.get());
    m_listeners.push_back (std::move (trigger));

    m_valueListeners.emplace_back (
        static_cast<SimpleStateModel<bool>&> (document.bypassed)
            .addValueListener (true, [this] (bool bypassed) { bypassChanged (bypassed); }));
}

void AudioEditor::timerCallback()
{
    AudioEditorBase::timerCallback();
    if (m_rebuildViews)
    {
        m_rebuildViews = false;
        updateSelectedSectionViews();
    }
    if (m_modulePanel != nullptr)
        m_modulePanel->updateIfNeeded();
}

void AudioEditor::removeModulePanel()
{
    if (m_modulePanel == nullptr)
        return;
    removeOwned (*m_panelArea, *std::exchange (m_modulePanel, nullptr));
}

WarpelUiContext AudioEditor::createPanelContext (int module)
{
    WarpelUiContext panelContext;
    panelContext.warpelId = module;
    panelContext.processor = getProcessor().getWarpelProcessor (static_cast<WarpelId> (module));
    panelContext.carrier = this;
    panelContext.penProvider = &m_pens;
    panelContext.parent = m_panelArea;
    panelContext.spectrumSource = &getProcessor().getSpectrum();
    panelContext.traceSource = &getProcessor().getTraceView();
    const auto& live = getProcessor().getLiveValues();
    panelContext.liveValues = live.panelValues();
    panelContext.hostTempo = &live.tempo;
    panelContext.hostPlaying = &live.playing;
    // The modules that draw it share the one vector-scope picture.
    if (getWarpelConfig (static_cast<WarpelId> (module)).drawsVectorScope)
        panelContext.vectorScope = &getProcessor().getPorts().getVectorScope();
    return panelContext;
}

std::vector<PenShape> AudioEditor::makePens()
{
    // The pen tools' shapes, in the order of their buttons (line, triangle, ducking); only the line may be
    // stamped a click wide.
    return PenShape::createBuiltInShapes();
}

void AudioEditor::loadQuickPreset (const QuickPresetDescriptor& preset)
{
    // The module is the selected one already: its selection stays.
    wr::loadQuickPreset (preset, false);
}

void AudioEditor::chooseTextSourceFile()
{
    const auto stored = PreferenceKeys::textsFilePath.getValue();
    m_fileChooser = std::make_unique<juce::FileChooser> (
        "Choose Text Source File", juce::File::isAbsolutePath (stored) ? juce::File (stored) : juce::File(),
        juce::String());
    juce::Component::SafePointer<AudioEditor> editor (this);
    m_fileChooser->launchAsync (
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [editor, stored] (const juce::FileChooser& chooser)
        {
            if (editor == nullptr)
                return;
            // A dismissed chooser gives the empty path, which unsets a stored one.
            const auto chosen =
                chooser.getResult() == juce::File() ? juce::String() : chooser.getResult().getFullPathName();
            if (chosen != stored)
            {
                PreferenceKeys::textsFilePath.setValue (chosen);
                editor->getProcessor().getBaseContext().postStringEvent (
                    reportActionId, "Text source file changed. Please restart.");
            }
        });
}

void AudioEditor::updateSelectedSectionViews()
{
    ++m_panelChoices;
    auto& document = getProcessor().getUserDocument();
    if (!document.isAnyModuleVisible())
    {
        // An empty rack shows the module browser screen in the panel area's place.
        removeModulePanel();
        getWarpelScreen()->setVisible (true);
        m_panelShown = false;
        return;
    }

    const int module = static_cast<int> (getSectionConfig (document.selectedSection.m_value).warpelId);
    if (m_panelShown && module == m_shownModule)
        return;

    m_shownModule = module;
    m_panelShown = true;
    removeModulePanel();

    auto panel = createModulePanel (static_cast<WarpelId> (module), createPanelContext (module));
    if (panel == nullptr)
        return; // a module without a panel leaves the area empty
    m_modulePanel = &addOwnedAndMakeVisible (*m_panelArea, std::move (panel));
}
} // namespace wr
