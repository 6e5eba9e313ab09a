/*
 * Checks the row of buttons that puts factory, favourite and user waves into a section's wave.
 * Most tests build a row over the processor's document, click a button in code and compare the
 * document, the favourite slots and the buttons with what the click should leave. Rows share the
 * module's chosen tab and favourite slots, so several tests build a second row for another band
 * and look for the change there. Tips arrive through a queue that a test has to run. The last test
 * sends its clicks through a real window's peer instead.
 */
#include "../../panels/PanelTestSupport.h"

#include "modulation/wave/FactoryWaveProvider.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/context/WarpelRackContext.h"
#include "plugin/registry/WarpelRegistry.h"
#include "support/MessageLoop.h"
#include "runtime/events/EventDispatcher.h"
#include "state/context/AudioPluginContext.h"
#include "state/plugin/UserWaveStateModel.h"
#include "state/plugin/wave/WaveTransferFormats.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/sync/StateModelModificationLog.h"
#include "texts/Texts.h"
#include "ui/panels/WarpelUiContext.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/elements/CurveElements.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/wave/buttons/WaveButtons.h"

namespace wr::test
{
namespace
{
    const juce::ModifierKeys plain;
    const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);

    /** The row of the Volume module's first section in one band, over the processor's user document. */
    class WaveButtonsTest : public PanelFixture
    {
    protected:
        WaveButtonsTest()
        {
            // Collects the tip texts. They reach this callback when the user queue is run, which
            // takeTips() does.
            tipResponder = EventResponder::callFunctionOn (
                *processor->getBaseContext().getEventDispatcher(), {tipActionId},
                [this] (const Event& event) { tips.push_back (event.getStringValue()); });
            // Every test starts with empty favourite slots.
            for (int slot = 0; slot < WarpelFavoriteWaveSlots::numSlots; ++slot)
            {
                auto& s = favouriteSlot (slot);
                // Deletes a folder of this name with its contents too, which the test of the
                // failing write leaves in the slot's place.
                s.file.deleteRecursively();
                s.wave.reset();
                // Time 0 goes with a slot that has no wave; the test of the failing write expects
                // the same pair.
                s.modificationTime = 0;
            }
        }

        const WarpelSectionConfig& section() const { return getWarpelConfig (WarpelId::Volume).sections[0]; }
        WarpelLfoState& lfo (Defs::Band band = Defs::Band::Mid)
        {
            // Looks the section up in the document itself, so what a test reads or sets here is
            // the state that the rows work on.
            return document()
                .getModuleState (WarpelId::Volume)
                ->getBand (static_cast<int> (band))
                ->getSection (0)
                ->lfo;
        }

        std::unique_ptr<WaveButtons> makeRow (Defs::Band band = Defs::Band::Mid)
        {
            // The row gets a reference to the document's wave, so a test may draw on the wave
            // after the row is built. Rows made for two bands edit different waves of one module.
            auto row = std::make_unique<WaveButtons> (&carrier, lfo (band).wave, band, section());
            row->setBounds (0, 0, 1040, WaveButtons::rowHeight);
            return row;
        }

        WarpelFavoriteWaveHandler& favourites()
        {
            return processor->getBaseContext().getWarpelRackContext().getFavoriteWaveHandler();
        }
        WarpelFavoriteWaveSlots::Slot& favouriteSlot (int slot)
        {
            // Slots are kept per module and not per band, which is why a favourite stored from one
            // row shows up in the other.
            return favourites()
                .getSlots (static_cast<int> (WarpelId::Volume))
                ->slots[static_cast<size_t> (slot)];
        }
        const FactoryWaveProvider& factoryWaves()
        {
            return processor->getBaseContext().getWarpelRackContext().getFactoryWaveProvider();
        }

        static void draw (WaveStateModel& wave, std::initializer_list<WavePoint> points)
        {
            // Filled apart from the document, so that the wave changes by one assign for any
            // number of points. An empty list leaves the wave without points.
            std::unique_ptr<WaveStateModel> scratch (WaveStateModel::createEmpty());
            for (const auto& p : points)
                scratch->getDirectWaveModifier().addPoint (p, 0);
            wave.getWaveModifier().assign (*scratch, 0);
        }

        std::vector<juce::String> takeTips()
        {
            processor->getPluginContext().executeUserQueue();
            // Hands the list over and leaves an empty one behind, so the next call returns just
            // the tips that came after this one.
            return std::exchange (tips, {});
        }

