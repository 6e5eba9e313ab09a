/*
 * Drives the library view, its header controls and its dialogs through an opened editor, and
 * checks the outcome in the components, the preset manager and the library database. The fixture
 * opens the editor once per test. Tests either use the editor's own view or build a detached one
 * whose sync status they set by hand. State is changed through modifiers and read back at once,
 * while work that goes through the message loop is awaited with drain or runUntil. Dialogs are
 * answered by finding their text editor and pushing a button by its caption, so a dialog must be
 * open before it is answered.
 */
#include "ui/library/LibraryView.h"

#include "../editor/EditorFixture.h"
#include "LibraryDialogSupport.h"
#include "library/LibraryConstants.h"
#include "library/LibraryFileStore.h"
#include "library/PresetLibraryDatabase.h"
#include "library/PresetManager.h"
#include "library/database/DatabaseView.h"
#include "plugin/context/ProductBaseContext.h"
#include "state/document/PluginStateMetaData.h"
#include "ui/editor/MainMenu.h"
#include "ui/editor/MainScreen.h"
#include "ui/library/PresetChooser.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/fields/ProgressBar.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/toolkit/menus/MenuTestSupport.h"
#include "ui/toolkit/elements/TextMarkup.h"

#include "support/TemporaryEnvironment.h"

#include <cmath>
#include <filesystem>

namespace wr::test
{
namespace
{
    /** The reasons the preset filter told its listeners, in order. */
    struct PresetListReloads final : AbstractBroadcaster<DatabaseDynamicFilterListener>::Listener
    {
        void dynamicFilterChanged (DatabaseDynamicTableFilter&, int reason) override
        {
            // Every reason is kept, not just the last one, so a test can tell one reload from two.
            reasons.push_back (reason);
        }
        std::vector<int> reasons;
    };

    // The editor comes from the base fixture, which is complete by the time the member initialiser
    // calls openReady. The explicit reset in the destructor closes the editor before the other
    // members and the base fixture go away.
    class LibraryViewTest : public EditorFixture
    {
    protected:
        LibraryViewTest() : editor (openReady (1280, 800)) {}
        ~LibraryViewTest() override { editor.reset(); }

        // Dereferenced without a check, as is the chooser: both need an editor that has a library
        // view, which the first test asserts.
        LibraryView& view() const { return *editor->getLibraryView(); }
        PresetChooser& chooser() const { return *view().getPresetChooser(); }
        PresetManager& manager() { return processor().getBaseContext().getPresetManager(); }

        /** A view of its own on a sync status in the test's hand, not joined to the editor. */
        std::unique_ptr<LibraryView> detachedView()
        {
            // The view gets a pointer to the fixture's status and a callback that captures the
            // fixture, so it must not outlive the test. Tests hold it in a local, which is gone
            // before the fixture is destroyed.
            LibraryView::Sync sync;
            sync.status = &status;
            sync.start = [this]
            {
                // Counting the calls shows both that a start went through and that a refused one
                // did not.
                ++starts;
                return true;
            };
            return std::make_unique<LibraryView> (editor->getCarrier(), manager(), user().metaData, sync);
        }

        // The phases as the tests use them: 0 lets a sync start, 1 blocks it, 2 and 3 animate the
        // dots, 5 carries a progress and 4 is the finished state.
        void setStatus (const juce::String& message, float progress, int phase)
        {
            status.getSimpleModifier()->setValue ({message, progress, phase}, StateUpdateContext (0));
        }

        /** `count` presets "Zq Preset 000" ..., the only ones the list shows. */
        juce::StringArray addPresets (int count)
        {
            auto& library = manager().getLibraryDatabase();
            juce::StringArray hashes;
            for (int i = 0; i < count; ++i)
            {
                // The index in hexadecimal, padded to 32 characters: 10 ends in "a", 299 in "12b".
                // Each index gives a hash of its own, and the returned order is the order of
                // insertion.
                const auto hash = juce::String::toHexString (i).paddedLeft ('0', 32);
                // The fields are hash, name, author, liked, version and custom column. Three
                // digits in the name make text order equal to number order up to 999; "1000" would
                // sort before "101". No preset file is written for these rows.
                EXPECT_TRUE (library.getPresets()
                                 .insert ({hash, "Zq Preset " + juce::String (i).paddedLeft ('0', 3), "",
                                           false, 71, ""})
                                 .isNoValue());
                hashes.add (hash);
            }
            // The filter is set after the rows are in the table, so a list read on these changes
            // finds them. All three states are set because an earlier value of any of them could
            // hide rows or let others in.
            auto& filter = manager().getPresetFilter();
            filter.showLegacyPresets.getSimpleModifier()->setValue (true, StateUpdateContext (0));
            filter.searchText.getSimpleModifier()->setValue (juce::String ("Zq Preset "),
                                                             StateUpdateContext (0));
            filter.packFilter.getSimpleModifier()->setValue ({PackFilter::ALL, {}}, StateUpdateContext (0));
            return hashes;
        }

