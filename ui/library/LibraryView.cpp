/*
 * Shows the preset library over the rack and connects it to sync, menus and dialogs. The
 * constructor builds the hidden view with its browser and sync controls; attachTo then links it to
 * the host, and until that has happened dialogs do not open and messages are dropped. Sync status
 * arrives through a listener in syncStatusChanged, which stores phase, message and progress; the
 * timer, startSync and the sync menu entry work from these stored values. Dialog callbacks may
 * come after the view has gone, so they hold a SafePointer to it and test it first.
 */
#include "ui/library/LibraryView.h"

#include "library/LibraryConstants.h"
#include "library/PresetManager.h"
#include "resources/constants/PreferenceKeys.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventFactory.h"
#include "state/document/PluginStateMetaData.h"
#include "texts/Texts.h"
#include "ui/toolkit/svg/EmbeddedIcons.h"
#include "ui/library/LibraryContext.h"
#include "ui/library/LibraryHost.h"
#include "ui/library/PresetBrowserControl.h"
#include "ui/library/PresetTableView.h"
#include "ui/library/PresetChooser.h"
#include "ui/library/PresetPackFilterControl.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/InSight.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/standard/InputDialogs.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/fields/ProgressBar.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "runtime/text/MarkupEscape.h"

#include <cmath>