        std::vector<juce::String> tips;
        // Declared after `tips`, so it is destroyed before the list its callback adds to.
        std::unique_ptr<EventResponder> tipResponder;
    };
} // namespace

// A code is group * 1000 + index + 1: {1, 0} gives 1001 and {1000, 8} gives 1000009. The added 1
// keeps 0 free for "nothing selected", since even {0, 0} gives 1. A negative group or index gives
// 0.
TEST (WaveButtonCodes, CodesAndNotes)
{
    EXPECT_EQ (WaveButtons::selectionCode ({0, 0}), 1);
    EXPECT_EQ (WaveButtons::selectionCode ({1, 0}), 1001);
    EXPECT_EQ (WaveButtons::selectionCode ({1000, 0}), 1000001);
    EXPECT_EQ (WaveButtons::selectionCode ({1000, 8}), 1000009);
    EXPECT_EQ (WaveButtons::selectionCode ({-1, 0}), 0);
    EXPECT_EQ (WaveButtons::selectionCode ({3, -1}), 0);

    // Slots count up in semitones from C#, so slot 8 is A and slot 10 is B. Slots on either side
    // of that range have an empty name.
    const std::pair<int, const char*> notes[] = {{0, "C#"}, {8, "A"}, {10, "B"}, {11, ""}, {-1, ""}};
    for (const auto& [slot, name] : notes)
        EXPECT_EQ (WaveButtons::noteName (slot), name) << slot;
}

TEST_F (WaveButtonsTest, ButtonsSitWhereTheRowPlacesThem)
{
    auto row = makeRow();
    const auto& users = row->getUserWaveButtons();
    ASSERT_EQ (users.size(), 9u);
    // Each button is 51 wide with a gap of 3, hence the step of 54. The ninth starts at 550 + 8 *
    // 54 = 982 and ends at 1033, the same right edge as the MIDI setup button below.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (users[static_cast<size_t> (i)]->getBounds(),
                   juce::Rectangle<int> (550 + 54 * i, 22, 51, 29))
            << i;

    const auto& favs = row->getFavoriteButtons();
    ASSERT_EQ (favs.size(), 9u);
    // These places are relative to the favourites' container. The ninth button ends at 7 + 8 * 54
    // + 51 = 490, which is the container's width.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (favs[static_cast<size_t> (i)]->getBounds(), juce::Rectangle<int> (7 + 54 * i, 0, 51, 23))
            << i;
    EXPECT_EQ (row->getFavoriteContainer()->getBounds(), juce::Rectangle<int> (0, 22, 490, 23));

    const auto factory = row->getFactoryButtons();
    ASSERT_FALSE (factory.empty());
    for (size_t i = 0; i < factory.size(); ++i)
        EXPECT_EQ (factory[i]->getPosition(), juce::Point<int> (7 + 54 * static_cast<int> (i), 0));

    auto* setup = row->getMidiSetupButton();
    EXPECT_EQ (setup->getRight(), 1033);
    EXPECT_EQ (setup->getY(), 3);
    // The switch is 75 wide and ends 2 px before the setup button, so its place follows that
    // button's left edge.
    EXPECT_EQ (row->getMidiSwitch()->getBounds(), juce::Rectangle<int> (setup->getX() - 77, 3, 75, 16));

    // One tab per factory group, then the favourites, each at the right edge of the one before.
    const auto& tabs = row->getTabs();
    ASSERT_EQ (static_cast<int> (tabs.size()), factoryWaves().getNumGroups ({WarpelId::Volume, 0}) + 1);
    EXPECT_EQ (tabs.front()->getX(), 7);
    for (size_t i = 1; i < tabs.size(); ++i)
        EXPECT_EQ (tabs[i]->getX(), tabs[i - 1]->getRight());
    // The favourites tab is known by a constant index and not by its position, which depends on
    // the number of factory groups.
    EXPECT_EQ (tabs.back()->getIndex(), WaveButtons::favoritesTab);
}