        std::unique_ptr<TickedEditor> editor;
        // Read by detached views alone; the editor's own view does not follow it.
        SimpleStateModel<SyncStatus> status{SyncStatus::idle()};
        int starts = 0;
    };
} // namespace

// Pins the layout in pixels, then checks that the preset name switches between library and rack
// while the header controls stay in place.
TEST_F (LibraryViewTest, TheViewLiesOverTheRackAndItsControlsInTheHeader)
{
    ASSERT_NE (editor->getLibraryView(), nullptr);
    auto& header = editor->getMainScreen()->getHeaderParent();

    EXPECT_EQ (view().getBounds(), juce::Rectangle<int> (0, 92, 1040, 543));
    EXPECT_FALSE (view().isVisible());
    EXPECT_TRUE (view().isOpaque());
    // The chooser ends at 391 + 219 = 610, six pixels before the sync button at 616.
    EXPECT_EQ (chooser().getBounds(), juce::Rectangle<int> (391, 7, 219, 30));
    EXPECT_EQ (chooser().getParentComponent(), &header);
    EXPECT_EQ (view().getSyncButton().getPosition(), juce::Point<int> (616, 7));
    EXPECT_EQ (view().getProgressBar().getBounds(), juce::Rectangle<int> (0, 42, 1040, 2));
    EXPECT_EQ (view().getSyncStatusLabel().getBounds(), juce::Rectangle<int> (730, 15, 244, 14));
    // The casts give the list a single element type, since the three controls have different
    // classes.
    for (juce::Component* c : {static_cast<juce::Component*> (&view().getSyncButton()),
                               static_cast<juce::Component*> (&view().getProgressBar()),
                               static_cast<juce::Component*> (&view().getSyncStatusLabel())})
    {
        EXPECT_EQ (c->getParentComponent(), &header);
        EXPECT_TRUE (c->isVisible());
    }

    // The chooser's parts, side by side inside it: like, name, previous, next.
    const auto like = chooser().getLikeButton().getBounds(), name = chooser().getNameButton().getBounds(),
               previous = chooser().getPreviousButton().getBounds(),
               next = chooser().getNextButton().getBounds();
    EXPECT_EQ (like.getX(), 0);
    EXPECT_EQ (name.getX(), like.getRight());
    EXPECT_EQ (name.getRight(), previous.getX());
    EXPECT_EQ (previous.getRight(), next.getX());
    // 219 - 4 = 215: the last four pixels of the strip are left for its end cap.
    EXPECT_EQ (next.getRight(), 219 - 4);

    // The name toggles the library in place of the rack; the header stays.
    chooser().getNameButton().performClick ({});
    EXPECT_TRUE (view().isVisible());
    EXPECT_FALSE (editor->getMainScreen()->isVisible());
    EXPECT_TRUE (chooser().isVisible());
    // isVisible tells a component's own flag and not whether its parents show, so the header is
    // checked as well.
    EXPECT_TRUE (chooser().getParentComponent()->isVisible());
    EXPECT_TRUE (view().getSyncButton().isVisible());
    chooser().getNameButton().performClick ({});
    EXPECT_FALSE (view().isVisible());
    EXPECT_TRUE (editor->getMainScreen()->isVisible());
}

TEST_F (LibraryViewTest, TheChooserIsOneStripFromItsRoundedLeftEndToItsRoundedRightEnd)
{
    // Painted alone its box is clear: whatever of the strip its buttons and end cap leave unpainted shows the
    // header through it, as a hole or a seam (the edges of two neighbours may blend, but not let it through).
    for (const float scale : {1.0f, 1.5f})
    {
        const auto image = chooser().createComponentSnapshot (chooser().getLocalBounds(), true, scale);
        const int w = image.getWidth(), h = image.getHeight();
        // Rounded up so that the skipped square covers the whole curve: 3 pixels at scale 1, and
        // 4.5 becomes 5 at scale 1.5.
        const int corner = static_cast<int> (std::ceil (3.0f * scale)); // the rounded ends' radius
        int holes = 0;
        juce::String first;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const bool inCorner = (x < corner || x >= w - corner) && (y < corner || y >= h - corner);
                // 0xf0 is 240 of 255: a slightly blended edge passes, a gap that lets the
                // background through does not. The corner squares are left out because they are
                // meant to be clear.
                if (!inCorner && image.getPixelAt (x, y).getAlpha() < 0xf0)
                {
                    // All holes are counted but only the first is described, which keeps a failure
                    // message short and still gives a place to look.
                    if (holes++ == 0)
                        first << x << "," << y << " alpha " << (int)image.getPixelAt (x, y).getAlpha();
                }
            }
        EXPECT_EQ (holes, 0) << "at scale " << scale << ", first at " << first;
        // Guards the loop above: an empty image would have no holes either. The height must be 30
        // at scale 1 and 45 at scale 1.5.
        EXPECT_EQ (h, juce::roundToInt (30 * scale));
    }
}