namespace wr
{
// The chooser's bounds count in the header, the others in the view. The chooser ends at 391 + 219
// = 610, which leaves 6 pixels before the sync button at 616.
const juce::Rectangle<int> LibraryView::presetChooserBounds{391, 7, 219, 30};
const juce::Rectangle<int> LibraryView::presetBrowserBounds{0, 3, 1040, 511};
const juce::Rectangle<int> LibraryView::syncProgressBounds{0, 42, 1040, 2};
const juce::Rectangle<int> LibraryView::syncStatusBounds{730, 15, 244, 14};
const juce::Point<int> LibraryView::syncButtonTopLeft{616, 7};

namespace
{
    const juce::String todoPrefix ("TODO ");
} // namespace

// The controls are created before the status listener is added, because syncStatusChanged uses the
// browser, button, bar and label without testing for null.
LibraryView::LibraryView (const UicCarrier& carrier, PresetManager& manager, PluginStateMetaData& metaData,
                          Sync sync)
    : ImagePanel (carrier), TimerSlave (&carrier), m_manager (manager), m_metaData (metaData),
      m_sync (std::move (sync))
{
    setVisible (false);
    createBrowser();
    createSyncButton();
    createProgressBar();
    createSyncStatusLabel();
    if (m_sync.status != nullptr)
        m_listeners.emplace_back (m_sync.status->addValueListener (true, [this] (SyncStatus status)
                                                                   { syncStatusChanged (status); }));
}

LibraryView::~LibraryView()
{
    // The listeners go first, so no status can reach the controls while they are being taken down.
    while (!m_listeners.empty())
        m_listeners.pop_back();
    // The moved sync controls and the chooser belong to their new parents, which may outlive the view.
    for (juce::Component* moved :
         {static_cast<juce::Component*> (m_syncButton), static_cast<juce::Component*> (m_progressBar),
          static_cast<juce::Component*> (m_syncStatusLabel), static_cast<juce::Component*> (m_presetChooser)})
        if (moved != nullptr && moved->getParentComponent() != this)
            if (auto* parent = moved->getParentComponent())
                removeOwned (*parent, *moved).reset();
}

void LibraryView::setImage (const BinaryObject& resource, bool halfSize)
{
    ImagePanel::setImage (resource, halfSize);
    // Opaque tells JUCE that the view paints its whole area, so nothing behind it is drawn; the
    // image has to cover the view.
    setOpaque (true);
}

void LibraryView::createBrowser()
{
    auto browser = std::make_unique<PresetBrowserControl> (*this, m_manager);
    browser->getPackFilterControl().rebuildButtons();
    // The button can only be clicked while the library shows, so the toggle always closes it here.
    browser->getCloseButton().setOnClick ([this] { setLibraryVisible (!isVisible()); });
    m_browser = &addOwned (std::move (browser), Bounds (presetBrowserBounds));
}

void LibraryView::createSyncButton()
{
    auto button = std::make_unique<ClickControl> (this, nullptr, nullptr);
    button->addElement (ElementId ("BACK"), std::make_unique<BackgroundElement> (
                                                this, StyleWrapper (&ProductStyles::syncButtonBackStyle)));
    button->addElement (ElementId ("FRONT"),
                        std::make_unique<SvgElement> (this, embeddedIconStates ("icon_sync.1a.svg"),
                                                      StyleWrapper (&ProductStyles::syncButtonSvgStyle)));
    button->setOnClick ([this] { startSync(); });
    button->setTip (Texts::get().sync.text);
    m_syncButton = &addOwned (std::move (button), TopLeft (syncButtonTopLeft.x, syncButtonTopLeft.y));
    // Phase 0 is the one in which startSync does anything, so the button starts out enabled only
    // then.
    m_syncButton->setEnabled (m_syncState == 0);
}

void LibraryView::createProgressBar()
{
    auto bar = std::make_unique<ProgressBar> (this, StyleWrapper (&ProductStyles::syncProgressBarStyle));
    // The bar runs across the full width of the view, so it lets clicks through to what lies
    // beneath.
    bar->setInterceptsMouseClicks (false, false);
    bar->setBounds (syncProgressBounds);
    m_progressBar = &addOwnedChild (*this, std::move (bar));
}

void LibraryView::createSyncStatusLabel()
{
    m_syncStatusLabel =
        &addOwned (std::make_unique<LabelElement> (this, LabelText (juce::String()),
                                                   StyleWrapper (&ProductStyles::syncStatusLabelStyle)),
                   Bounds (syncStatusBounds));
}

// Call it once: a second call would append the menu entries again and replace the pointer to the
// first chooser, which the destructor needs. The menu builders hold a plain pointer to the view,
// so the host may run them only while the view lives.
void LibraryView::attachTo (LibraryHost& host)
{
    m_host = &host;
    // The view's owner (the editor) has made it the main screen's sibling.
    for (juce::Component* c : {getParentComponent(), static_cast<juce::Component*> (this)})
    {
        // A view without a parent is set up alone.
        if (c == nullptr)
            continue;
        c->setInterceptsMouseClicks (true, true);
        c->setWantsKeyboardFocus (true);
        c->setMouseClickGrabsKeyboardFocus (true);
    }

    using Section = LibraryHost::MenuSection;
    // Builders are appended, so the order of these calls is the order in the menu: "Init" and
    // "Save" come before the program-file entries.
    host.addMenuEntries (Section::preset, [this] (CallbackPopupMenu& menu) { addPresetEntries (menu); });
    host.addFxpMenuEntriesToPresetMenuSection();
    host.addMenuEntries (Section::presetLibrary, [this] (CallbackPopupMenu& menu) { addSyncEntry (menu); });
    host.addMenuEntries (Section::presetLibrary,
                         [this] (CallbackPopupMenu& menu) { addLegacyPresetsEntry (menu); });
    // The admin flag is read once here, so a later change neither adds nor removes the pack
    // section. addPresetEntries, in contrast, reads it whenever its menu is built.
    if (m_manager.m_libraryAdmin)
        host.addMenuEntries (Section::adminPacks,
                             [this] (CallbackPopupMenu& menu) { addPackEntries (menu); });

    // The chooser sits in the header, over the rack and the library alike.
    auto chooser = std::make_unique<PresetChooser> (
        *this, StyleWrapper (&ProductStyles::presetChooserBoxStyle), m_manager.getPresetViewState(),
        m_manager.getLibraryDatabase(), m_metaData.pluginStateDirty, m_metaData.programName);
    chooser->setBounds (presetChooserBounds);
    chooser->createUi ([this] { setLibraryVisible (!isVisible()); });
    chooser->registerListeners();
    // The header's component owns the chooser from here on; the view keeps a pointer to remove it
    // in its destructor.
    m_presetChooser = &addOwnedAndMakeVisible (host.getHeaderParent(), std::move (chooser));
}

// Rack and library are switched in opposite directions, so one of them shows at a time. The sync
// controls follow the library unless moveSyncControlsTo made them independent.
void LibraryView::setLibraryVisible (bool show)
{
    if (m_host != nullptr)
        m_host->getRack().setVisible (!show);
    if (!m_syncControlsIndependent)
        for (juce::Component* c :
             {static_cast<juce::Component*> (m_syncButton), static_cast<juce::Component*> (m_progressBar),
              static_cast<juce::Component*> (m_syncStatusLabel)})
            c->setVisible (show);
    // Ends in visibilityChanged, which tells the table that it is shown.
    setVisible (show);
}

// Hands the sync controls to another parent, which owns them from then on. Their bounds stay the
// same and now count from the new parent's corner. With `independent` set, setLibraryVisible
// leaves their visibility alone.
void LibraryView::moveSyncControlsTo (juce::Component& parent, bool independent, bool visible)
{
    m_syncControlsIndependent = independent;
    for (juce::Component* c :
         {static_cast<juce::Component*> (m_syncButton), static_cast<juce::Component*> (m_progressBar),
          static_cast<juce::Component*> (m_syncStatusLabel)})
    {
        if (auto* former = c->getParentComponent())
            former->removeChildComponent (c);
        parent.addChildComponent (c);
        c->setVisible (visible);
    }
}

void LibraryView::syncStatusChanged (const SyncStatus& status)
{
    // Kept to see below whether the progress has really changed.
    const auto previous = m_syncProgress;
    m_syncMessage = status.message;
    // A progress that is no number hides the bar; one outside 0 to 1 is held at its end.
    m_syncProgress = std::isnan (status.progress) ? 1.0f : juce::jlimit (0.0f, 1.0f, status.progress);
    // Stored for timerCallback, startSync and the menu. The message is not put on the label here:
    // the timer writes it with its dots in phases 2 and 3.
    m_syncState = status.phase;

    // Phase 4 puts the sync controls back and refreshes the filter and the pack buttons, so that
    // presets and packs brought by the sync appear. Phase 1 locks the button and shows bar and
    // label. Other phases change only the stored values and, if it moved, the bar.
    if (m_syncState == 4)
    {
        m_syncButton->setEnabled (true);
        m_progressBar->setVisible (false);
        m_syncStatusLabel->setVisible (false);
        m_manager.getPresetFilter().filterChanged (0);
        m_browser->getPackFilterControl().rebuildButtons();
    }
    else if (m_syncState == 1)
    {
        m_syncButton->setEnabled (false);
        m_progressBar->setVisible (true);
        m_syncStatusLabel->setVisible (true);
    }

    // Runs after the phase branches, so a changed progress has the last word on whether the bar
    // shows: 0.4 shows it, 1 hides it. Comparing with != works because a NaN has already become 1;
    // it would otherwise differ from itself on every status.
    if (m_syncProgress != previous)
    {
        m_progressBar->setProgress (m_syncProgress);
        m_progressBar->setVisible (m_syncProgress < 1.0f);
        m_progressBar->repaint();
    }
}

void LibraryView::focusGained (FocusChangeType)
{
    // It takes the keys to take them from the search field on a click beside it; behind a dialog, Tab would
    // walk the controls under the dialog from here.
    if (!mayHoldKeys (*this))
        giveAwayKeyboardFocus();
}

// Covers every way of showing the view, since it follows setVisible itself. The browser is tested
// because the constructor sets the visibility before creating it.
void LibraryView::visibilityChanged()
{
    ImagePanel::visibilityChanged();
    if (isVisible() && m_browser != nullptr)
        m_browser->getTableView().libraryShown();
}

void LibraryView::timerCallback()
{
    if (m_syncState != 2 && m_syncState != 3)
        return;
    // The counter runs from 0 to 79 and ten ticks make one dot, so the label grows from no dots to
    // seven and starts again: 34 gives three dots, 79 gives seven, and the next tick none.
    m_dotCounter = (m_dotCounter + 1) % 80;
    m_syncStatusLabel->setText (
        LabelText (m_syncMessage + juce::String::repeatedString (".", m_dotCounter / 10)));
}

void LibraryView::startSync()
{
    // Both the button and the menu entry come through here. The phase changes only when a status
    // arrives, so a second start is refused once the sync has reported a phase other than 0.
    if (m_syncState != 0 || !m_sync.start)
        return;
    // The rack is disabled only for the duration of the start call, not for the whole sync.
    if (m_host != nullptr)
        m_host->getRack().setEnabled (false);
    m_sync.start();
    if (m_host != nullptr)
        m_host->getRack().setEnabled (true);
}

void LibraryView::addPresetEntries (CallbackPopupMenu& menu)
{
    menu.addItem ([this] { initPreset(); }, "Init");
    menu.addItem ([this] { savePreset(); }, "Save");
    // The entry is greyed while the initial preset is loaded; saveAndOverwritePreset tests the
    // same again before it acts.
    if (m_manager.m_libraryAdmin)
        menu.addItem ([this] { saveAndOverwritePreset(); }, "Save and Overwrite",
                      m_manager.m_currentPresetHash.m_value != LibraryConstants::initialPresetKey);
}

void LibraryView::addSyncEntry (CallbackPopupMenu& menu)
{
    // The phase is read when the menu is built. It may change while the menu is open, so startSync
    // checks it again.
    const bool idle = m_syncState == 0;
    menu.addItem ([this] { startSync(); }, idle ? "Sync Presets" : "Syncing...", idle);
}

void LibraryView::addLegacyPresetsEntry (CallbackPopupMenu& menu)
{
    // The preference is read each time the menu is built; a value other than "Yes" counts as off.
    menu.addItem ([this] { toggleLegacyPresets(); }, "Show Legacy Presets", true,
                  PreferenceKeys::showLegacyPresets.getValue() == "Yes");
}

void LibraryView::addPackEntries (CallbackPopupMenu& menu)
{
    menu.addItem ([this] { addNewPack(); }, "Add New Pack");
    // Each entry keeps its own copy of the name, as it runs after this loop has ended. Only the
    // shown text is escaped: editPack needs the name as it is stored.
    for (const auto& pack : m_manager.getLibraryDatabase().getPackNames())
        menu.addItem ([this, pack] { editPack (pack); }, QvLookAndFeel::escapeText ("Edit Pack: " + pack));
}

void LibraryView::addNewPack()
{
    if (!m_manager.m_libraryAdmin || m_host == nullptr)
        return;
    auto& dialogs = m_host->getLibraryContext().getDialogs();
    auto* dialog = dialogs.createInputDialog (
        "Add New Pack", "Enter a name for the new Pack",
        "Pack names cannot be changed and packs cannot be removed here once they exist.", {"Cancel", "OK"},
        {});
    dialog->setMaxLength (LibraryConstants::maxPackNameLength);
    dialog->setAllowedCharacters (LibraryConstants::nameCharacters + "@&");
    juce::Component::SafePointer<LibraryView> view (this);
    dialog->openWithCallback (
        [view] (const InputDialogResult& result)
        {
            // Index 1 is "OK", the second of the two buttons. Cancelling or leaving the name empty
            // ends without a message.
            if (view == nullptr || result.first != 1 || result.second.isEmpty())
                return;
            auto& library = view->m_manager.getLibraryDatabase();
            const auto& name = result.second;
            // Tested before adding, so an existing pack keeps its teaser and picture.
            if (library.getPackNames().contains (name))
            {
                view->report ("Error\nThe Pack \"" + escapeTextMarkup (name) + "\" already exists.");
                return;
            }
            // The buttons show the new pack when they are next rebuilt (after a sync).
            library.addPack ({name, {}, {}});
        });
}

// The dialog works on the pack as it was read when it opened, and the database is written only
// after "Save". A given file asker takes the place of the system's file chooser.
void LibraryView::editPack (const juce::String& packName, EditPackDialog::FileAsker askForFile)
{
    if (!m_manager.m_libraryAdmin || m_host == nullptr)
        return;
    auto& library = m_manager.getLibraryDatabase();
    auto& dialogs = m_host->getLibraryContext().getDialogs();
    juce::Component::SafePointer<LibraryView> view (this);
    auto* dialog = dialogs.prepare (std::make_unique<EditPackDialog> (library.getPack (packName),
                                                                      m_manager.getDataFolder(),
                                                                      [view] (const juce::String& text)
                                                                      {
                                                                          if (view != nullptr)
                                                                              view->report (text);
                                                                      }),
                                    std::make_unique<LibraryStyleClass::EditPackDialog_Default>());
    if (askForFile)
        dialog->setFileAsker (std::move (askForFile));
    dialog->openWithCallback (
        [view, packName] (const EditPackDialogResult& result)
        {
            // Both "Cancel" (0) and a dialog that could not open (-1) end here.
            if (view == nullptr || result.second != EditPackDialog::saveButton)
                return;
            // The name is the row's key: it never changes here.
            auto edited = result.first;
            edited.name = packName;
            if (!view->m_manager.getLibraryDatabase().updatePack (edited))
                view->report ("Error\nThe Pack \"" + escapeTextMarkup (packName) + "\" could not be saved.");
        });
}

void LibraryView::initPreset()
{
    // The rack comes back at once, without the library toggle's other changes.
    if (m_host != nullptr)
        m_host->getRack().setVisible (true);
    // Sync controls that were moved out of the view keep their visibility this way, even when they
    // are not independent.
    setVisible (false);
    m_manager.loadInitialPreset();
}

void LibraryView::savePreset()
{
    // The empty hash means that no preset is replaced.
    askNameAndSave (m_metaData.programName.m_value, {});
}

void LibraryView::saveAndOverwritePreset()
{
    const auto hash = m_manager.m_currentPresetHash.m_value;
    // Overwriting needs a stored preset: neither the initial one nor a hash for which the database
    // returns an entry without a hash will do.
    if (hash == LibraryConstants::initialPresetKey ||
        m_manager.getLibraryDatabase().getPreset (hash).hash.isEmpty())
        return;
    auto name = m_metaData.programName.m_value;
    if (name.startsWith (todoPrefix))
        name = name.substring (todoPrefix.length());
    askNameAndSave (name, hash);
}

// The common path of both save commands; they differ in the suggested name and in the hash of the
// preset to replace.
void LibraryView::askNameAndSave (const juce::String& initialName, const juce::String& replacedHash)
{
    if (m_host == nullptr)
        return;
    auto& dialogs = m_host->getLibraryContext().getDialogs();
    auto* dialog = dialogs.prepare (std::make_unique<SetPresetNameDialog> (initialName),
                                    std::make_unique<LibraryStyleClass::SetPresetNameDialog_Default>());
    dialog->setMaxLength (LibraryConstants::maxNameLength);
    dialog->setAllowedCharacters (LibraryConstants::nameCharacters);
    juce::Component::SafePointer<LibraryView> view (this);
    // The dialog is captured by plain pointer because the callback answers for that same dialog
    // and may ask it to stay open.
    dialog->openWithCallback (
        [view, dialog, replacedHash] (const SetPresetNameDialogResult& result)
        {
            // An empty name saves nothing and shows no message.
            if (view == nullptr || result.name.isEmpty())
                return;
            const auto& texts = Texts::get();
            juce::String whyNot;
            // whyNot is used only when saving failed. On a known preset or a failure the dialog
            // stays open, so the user can answer again.
            switch (view->m_manager.saveAsNewPreset (result.name, replacedHash, &whyNot))
            {
            case PresetManager::saved:
                view->report (texts.presetSaved.text);
                break;
            case PresetManager::alreadyKnown:
                view->report (texts.presetAlreadyKnown.text);
                dialog->setKeepOpen (true);
                break;
            case PresetManager::notSaved:
                // Nothing changed; the name stays in the dialog for another try.
                view->report ("Error\n" +
                              escapeTextMarkup (texts.presetNotSaved.format ({{"reason", whyNot}})));
                dialog->setKeepOpen (true);
                break;
            }
        });
}

void LibraryView::toggleLegacyPresets()
{
    // A stored value other than "Yes" turns to "Yes", so the first toggle always switches the
    // legacy presets on.
    const auto value = PreferenceKeys::showLegacyPresets.getValue() == "Yes" ? "No" : "Yes";
    PreferenceKeys::showLegacyPresets.setValue (value);
    // The preference alone would not change the list, so the filter gets the same value. `value`
    // is a plain character pointer; wrapping it in a String compares the text and not the
    // addresses.
    m_manager.getPresetFilter().showLegacyPresets.getSimpleModifier()->setValue (
        juce::String (value) == "Yes", StateUpdateContext (0));
}

// The text is passed on as it is, so callers escape names and reasons before putting them into a
// message. Without a host it is dropped.
void LibraryView::report (const juce::String& text) const
{
    if (m_host != nullptr)
        m_host->getLibraryContext().getEventFactory().postEvent (StringEvent (reportActionId, text));
}
} // namespace wr