TEST_F (WaveButtonsTest, EveryTabsNameHasRoomAroundItSoNeighbouringNamesNeverRunTogether)
{
    auto row = makeRow();
    const auto& tabs = row->getTabs();
    ASSERT_GE (tabs.size(), 3u);
    for (auto* tab : tabs)
    {
        auto* label = dynamic_cast<LabelElement*> (tab->findElement ("FRONT"));
        ASSERT_NE (label, nullptr);
        // The name in the font it is drawn in, with the 4 px the tab keeps on each side.
        const auto textWidth = label->getFont().getStringWidthFloat (label->getShownText());
        EXPECT_GE (static_cast<float> (tab->getWidth()), textWidth + 8.0f) << label->getShownText();
        // The label fills the whole tab, so the width left beside the text is the margin checked
        // above.
        EXPECT_EQ (label->getBounds(), tab->getLocalBounds()) << label->getShownText();
    }
}

TEST_F (WaveButtonsTest, AFactoryButtonAppliesItsWaveAsOneUndoStepAndShowsSelected)
{
    auto row = makeRow();
    auto& wave = lfo().wave;
    // Drawn before the steps are counted, because this edit goes through the recording modifier as
    // well.
    draw (wave, {{0, 0.0f, 1}});
    auto* log = StateModelModificationLogCarrier::findLog (wave);
    ASSERT_NE (log, nullptr);
    const int steps = log->getNumSteps();

    auto* button = row->getFactoryButtons().at (2);
    ASSERT_NE (button->getWave(), nullptr);
    button->performClick (plain);
    EXPECT_TRUE (WaveStateModel::equals (wave, *button->getWave()));
    EXPECT_EQ (log->getNumSteps(), steps + 1);
    // Factory groups are numbered from 1 in a wave id, so the third button of the first tab is {1,
    // 2}. Its code is 1 * 1000 + 2 + 1 = 1003.
    EXPECT_EQ (lfo().selectedWaveButton.m_value, (SelectedWaveId{1, 2}));
    EXPECT_EQ (row->getSelectedCode().m_value, 1003);
    EXPECT_TRUE (button->isToggled());
    EXPECT_FALSE (row->getFactoryButtons().at (1)->isToggled());

    // Another button's wave keeps the selection to the end; drawing on the wave ends it.
    row->getFactoryButtons().at (1)->performClick (plain);
    EXPECT_EQ (lfo().selectedWaveButton.m_value, (SelectedWaveId{1, 1}));
    // An edit from outside the row: the selection has to follow the wave, not just the clicks.
    wave.getWaveModifier().addPoint (100, 0.5f, 1, 0);
    EXPECT_EQ (lfo().selectedWaveButton.m_value, SelectedWaveId());
    EXPECT_EQ (row->getSelectedCode().m_value, 0);
    EXPECT_FALSE (row->getFactoryButtons().at (1)->isToggled());

    // Takes back the added point alone, so the wave equals the second button's wave again. The
    // click before it stays.
    log->undo();
    EXPECT_TRUE (WaveStateModel::equals (wave, *row->getFactoryButtons().at (1)->getWave()));
}

TEST_F (WaveButtonsTest, ShiftFitsTheWaveIntoTheCurrentRangeAndSelectsNothing)
{
    auto row = makeRow();
    auto& wave = lfo().wave;
    // These two points set the current range to -0.5 to 0.5, the limits used for the expected wave
    // below.
    draw (wave, {{0, -0.5f, 1}, {4096, 0.5f, 1}});
    // A factory wave with a span of its own, other than the current one.
    WaveButtons::FactoryWaveButton* button = nullptr;
    // The search needs a button for which the rescaling gives a wave at all. It does not stop at
    // the first match, so the last one found is used.
    for (auto* b : row->getFactoryButtons())
        if (b->getWave() != nullptr && createRescaledWave (*b->getWave(), -0.5f, 0.5f) != nullptr)
            button = b;
    ASSERT_NE (button, nullptr);
    const auto* factory = button->getWave();

    button->performClick (shift);
    const auto expected = createRescaledWave (*factory, -0.5f, 0.5f);
    ASSERT_NE (expected, nullptr);
    EXPECT_TRUE (WaveStateModel::equals (wave, *expected));
    // The fitted wave is no longer the button's own wave, so no button may claim it.
    EXPECT_EQ (lfo().selectedWaveButton.m_value, SelectedWaveId());
    EXPECT_FALSE (button->isToggled());

    // Without points there is no range: the wave comes unscaled and selected.
    draw (wave, {});
    // The same click as above, with the modifier still held: the missing points alone make the
    // difference.
    button->performClick (shift);
    EXPECT_TRUE (WaveStateModel::equals (wave, *factory));
    EXPECT_TRUE (button->isToggled());
}