// Walks one detached view through the phases in sequence; later steps build on the state the
// earlier ones left, such as the start count.
TEST_F (LibraryViewTest, SyncStatesDriveTheButtonBarAndDots)
{
    auto detached = detachedView();
    auto& v = *detached;
    EXPECT_TRUE (v.getSyncButton().isEnabled());
    EXPECT_TRUE (v.getSyncStatusLabel().getShownText().isEmpty());

    setStatus ("", 0.0f, 1);
    EXPECT_FALSE (v.getSyncButton().isEnabled());
    EXPECT_TRUE (v.getProgressBar().isVisible());
    EXPECT_TRUE (v.getSyncStatusLabel().isVisible());
    // Called directly because the button is disabled here: the view itself has to refuse a second
    // start, not just the button.
    v.startSync();
    EXPECT_EQ (starts, 0) << "no start while a sync runs";

    // Working (both working states): a dot more every ten ticks, up to seven, then none again.
    for (int phase : {2, 3})
    {
        // Eighty ticks are one full cycle of eight steps, so phase 3 begins without dots, just as
        // phase 2 did.
        setStatus ("Syncing", 0.0f, phase);
        juce::StringArray shown;
        for (int tick = 1; tick <= 80; ++tick)
        {
            // The timer is ticked by hand, which makes the number of ticks exact and independent
            // of the clock. The text is sampled at ticks 10, 20 and so on up to 80.
            v.timerCallback();
            if (tick % 10 == 0)
                shown.add (v.getSyncStatusLabel().getShownText());
        }
        EXPECT_EQ (shown, (juce::StringArray{"Syncing.", "Syncing..", "Syncing...", "Syncing....",
                                             "Syncing.....", "Syncing......", "Syncing.......", "Syncing"}))
            << phase;
    }

    // The progress: half a bar, then hidden at its end; what is no number or out of range never reaches it.
    struct Case
    {
        float progress;
        float shownProgress;
        bool visible;
    };
    // The order matters: 0.25 after 1.0 shows that a hidden bar comes back, and NaN after 0.25
    // must give 1.0, so a bar that merely kept its old value would fail. -3 is clamped to 0 and
    // stays visible, while 7 is clamped to 1 and hides the bar like a finished one.
    for (const auto& c :
         {Case{0.5f, 0.5f, true}, Case{1.0f, 1.0f, false}, Case{0.25f, 0.25f, true},
          Case{std::nanf (""), 1.0f, false}, Case{-3.0f, 0.0f, true}, Case{7.0f, 1.0f, false}})
    {
        SCOPED_TRACE (c.progress);
        setStatus ("", c.progress, 5);
        // Exact comparison is fine here, as 0.5, 0.25, 0 and 1 have exact float values.
        EXPECT_EQ (v.getProgressBar().getProgress(), c.shownProgress);
        EXPECT_EQ (v.getProgressBar().isVisible(), c.visible);
    }

    // Finished: enabled, hidden, and the lists reload.
    PresetListReloads reasons;
    // Registered just before the finish, so reloads caused by earlier steps are not counted.
    manager().getPresetFilter().addListener (&reasons);
    setStatus ("", 0.0f, 4);
    EXPECT_TRUE (v.getSyncButton().isEnabled());
    EXPECT_FALSE (v.getSyncStatusLabel().isVisible());
    // Exactly one notification, with reason 0.
    EXPECT_EQ (reasons.reasons, std::vector<int>{0});
    const auto text = v.getSyncStatusLabel().getShownText();
    // A tick after the end must not add dots to the text, even though the label is hidden.
    v.timerCallback();
    EXPECT_EQ (v.getSyncStatusLabel().getShownText(), text);

    setStatus ("", 0.0f, 0);
    v.getSyncButton().performClick ({});
    // One in total, which also confirms that the refused start above was not counted later.
    EXPECT_EQ (starts, 1);
}

TEST_F (LibraryViewTest, TheMenuOffersTheLibrarysEntriesAndTheLegacySwitch)
{
    auto detached = detachedView();
    // Builds a fresh menu on each call, so the entries reflect the state at that moment. Disabled
    // and ticked entries get a suffix, which lets one string comparison cover text and both flags.
    const auto entries = [&] (auto add)
    {
        CallbackPopupMenu menu (editor->getCarrier());
        add (menu);
        juce::StringArray out;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            out.add (it.getItem().text + (it.getItem().isEnabled ? "" : " (off)") +
                     (it.getItem().isTicked ? " (on)" : ""));
        return out;
    };
    const auto sync = [&] { return entries ([&] (CallbackPopupMenu& m) { detached->addSyncEntry (m); }); };
    const auto legacy = [&]
    { return entries ([&] (CallbackPopupMenu& m) { detached->addLegacyPresetsEntry (m); }); };

    EXPECT_EQ (sync(), juce::StringArray{"Sync Presets"});
    // The menu is stricter than the button: phase 4 enables the button again, yet this entry stays
    // off until phase 0 returns.
    for (int phase : {1, 2, 3, 4, 5})
    {
        setStatus ("", 0.0f, phase);
        EXPECT_EQ (sync(), juce::StringArray{"Syncing... (off)"}) << phase;
    }

    // Set explicitly so that the first, unticked entry does not depend on a value stored earlier.
    PreferenceKeys::showLegacyPresets.setValue ("");
    EXPECT_EQ (legacy(), juce::StringArray{"Show Legacy Presets"});
    // One toggle has to change two places: the stored preference, as "Yes" or "No", and the filter
    // state that decides what is listed.
    detached->toggleLegacyPresets();
    EXPECT_EQ (PreferenceKeys::showLegacyPresets.getValue(), "Yes");
    EXPECT_TRUE (manager().getPresetFilter().showLegacyPresets.m_value);
    EXPECT_EQ (legacy(), juce::StringArray{"Show Legacy Presets (on)"});
    detached->toggleLegacyPresets();
    EXPECT_EQ (PreferenceKeys::showLegacyPresets.getValue(), "No");
    EXPECT_FALSE (manager().getPresetFilter().showLegacyPresets.m_value);

    // The editor's menu: the library's entries first in "PRESET", then its own sections.
    const auto menu = describeMenu (*editor->getMainScreen()->getMainMenu().createMenu());
    const int library = menu.indexOf ("H:PRESET LIBRARY");
    // indexOf gives -1 for a missing header. Requiring more than 0 also makes sure that something
    // stands before the library's section.
    ASSERT_GT (library, 0);
    EXPECT_EQ (menu[library + 1], "Sync Presets");
    EXPECT_EQ (menu[library + 2], "Show Legacy Presets");
}

// Steps through 300 listed presets with the arrows while a replaced callback stands in for loading
// them.
TEST_F (LibraryViewTest, TheChooserNamesTheDocumentAndStepsThroughTheList)
{
    auto& metaData = user().metaData;
    metaData.programName.getSimpleModifier()->setValue (juce::String ("Name"), StateUpdateContext (0));
    metaData.pluginStateDirty.getSimpleModifier()->setValue (true, StateUpdateContext (0));
    EXPECT_EQ (chooser().getNameLabel().getShownText(), "Name *");
    metaData.pluginStateDirty.getSimpleModifier()->setValue (false, StateUpdateContext (0));
    EXPECT_EQ (chooser().getNameLabel().getShownText(), "Name");

    const auto hashes = addPresets (300);
    auto& viewState = manager().getPresetViewState();
    auto& current = manager().m_currentPresetHash;
    std::vector<juce::String> chosen;
    // Replaces the loading, as the rows have no files behind them. The callback must set the
    // current hash itself because the arrows step from the current preset; without that, each
    // click on next would choose the first row again.
    viewState.m_presetChosen = [&] (const juce::String& hash, const PackFilter&)
    {
        chosen.push_back (hash);
        current.getSimpleModifier()->setValue (hash, StateUpdateContext (0));
    };

    // The current preset is not listed: both arrows load the first.
    current.getSimpleModifier()->setValue (juce::String ("ffffffffffffffffffffffffffffffff"),
                                           StateUpdateContext (0));
    chooser().getNextButton().performClick ({});
    ASSERT_EQ (chosen.size(), 1u);
    EXPECT_EQ (chosen.back(), hashes[0]);
    chooser().getPreviousButton().performClick ({});
    EXPECT_EQ (chosen.back(), hashes[0]) << "previous on the first loads it again";

    for (int i = 1; i < 300; ++i)
        chooser().getNextButton().performClick ({});
    // The first entry is the load by next from the unlisted preset, the second the repeat by
    // previous. Skipping one leaves the repeat of row 0 and the 299 steps after it, 300 entries
    // that must equal the list.
    std::vector<juce::String> visited (chosen.begin() + 1, chosen.end());
    EXPECT_EQ (visited.size(), 300u);
    EXPECT_EQ (juce::StringArray (visited.data(), static_cast<int> (visited.size())), hashes)
        << "next visits each once, in order";
    // The count stays at 2 + 299 = 301: at the end the arrow neither wraps round nor loads the
    // last preset again.
    chooser().getNextButton().performClick ({});
    EXPECT_EQ (chosen.size(), 301u) << "next on the last does nothing";

    // The like button follows the current preset's row and writes it.
    EXPECT_TRUE (chooser().getLikeButton().isEnabled());
    // The current preset is the last one, index 299, so the click must reach that row in the
    // database and then show in the button as index 1.
    chooser().getLikeButton().performClick ({});
    EXPECT_TRUE (manager().getLibraryDatabase().getPreset (hashes[299]).liked);
    EXPECT_EQ (chooser().getLikeButton().getValueAdapter()->getIndex(), 1);
    // With no current preset there is no row to write, so the button is disabled and falls back to
    // index 0 although the last preset stays liked.
    current.getSimpleModifier()->setValue (juce::String(), StateUpdateContext (0));
    EXPECT_FALSE (chooser().getLikeButton().isEnabled());
    EXPECT_EQ (chooser().getLikeButton().getValueAdapter()->getIndex(), 0);
}
} // namespace wr::test