TEST_F (WaveButtonsTest, TheChosenTabIsTheModulesAndEveryRowOfItFollows)
{
    auto row = makeRow();
    // A row for another band of the same module. The chosen tab is kept in the module's state, so
    // this row has to follow clicks made in the first.
    auto other = makeRow (Defs::Band::High);
    const int groups = factoryWaves().getNumGroups ({WarpelId::Volume, 0});
    ASSERT_GE (groups, 2);

    row->getTabs()[1]->performClick (plain);
    EXPECT_EQ (document().getModuleState (WarpelId::Volume)->selectedWaveGroup.m_value, 1);
    EXPECT_EQ (other->getGroupTab().m_value, 1);
    // Tab 1 shows the second factory group, whose ids start with 2.
    EXPECT_EQ (other->getFactoryButtons().front()->getWaveId(), (SelectedWaveId{2, 0}));

    row->getTabs().back()->performClick (plain);
    EXPECT_TRUE (row->getFavoriteContainer()->isVisible());
    EXPECT_TRUE (row->getFactoryButtons().empty());
    EXPECT_TRUE (other->getFavoriteContainer()->isVisible());

    // A group the section lacks shows the first one, and the document stores that.
    set (document().getModuleState (WarpelId::Volume)->selectedWaveGroup, groups + 4);
    EXPECT_EQ (row->getGroupTab().m_value, 0);
    EXPECT_EQ (document().getModuleState (WarpelId::Volume)->selectedWaveGroup.m_value, 0);
    // An unknown group must not end up on the favourites tab, which was open until now.
    EXPECT_FALSE (row->getFavoriteContainer()->isVisible());
}

TEST_F (WaveButtonsTest, ADocumentNamingAMissingGroupOpensOnTheFirstTab)
{
    // Set before the row exists, so this covers the row's construction, where the test before it
    // covers a change under a living row.
    set (document().getModuleState (WarpelId::Volume)->selectedWaveGroup, 7);
    // Guards the premise: should the section ever have seven groups or more, the number above has
    // to grow.
    ASSERT_LT (factoryWaves().getNumGroups ({WarpelId::Volume, 0}), 7);
    auto row = makeRow();
    EXPECT_EQ (row->getGroupTab().m_value, 0);
    EXPECT_EQ (row->getFactoryButtons().front()->getWaveId(), (SelectedWaveId{1, 0}));
}

TEST_F (WaveButtonsTest, AnEmptyFavouriteStoresTheCurrentWaveInItsFileAndEveryRowShowsIt)
{
    auto row = makeRow();
    // Made for another band, to show that the favourite reaches rows other than the one clicked.
    auto other = makeRow (Defs::Band::Low);
    draw (lfo().wave, {{0, 1.0f, 3}, {4096, -1.0f, 3}});
    auto* button = row->getFavoriteButtons()[0];
    ASSERT_EQ (button->getWave(), nullptr);

    button->performClick (plain);
    const auto file = favouriteSlot (0).file;
    // Slots count from 0 and file names from 1.
    EXPECT_EQ (file.getFileName(), "Wave1.json");
    ASSERT_TRUE (file.existsAsFile());
    // Read back from the disk, so the check does not rest on the copy held in the slot.
    const auto read = readWaveJsonFile (file);
    ASSERT_NE (read, nullptr);
    EXPECT_TRUE (WaveStateModel::equals (*read, lfo().wave));
    // The slot keeps the file's own time in milliseconds, not the time of the click.
    EXPECT_EQ (favouriteSlot (0).modificationTime, file.getLastModificationTime().toMilliseconds());
    EXPECT_TRUE (button->isToggled());
    // Favourites use 1000 as their group in a wave id, well apart from the factory groups, which
    // count from 1.
    EXPECT_EQ (lfo().selectedWaveButton.m_value, (SelectedWaveId{1000, 0}));
    EXPECT_TRUE (button->getPreview()->isVisible());
    EXPECT_FALSE (button->getPreview()->getOutline().isEmpty());
    EXPECT_FALSE (other->getFavoriteButtons()[0]->getPreview()->getOutline().isEmpty());
}