namespace wr::test
{
// Follows a saved preset from the first processor through its database row, its file and the
// plugin state into a second processor.
TEST_F (LibraryViewTest, ASaveThroughTheProcessorIsListedAndRestoredByANewInstance)
{
    auto& first = manager();
    // Marked as changed first, so that the cleared flag below is the work of the save.
    user().metaData.pluginStateDirty.getSimpleModifier()->setValue (true, StateUpdateContext (0));
    ASSERT_EQ (first.saveAsNewPreset ("Bass"), PresetManager::saved);
    const auto hash = first.m_currentPresetHash.m_value;
    const auto row = first.getLibraryDatabase().getPreset (hash);
    EXPECT_EQ (row.name, "Bass");
    EXPECT_EQ (row.version, 71);
    EXPECT_EQ (user().metaData.programName.m_value, "Bass");
    EXPECT_FALSE (user().metaData.pluginStateDirty.m_value);
    EXPECT_EQ (chooser().getNameLabel().getShownText(), "Bass");

    // The file holds a document the library can load back, named by its content.
    const auto file = getHashedFilePath (first.getDataFolder(), hash);
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    // The name is computed from the bytes of the file, so this fails if the content written
    // differs from what the hash was made of.
    EXPECT_EQ (LibraryFileStore::nameOf (bytes), hash);

    juce::MemoryBlock state;
    processor().getStateInformation (state);

    // The second processor finds the row before it is given any state, because both work on the
    // same library. The state then has to bring the choice of the preset.
    AudioProcessor second;
    auto& secondManager = second.getBaseContext().getPresetManager();
    EXPECT_EQ (secondManager.getLibraryDatabase().getPreset (hash).name, "Bass");
    second.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    // Restoring finishes through the message loop, so the hash is awaited. The check after it
    // reports the actual value if the wait ends without a match.
    runUntil ([&] { return secondManager.m_currentPresetHash.m_value == hash; });
    EXPECT_EQ (secondManager.m_currentPresetHash.m_value, hash);
}
} // namespace wr::test

namespace wr::test
{
TEST_F (LibraryViewTest, InitLoadsTheInitialDocumentAndShowsTheRack)
{
    auto& metaData = user().metaData;
    // Name, hash and visibility all start out different from what is expected at the end, so each
    // check proves a change.
    metaData.programName.getSimpleModifier()->setValue (juce::String ("Edited"), StateUpdateContext (0));
    manager().m_currentPresetHash.getSimpleModifier()->setValue (juce::String ("other"),
                                                                 StateUpdateContext (0));
    view().setLibraryVisible (true);

    view().initPreset();
    // The initial document arrives through the message loop; the changed name is the sign that it
    // is there.
    runUntil ([&] { return metaData.programName.m_value != "Edited"; });

    EXPECT_EQ (metaData.programName.m_value, juce::String (PluginStateMetaData::kDefaultProgramName));
    EXPECT_EQ (manager().m_currentPresetHash.m_value, LibraryConstants::initialPresetKey);
    EXPECT_FALSE (view().isVisible());
    EXPECT_TRUE (editor->getMainScreen()->isVisible());
}
} // namespace wr::test