TEST_F (WaveButtonsTest, AFavouriteThatCannotBeWrittenIsReportedAndTheSlotStaysEmpty)
{
    auto row = makeRow();
    draw (lfo().wave, {{0, 1.0f, 3}});
    // The slot's file name is taken by a folder that holds a file: the write fails.
    const auto file = favouriteSlot (0).file;
    // Creating the inner file also creates its parent folders, so the slot's path becomes a folder
    // that isn't empty.
    ASSERT_TRUE (file.getChildFile ("taken").create());
    // Throws away tips posted so far, so that the comparison at the end sees those of the click
    // alone.
    takeTips();

    auto* button = row->getFavoriteButtons()[0];
    button->performClick (plain);
    // After the failed write nothing may look stored: no wave, no time, no selection and no
    // preview outline.
    EXPECT_EQ (button->getWave(), nullptr);
    EXPECT_TRUE (favouriteSlot (0).wave == nullptr);
    EXPECT_EQ (favouriteSlot (0).modificationTime, 0);
    EXPECT_FALSE (button->isToggled());
    EXPECT_EQ (lfo().selectedWaveButton.m_value, SelectedWaveId());
    EXPECT_TRUE (button->getPreview()->getOutline().isEmpty());
    // Comparing the whole list also shows that the failure is reported once, with the full path.
    EXPECT_EQ (takeTips(), std::vector<juce::String>{Texts::get().fxpSaveCannotCreateFile.format (
                               {{"path", file.getFullPathName()}})});
}

TEST_F (WaveButtonsTest, AChangedFavouriteFileDeselectsOnlySectionsWhoseWaveDiffers)
{
    auto row = makeRow();
    draw (lfo().wave, {{0, 1.0f, 3}});
    row->getFavoriteButtons()[0]->performClick (plain);
    ASSERT_EQ (lfo().selectedWaveButton.m_value, (SelectedWaveId{1000, 0}));

    // The same wave again: the selection stays.
    favourites().notifyFileChanged (static_cast<int> (WarpelId::Volume), 0);
    EXPECT_EQ (lfo().selectedWaveButton.m_value, (SelectedWaveId{1000, 0}));

    // Replaces the wave in memory and leaves the file alone. Its one point is at -1 where the
    // section's wave has 1, so the two differ and the selection has to go.
    favouriteSlot (0).wave =
        waveFromJsonString (R"({"version": 1, "waveSize": 8192, "points": [{"x": 0, "y": -1, "f": 3}]})");
    favourites().notifyFileChanged (static_cast<int> (WarpelId::Volume), 0);
    EXPECT_EQ (lfo().selectedWaveButton.m_value, SelectedWaveId());
}

TEST_F (WaveButtonsTest, AnEmptyUserWaveTakesTheCurrentWaveForThisSection)
{
    auto row = makeRow();
    draw (lfo().wave, {{0, 0.25f, 2}, {2048, -0.25f, 3}});
    auto* button = row->getUserWaveButtons()[3];
    ASSERT_EQ (button->getWave(), nullptr);

    button->performClick (plain);
    auto& slot = *document().userWaves.getElement (3);
    // The slot records the section and band it was filled from, and not just the wave.
    EXPECT_EQ (slot.targetWave.m_value, (SectionBandId{WarpelId::Volume, 0, Defs::Band::Mid}));
    EXPECT_TRUE (WaveStateModel::equals (slot.waveStateModel, lfo().wave));
    // User waves have group 0 in a wave id. Slot 3 is therefore {0, 3}, with the code 0 * 1000 + 3
    // + 1 = 4.
    EXPECT_EQ (lfo().selectedWaveButton.m_value, (SelectedWaveId{0, 3}));
    EXPECT_TRUE (button->isToggled());
    EXPECT_EQ (row->getSelectedCode().m_value, 4);
}

TEST_F (WaveButtonsTest, MidiSwitchingShowsTheNoteTabsAndHighlightsTheSetupButton)
{
    auto row = makeRow();
    for (auto* button : row->getUserWaveButtons())
        EXPECT_FALSE (button->getTriggerTab()->isVisible());
    auto* icon = row->getMidiSetupButton()->findElement ("FRONT");
    EXPECT_EQ (icon->getKindIndex(), 0);

    row->getMidiSwitch()->performClick (plain);
    EXPECT_TRUE (document().fireWavesViaMidi.m_value);
    for (auto* button : row->getUserWaveButtons())
        EXPECT_TRUE (button->getTriggerTab()->isVisible());
    // The same icon element changes its kind from 0 to 1, so the pointer fetched before the click
    // is still good here.
    EXPECT_EQ (icon->getKindIndex(), 1);
    // The tab below the button takes clicks too; beside it, below the button, nothing does.
    auto* first = row->getUserWaveButtons()[0];
    EXPECT_TRUE (first->hitTest (20, 26));
    EXPECT_FALSE (first->hitTest (3, 26));

    row->getMidiSwitch()->performClick (plain);
    EXPECT_FALSE (first->getTriggerTab()->isVisible());
    // The point that hit the tab a moment ago misses once the tab is hidden, so clicks there no
    // longer belong to the button.
    EXPECT_FALSE (first->hitTest (20, 26));
}

TEST_F (WaveButtonsTest, AFiredUserWaveFlashesForTwentyFourTicks)
{
    auto row = makeRow();
    auto* button = row->getUserWaveButtons()[0];
    auto& indicator = document().userWaves.getElement (0)->triggerIndicator;
    // The value is flipped and not set to true, because it is the change that signals a fired
    // wave.
    set (indicator, !indicator.m_value);
    EXPECT_EQ (button->getFlash(), 1.0f);

    auto* flash = button->getTriggerTab()->findElement ("BACK1");
    int shownTicks = 0;
    // Runs six ticks past the end to see that the flash does not come back. A count of 24 with
    // none shown after tick 24 means that it was visible on each tick from 1 to 24.
    for (int tick = 1; tick <= 30; ++tick)
    {
        // The timer is called by hand, so the length is counted in ticks and does not depend on
        // real time.
        row->timerCallback();
        if (flash->isVisible())
        {
            ++shownTicks;
            EXPECT_LE (tick, 24);
        }
    }
    EXPECT_EQ (shownTicks, 24);
    EXPECT_FALSE (button->getTriggerTab()->findElement ("LABEL1")->isVisible());
}
TEST_F (WaveButtonsTest, HoveringAFilledSlotOpensTheStripUnderItAfterADelayAndLeavingClosesIt)
{
    // The strip becomes a child of the row's parent, so the test needs a component around the row.
    // It is declared before the row and so outlives it.
    juce::Component editor;
    editor.setBounds (0, 0, 1040, 500);
    auto row = makeRow();
    row->setTopLeftPosition (0, 400);
    editor.addAndMakeVisible (*row);
    draw (lfo().wave, {{0, 1.0f, 3}});

    auto* empty = row->getUserWaveButtons()[1];
    // Forces the hover state, so the test does not depend on where the system pointer is.
    empty->getMouseStateHandler()->forceState (mouseStateOver);
    // Far longer than the 40 ms after which the filled slot is checked below, to give a wrongly
    // opened strip time to appear.
    runMessageLoop (250);
    EXPECT_EQ (empty->getDropDown(), nullptr); // an empty slot never opens
    empty->getMouseStateHandler()->releaseForcedState();

    auto* filled = row->getUserWaveButtons()[0];
    // Clicking the empty slot stores the section's wave in it, which makes it a slot that may
    // open.
    filled->performClick (plain);
    ASSERT_NE (filled->getWave(), nullptr);
    filled->getMouseStateHandler()->forceState (mouseStateOver);
    // Still within the delay, so the strip must not be there yet.
    runMessageLoop (40);
    EXPECT_EQ (filled->getDropDown(), nullptr);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return filled->getDropDown() != nullptr; }));
    auto* strip = filled->getDropDown();
    EXPECT_EQ (strip->getParentComponent(), &editor);
    // In the editor's coordinates: 400 for the row, 22 for the button inside it and 23 down from
    // the button's top give y = 445. The strip has the button's x and width.
    EXPECT_EQ (strip->getBounds(), juce::Rectangle<int> (550, 400 + 22 + 23, 51, 16));
    EXPECT_EQ (filled->findElement ("BACK")->getKindIndex(), 1);
    EXPECT_FALSE (filled->getTriggerTab()->isVisible());

    filled->getMouseStateHandler()->releaseForcedState();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return filled->getDropDown() == nullptr; }));
    EXPECT_EQ (filled->findElement ("BACK")->getKindIndex(), 0);
    // The row is the one child left: the strip is removed from the editor, not just hidden.
    EXPECT_EQ (editor.getNumChildComponents(), 1);
}
TEST_F (WaveButtonsTest, TheModuleWavePanelShowsTheRowAlongItsBottom)
{
    QvComponent parent (carrier);
    parent.setSize (1040, 395);
    WarpelUiContext ui;
    ui.warpelId = static_cast<int> (WarpelId::Volume);
    ui.carrier = &carrier;
    // The parent takes the panel over and a reference comes back, so `parent` has to live as long
    // as `panel` is used.
    auto& panel = QvComponent::addOwned (
        parent, std::make_unique<WarpelWaveUi> (ui, 1, &section(), false, [] {}), Bounds (0, 0, 1040, 395));
    auto* row = panel.getWaveButtons();
    ASSERT_NE (row, nullptr);
    // The row is as wide as the panel and ends at its bottom edge, from y = 343 to 395.
    EXPECT_EQ (row->getBounds(), juce::Rectangle<int> (0, 395 - 52, 1040, 52));
    // Compares addresses: the row has to edit the document's own wave, not an equal copy.
    EXPECT_EQ (&row->getEditedWave(), &lfo().wave);

    row->getFactoryButtons().at (0)->performClick (plain);
    EXPECT_TRUE (WaveStateModel::equals (lfo().wave, *row->getFactoryButtons().at (0)->getWave()));
}
} // namespace wr::test