namespace wr::test
{
TEST_F (LibraryViewTest, SaveAndOverwriteIsForAdministratorsAndOffersTheNameWithoutItsTodo)
{
    // The menu is rebuilt on each call, since the entries depend on the user and on the current
    // preset at that moment.
    const auto entries = [&]
    {
        CallbackPopupMenu menu (editor->getCarrier());
        view().addPresetEntries (menu);
        juce::StringArray out;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            out.add (it.getItem().text + (it.getItem().isEnabled ? "" : " (off)"));
        return out;
    };
    EXPECT_EQ (entries(), (juce::StringArray{"Init", "Save"}));

    // Administrator rights come from the user name being in the list, so both are set. Then the
    // third entry appears, but is greyed while the initial preset is current.
    manager().m_userName.getSimpleModifier()->setValue (juce::String ("Curator"), StateUpdateContext (0));
    manager().useAdministrators ({"Curator"});
    manager().m_currentPresetHash.getSimpleModifier()->setValue (LibraryConstants::initialPresetKey,
                                                                 StateUpdateContext (0));
    EXPECT_EQ (entries(), (juce::StringArray{"Init", "Save", "Save and Overwrite (off)"}))
        << "the initial preset is never overwritten";

    const auto hash = juce::String ("todo").paddedLeft ('0', 32);
    ASSERT_TRUE (manager()
                     .getLibraryDatabase()
                     .getPresets()
                     .insert ({hash, "TODO Bass", "Studio", false, 71, ""})
                     .isNoValue());
    manager().m_currentPresetHash.getSimpleModifier()->setValue (hash, StateUpdateContext (0));
    user().metaData.programName.getSimpleModifier()->setValue (juce::String ("TODO Bass"),
                                                               StateUpdateContext (0));
    EXPECT_EQ (entries(), (juce::StringArray{"Init", "Save", "Save and Overwrite"}));

    view().saveAndOverwritePreset();
    auto* field = findTextEditor (editor->getMainScreen()->getDialogLayer());
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "Bass");

    // Names take 24 of the library's name characters: no "_", no 25th.
    field->setText ({}, false);
    // Inserting at the caret passes the editor's input filter as typing does, which setText does
    // not. Of the 29 characters "_", "%" and "'" are refused; the 26 letters left are cut to 24,
    // ending at "x".
    field->insertTextAtCaret ("a_b%c'defghijklmnopqrstuvwxyz");
    EXPECT_EQ (field->getText(), "abcdefghijklmnopqrstuvwx");
}

TEST_F (LibraryViewTest, AdministratorsGetThePackSectionAndANewPackNameMustBeFree)
{
    // Attaching adds the library's four builders, and a fifth for an administrator.
    auto& sections = editor->getEditorUiContext().getMenuSections();
    // The attached views stay for the test: the menu calls their builders whenever it opens.
    std::vector<std::unique_ptr<LibraryView>> attached;
    for (const bool administrator : {false, true})
    {
        // User and administrators are set before the view is attached, because the number of
        // sections it adds is decided then.
        manager().m_userName.getSimpleModifier()->setValue (juce::String ("Curator"), StateUpdateContext (0));
        manager().useAdministrators (administrator ? juce::StringArray{"Curator"} : juce::StringArray{});
        attached.push_back (detachedView());
        // Counted after the view is built, so the difference is what attachTo alone adds.
        const auto before = sections.getNumBuilders();
        attached.back()->attachTo (*editor->getMainScreen());
        EXPECT_EQ (sections.getNumBuilders() - before, administrator ? 5 : 4);
    }

    const auto menu = describeMenu (*editor->getMainScreen()->getMainMenu().createMenu());
    const int packs = menu.indexOf ("H:ADMIN: PACKS");
    ASSERT_GE (packs, 0);
    EXPECT_EQ (menu[packs + 1], "Add New Pack");

    // A name that is taken is reported and adds nothing; a free one adds the pack and its command.
    auto& library = manager().getLibraryDatabase();
    const juce::String taken ("Zq Motion@Alpha");
    ASSERT_TRUE (library.addPack ({taken, {}, {}}));
    // Opens the dialog, fills in the name and confirms it. A failed ASSERT in here leaves just the
    // lambda, not the test.
    const auto answer = [&] (const juce::String& name)
    {
        view().addNewPack();
        auto* field = findTextEditor (editor->getMainScreen()->getDialogLayer());
        ASSERT_NE (field, nullptr);
        field->setText (name, false);
        pushButton (editor->getMainScreen()->getDialogLayer(), "OK");
        // Lets the message loop finish the closing and whatever the answer set off, before the
        // result is looked at.
        drain();
    };
    ReportRecorder recorder (*processor().getBaseContext().getEventDispatcher());
    auto& reports = recorder.reports;
    answer (taken);
    // The loop below would pass on an empty list, so there must be a report first.
    ASSERT_FALSE (reports.isEmpty());
    for (const auto& report : reports)
        EXPECT_EQ (report, "Error\nThe Pack \"" + taken + "\" already exists.");
    const auto names = library.getPackNames();
    // Exactly one: the refused name neither added a second pack nor removed the existing one.
    EXPECT_EQ (std::count (names.begin(), names.end(), taken), 1);
    pushButton (editor->getMainScreen()->getDialogLayer(), "OK"); // the message dialog

    drain();
    const auto reported = reports.size();
    answer ("Zq Motion@Beta");
    EXPECT_TRUE (library.getPackNames().contains ("Zq Motion@Beta"));
    // Compared with the count before, since the recorder still holds the report about the taken
    // name.
    EXPECT_EQ (reports.size(), reported);
}