#include "../../toolkit/controls/ControlTestSupport.h"

namespace wr::test
{
namespace
{
    /** The wave tabs under the system pointer (on the test program's own X server, where no other test's
        window stands under it). */
    class WaveTabsPointer : public WaveButtonsTest
    {
    };

    /** Presses and releases the left button over the middle of `target`, through the window's peer. */
    void clickThroughPeer (PointerWindow& pw, juce::Component& target)
    {
        // The system pointer is moved there first, so that the hover state agrees with the events
        // sent below.
        pw.movePointer (target, target.getLocalBounds().getCentre());
        // The peer takes positions relative to its window, so the target's middle is converted to
        // window coordinates.
        const auto local = pw.window.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
        auto* peer = pw.window.getPeer();
        // Two events make the click: one with the left button held, then one with no button, which
        // JUCE takes as the release.
        for (bool down : {true, false})
        {
            peer->handleMouseEvent (
                juce::MouseInputSource::InputSourceType::mouse, local,
                down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                juce::Time::currentTimeMillis());
            // Lets messages caused by each event be handled before the next one is sent.
            runMessageLoop (5);
        }
    }
} // namespace

// Clicked with the pointer as a person does, the tab row shows one chosen tab at a time: each click moves the
// highlight from the tab that had it to the one clicked (the tabs share their row's value).
TEST_F (WaveTabsPointer, OneTabAtATimeShowsChosenAsTheyAreClicked)
{
    PointerWindow pw;
    pw.window.setBounds (0, 0, 1040, 200);
    // The row's unique_ptr gives it up here, and the test goes on with a plain pointer.
    auto* row = pw.add (makeRow().release(), {0, 0, 1040, WaveButtons::rowHeight});
    const auto& tabs = row->getTabs();
    ASSERT_GE (tabs.size(), 3u);
    // Lists the tabs drawn as chosen, whether or not the pointer is over them. Returning them all,
    // and not just the first, is what shows up a tab that kept its highlight.
    const auto shownChosen = [&]
    {
        std::vector<int> chosen;
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i]->getStateIndex() >= 3) // ON, ON_OVER, ON_DOWN
                chosen.push_back (static_cast<int> (i));
        return chosen;
    };
    EXPECT_EQ (shownChosen(), std::vector<int> ({0}));
    // Goes over neighbouring tabs, the favourites at the end and back to the first. At least three
    // tabs are asserted above, so index 2 exists; with exactly three it is clicked twice running
    // and has to stay chosen.
    for (const int clicked : {1, 2, static_cast<int> (tabs.size()) - 1, 0})
    {
        clickThroughPeer (pw, *tabs[static_cast<size_t> (clicked)]);
        EXPECT_EQ (shownChosen(), std::vector<int> ({clicked}))
            << "under the pointer, after a click on " << clicked;
        // A place in the window below the row, so the clicked tab loses its hover state and must
        // still show as chosen.
        pw.movePointer (pw.window, {500, 150});
        EXPECT_EQ (shownChosen(), std::vector<int> ({clicked}))
            << "pointer away, after a click on " << clicked;
        // For a factory group the value is the tab's position; the last tab gives the favourites
        // constant instead.
        EXPECT_EQ (row->getGroupTab().m_value,
                   clicked == static_cast<int> (tabs.size()) - 1 ? WaveButtons::favoritesTab : clicked);
    }
}
} // namespace wr::test