TEST_F (LibraryViewTest, APackProfileTakesA156By100PictureOnceAsPngAndSavesIt)
{
    manager().m_userName.getSimpleModifier()->setValue (juce::String ("Curator"), StateUpdateContext (0));
    manager().useAdministrators ({"Curator"});
    auto& library = manager().getLibraryDatabase();
    const juce::String pack ("Zq Edited@Alpha");
    ASSERT_TRUE (library.addPack ({pack, "Old.", {}}));

    CallbackPopupMenu menu (editor->getCarrier());
    view().addPackEntries (menu);
    EXPECT_TRUE (describeMenu (menu).contains ("Edit Pack: " + pack));

    // Pictures as a user would pick them.
    TemporaryFolder files;
    // The stream is closed when the lambda returns, so the file is complete by the time a test
    // uses it.
    const auto write = [&] (const juce::String& name, int width, int height, juce::ImageFileFormat& format)
    {
        juce::Image image (juce::Image::RGB, width, height, true);
        juce::Graphics (image).fillAll (juce::Colours::orange);
        const auto file = files.getChildFile (name);
        juce::FileOutputStream out (file);
        EXPECT_TRUE (format.writeImageToStream (image, out));
        return file;
    };
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    // 312 by 200 has the right proportions at twice the size, so it shows that pictures are
    // refused and not scaled down.
    const auto doubleSize = write ("double.png", 312, 200, png),
               fitting = write ("fitting.jpg", 156, 100, jpeg);
    const auto huge = files.getChildFile ("huge.png");
    // The file starts with the same bytes as the picture accepted later, so its name and its
    // length of 17 MiB are what set it apart.
    ASSERT_TRUE (fitting.copyFileTo (huge));
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), 17 * 1024 * 1024);

    ReportRecorder recorder (*processor().getBaseContext().getEventDispatcher());
    auto& reports = recorder.reports;
    std::function<void (const juce::File&)> answer;
    // The dialog asks for a file through this function instead of opening a system chooser. The
    // test keeps the callback it is given and calls it later with the file of its choice.
    view().editPack (pack, [&] (std::function<void (const juce::File&)> a) { answer = std::move (a); });
    auto& layer = editor->getMainScreen()->getDialogLayer();
    // A std::function and not a plain lambda, because the search calls itself.
    std::function<PackImage*(juce::Component&)> findImage = [&] (juce::Component& c) -> PackImage*
    {
        if (auto* image = dynamic_cast<PackImage*> (&c))
            return image;
        for (auto* child : c.getChildren())
            if (auto* found = findImage (*child))
                return found;
        return nullptr;
    };
    auto* image = findImage (layer);
    ASSERT_NE (image, nullptr);
    auto* content = image->getParentComponent()->getParentComponent();
    // The picture's area is converted to the coordinates of the component two levels up. 130 by 83
    // keeps roughly the proportions of 156 by 100.
    EXPECT_EQ (content->getLocalArea (image, image->getLocalBounds()),
               juce::Rectangle<int> (501, 0, 130, 83));
    EXPECT_FALSE (image->hasImage());

    const auto choose = [&] (const juce::File& file)
    {
        // Each choice is judged on its own: the recorder keeps each text once, so a repeated
        // message would otherwise go unnoticed.
        reports.clear();
        pushButton (layer, "Set");
        ASSERT_TRUE (answer);
        // The callback is emptied before it is called, so the next round's ASSERT proves that
        // "Set" asked for a file again.
        std::exchange (answer, nullptr) (file);
        drain();
    };
    choose ({});
    EXPECT_TRUE (reports.isEmpty()) << "a cancelled chooser is no broken picture";
    choose (doubleSize);
    EXPECT_EQ (reports, juce::StringArray ({"Image size is wrong."}));
    choose (huge);
    EXPECT_EQ (reports, juce::StringArray ({"Image is broken."}));
    // Neither refused file may leave a picture behind in the dialog.
    EXPECT_FALSE (image->hasImage());

    choose (fitting);
    EXPECT_TRUE (reports.isEmpty());
    ASSERT_TRUE (image->hasImage());
    const auto hash = image->getImageHash();
    const auto stored = LibraryFileStore::getHashedFilePath (manager().getDataFolder(), hash);
    juce::MemoryBlock bytes;
    ASSERT_TRUE (stored.loadFileAsData (bytes));
    EXPECT_EQ (LibraryFileStore::nameOf (bytes), hash) << "named by its stored bytes";
    // The chosen file was a JPEG, so this shows that it was converted, and the hash above belongs
    // to the converted bytes.
    EXPECT_TRUE (png.canUnderstand (*std::make_unique<juce::MemoryInputStream> (bytes, false)));
    const auto decoded = juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
    // Stored at full size, although the dialog shows it smaller.
    EXPECT_EQ (decoded.getBounds(), juce::Rectangle<int> (0, 0, 156, 100));

    // 1 January 2001, as months count from 0. With a time this old, writing the file again would
    // be plain to see.
    const juce::Time old (2001, 0, 1, 0, 0);
    ASSERT_TRUE (stored.setLastModificationTime (old));
    choose (fitting);
    EXPECT_EQ (image->getImageHash(), hash);
    EXPECT_EQ (stored.getLastModificationTime(), old) << "stored once";

    auto* teaser = findTextEditor (layer);
    ASSERT_NE (teaser, nullptr);
    EXPECT_EQ (teaser->getText(), "Old.");
    teaser->setText ({}, false);
    // The teaser has wider rules than a preset name: "_" and the line break stay, while "|" and
    // "&" are dropped. Removing "|" leaves the two spaces around it.
    teaser->insertTextAtCaret ("Slow | sweeps\n& more_");
    EXPECT_EQ (teaser->getText(), "Slow  sweeps\n more_");

    pushButton (layer, "Save");
    drain();
    // Read back from the library, so it is the stored pack that is checked and not the dialog's
    // fields.
    const auto saved = library.getPack (pack);
    EXPECT_EQ (saved.teaser, "Slow  sweeps\n more_");
    EXPECT_EQ (saved.image_hash, hash);
    EXPECT_TRUE (reports.isEmpty());
}
// A save the library refuses says why: the database's own words, quoted as outside text, shown as they stand.
TEST_F (LibraryViewTest, AFailedSaveSaysWhyTheLibraryRefusedIt)
{
    // The trigger makes the database refuse each new preset row with a message of the test's
    // choosing. Its brackets and bar are markup characters, so wrong quoting would show.
    ASSERT_TRUE (DatabaseMetaView (manager().getDatabase(), false)
                     .execute (SqlText::raw ("CREATE TRIGGER refuse BEFORE INSERT ON presets "
                                             "BEGIN SELECT RAISE(ABORT, 'no [room]|here'); END;"))
                     .isOk());
    ReportRecorder recorder (*processor().getBaseContext().getEventDispatcher());
    view().savePreset();
    auto* field = findTextEditor (editor->getMainScreen()->getDialogLayer());
    ASSERT_NE (field, nullptr);
    field->setText ("Bass", false);
    pushButton (editor->getMainScreen()->getDialogLayer(), "Save");
    drain();

    juce::String shown;
    // Just the reports headed "Error" count. Without one, the text stays empty and the final
    // comparison fails.
    for (const auto& report : recorder.reports)
        if (report.startsWith ("Error\n"))
            for (const auto& segment : parseTextMarkup (report.fromFirstOccurrenceOf ("\n", false, false)))
            {
                // An empty tag on each segment means that "[room]|" was taken as plain text and
                // not as markup.
                EXPECT_TRUE (segment.tag.isEmpty()) << report;
                // The segments are joined again, as the quoting may split the sentence into
                // several.
                shown << segment.text;
            }
    EXPECT_EQ (shown,
               "The preset could not be saved: its library entry could not be written (\"no [room]|here\").")
        << recorder.reports.joinIntoString ("|");
}
} // namespace wr::test
