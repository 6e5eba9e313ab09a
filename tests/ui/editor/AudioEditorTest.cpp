/*
 * Drives a fully set-up editor and checks where its parts lie, which panel or browser the
 * selection brings up, and what events, notifications, clicks and window moves set off. The
 * fixture collects launched pages in a list and runs the message loop until the deferred set-up is
 * done, so tests start with the screens in place. They change state through the user document's
 * modifiers; panel changes then wait for tick(), and the sync display for the message loop. The
 * dialog layer may hold dialogs from the start, so its children are counted against an earlier
 * number.
 */
#include "EditorFixture.h"

#include "plugin/notifications/ProductNotifications.h"
#include "plugin/notifications/ProductUiContext.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "state/context/AudioPluginContext.h"
#include "state/context/UserQueueContext.h"

#include <thread>

#include "plugin/registry/WarpelRegistry.h"
#include "ui/editor/MainScreen.h"
#include "ui/editor/WelcomeScreen.h"
#include "ui/editor/browser/WarpelScreen.h"
#include "ui/editor/notifications/NotificationDisplay.h"
#include "net/SyncThread.h"
#include "plugin/context/ProductBaseContext.h"
#include "ui/editor/line/WarpelLine.h"
#include "ui/editor/MainMenu.h"
#include "runtime/events/EventDispatcher.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/tips/TipView.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"

namespace wr::test
{
namespace
{
    class AudioEditorTest : public EditorFixture
    {
    protected:
        AudioEditorTest()
        {
            editor = std::make_unique<TickedEditor> (processor(), userArea (1920, 1080));
            // Before the deferred set-up builds the screens that launch pages.
            editor->getEditorUiContext().setUrlLauncher ([this] (const juce::URL& url)
                                                         { launched.add (url.toString (true)); });
            // The result is not checked here, as a constructor cannot end a test; the first test
            // below asserts that the set-up came through.
            runUntil ([&] { return editor->isUiReady(); });
        }

        // `launched` is declared after the editor and would be destroyed before it, while the
        // launcher still refers to it. Closing the editor here keeps the list alive for as long as
        // the editor lives.
        ~AudioEditorTest() override { editor.reset(); }

        // Puts the module in the rack, switches it on and selects it. This only changes the
        // document: the editor chooses the panel at its next tick().
        void show (WarpelId id, int section = 0)
        {
            user().getModuleState (id)->VISIBLE.setValue (1, StateUpdateContext (0));
            user().getModuleState (id)->on.setValue (1, StateUpdateContext (0));
            select (id, section);
        }

        void select (WarpelId id, int section)
        {
            // Module and section are set as one value, so a watcher cannot see the new module
            // paired with the old section.
            user().selectedSection.getSimpleModifier()->setValue (SectionId{id, section},
                                                                  StateUpdateContext (0));
        }

        // A higher index lies further in front; a component that is not a child of the parent
        // gives -1.
        static int indexIn (juce::Component& parent, juce::Component* child)
        {
            return parent.getIndexOfChildComponent (child);
        }

        std::unique_ptr<TickedEditor> editor;
        juce::StringArray launched;
    };
} // namespace

TEST_F (AudioEditorTest, TheWindowsPartsLieWhereTheLayoutPutsThem)
{
    ASSERT_TRUE (editor->isUiReady());
    auto* screen = editor->getMainScreen();
    ASSERT_NE (screen, nullptr);
    EXPECT_EQ (screen->getBounds(), juce::Rectangle<int> (0, 0, 1040, 635));
    EXPECT_EQ (editor->getEditorUiContext().getMainScreen(), screen);

    // Converts through all parents in between, so parts that are nested differently can be
    // compared in the editor's own coordinates.
    const auto inEditor = [&] (juce::Component& c) { return editor->getLocalArea (&c, c.getLocalBounds()); };
    EXPECT_EQ (inEditor (screen->getTipView()), juce::Rectangle<int> (20, 614, 1000, 18));
    EXPECT_EQ (inEditor (*editor->getModuleLine()), juce::Rectangle<int> (0, 44, 1040, 48));
    // The bands follow one another: header 0 to 44, module line to 92, panel area to 609. The tip
    // line starts at 614, inside the window's height of 635.
    EXPECT_EQ (inEditor (*editor->getPanelArea()), juce::Rectangle<int> (0, 92, 1040, 517));
    EXPECT_EQ (editor->getPanelArea()->getParentComponent(), screen);
    auto* back = editor->getHeaderBack();
    EXPECT_EQ (inEditor (*back), juce::Rectangle<int> (0, 0, 1040, 44));
    EXPECT_TRUE (back->isOpaque());
    // Index 0 is the rearmost child, so the opaque back is painted before the header's items and
    // does not cover them.
    EXPECT_EQ (indexIn (screen->getHeaderParent(), back), 0);
    EXPECT_EQ (back->getAttribute (Box::BACK, juce::Colour()),
               editor->getEditorUiContext().getUiFactory().getPalette().background);

    // Back to front: the main screen, the header layer, the hidden welcome screen, the dialog layer.
    auto& welcome = screen->getWelcomeScreen();
    EXPECT_FALSE (welcome.isVisible());
    EXPECT_LT (indexIn (*editor, screen), indexIn (*editor, &screen->getHeaderParent()));
    EXPECT_LT (indexIn (*editor, &screen->getHeaderParent()), indexIn (*editor, &welcome));
    EXPECT_LT (indexIn (*editor, &welcome), indexIn (*editor, &screen->getDialogLayer()));
    EXPECT_EQ (editor->getEditorUiContext().getDialogs().getLayer(), &screen->getDialogLayer());
}

TEST_F (AudioEditorTest, TheWelcomeScreenDimsEverythingAndOpensTheWelcomePageOnEachClick)
{
    auto& welcome = editor->getMainScreen()->getWelcomeScreen();
    // The instance's first editor asks about the library's missing sound files; dialogs lie above the
    // welcome screen, so the question is put out of the picture here.
    editor->getMainScreen()->getDialogLayer().setVisible (false);
    // getComponentAt finds nothing in an invisible component, so without this the hit checks below
    // would say nothing about the welcome screen.
    editor->setVisible (true);
    EXPECT_NE (editor->getComponentAt (10, 620), &welcome); // hidden, it blocks nothing
    // Taken while the welcome screen is still hidden; it is the colour that the expected dimming
    // starts from.
    const auto under = editor->createComponentSnapshot ({0, 0, 1040, 635}).getPixelAt (500, 300);
    welcome.setVisible (true);
    const auto picture = editor->createComponentSnapshot ({0, 0, 1040, 635});
    // What lies under it, dimmed by 80 % grey (to the compositing's rounding).
    const auto dimmed = under.overlaidWith (juce::Colour (0xcc606060));
    const auto shown = picture.getPixelAt (500, 300);
    for (const auto& [a, b] :
         {std::pair (shown.getRed(), dimmed.getRed()), std::pair (shown.getGreen(), dimmed.getGreen()),
          std::pair (shown.getBlue(), dimmed.getBlue())})
        EXPECT_NEAR (a, b, 1);
    EXPECT_EQ (editor->getComponentAt (10, 620), &welcome); // it takes the clicks meant for the tip line

    for (int i = 1; i <= 2; ++i)
    {
        // Press and release share one position and the drag flag is false, so the event counts as
        // a click. It goes straight to mouseUp, without the desktop's mouse handling.
        juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), {5.0f, 5.0f}, {}, 0.0f,
                                0.0f, 0.0f, 0.0f, 0.0f, &welcome, &welcome, juce::Time::getCurrentTime(),
                                {5.0f, 5.0f}, juce::Time::getCurrentTime(), 1, false);
        welcome.mouseUp (click);
        // Compared with the running number, so a page that opened on the first click only, or
        // twice per click, would fail.
        EXPECT_EQ (launched.size(), i);
        EXPECT_TRUE (welcome.isVisible());
    }
    EXPECT_TRUE (launched[0].endsWith ("/welcome"));
}

TEST_F (AudioEditorTest, TheShownPanelFollowsTheSelectedModuleOncePerTick)
{
    // No module in the rack: the browser's place, no panel.
    showOnly (user(), WarpelId::Time);
    // showOnly leaves `Time` as the one visible module; hiding it too empties the rack.
    user().getModuleState (WarpelId::Time)->VISIBLE.setValue (0, StateUpdateContext (0));
    editor->tick();
    EXPECT_FALSE (editor->isPanelShown());
    EXPECT_EQ (editor->getModulePanel(), nullptr);

    show (WarpelId::Crush);
    // Read after the state has changed but before the tick, so the change itself must not have
    // made a choice yet: the count rises by one in tick().
    const int choices = editor->getPanelChoices();
    editor->tick();
    EXPECT_EQ (editor->getPanelChoices(), choices + 1);
    EXPECT_TRUE (editor->isPanelShown());
    EXPECT_EQ (editor->getShownModule(), static_cast<int> (WarpelId::Crush));

    // Ten changes within one tick: one choice; nothing watched changed: none.
    show (WarpelId::Filter);
    // Nine changes of a parameter on top of the module change by show(). The first tick answers
    // them with one choice and the second, with nothing new, with none, hence choices + 2 in all.
    for (int i = 0; i < 9; ++i)
        user()
            .getModuleState (WarpelId::Filter)
            ->split.lowFrequencyParameter.getSimpleModifier()
            ->setValue (0.1f * static_cast<float> (i), StateUpdateContext (0));
    editor->tick();
    editor->tick();
    EXPECT_EQ (editor->getPanelChoices(), choices + 2);
    EXPECT_EQ (editor->getShownModule(), static_cast<int> (WarpelId::Filter));

    // Another section of the shown module keeps it.
    const auto& filter = getWarpelConfig (WarpelId::Filter);
    // A module with a single section has nothing to switch to, so the step is left out for it.
    if (filter.sections.size() > 1)
    {
        select (WarpelId::Filter, 1);
        editor->tick();
        EXPECT_EQ (editor->getShownModule(), static_cast<int> (WarpelId::Filter));
    }
}

TEST_F (AudioEditorTest, AnEmptyRackShowsTheModuleBrowserInThePanelsPlace)
{
    auto* browser = editor->getWarpelScreen();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getParentComponent(), editor->getMainScreen());
    EXPECT_EQ (browser->getPosition(), juce::Point<int> (0, 92));

    showOnly (user(), WarpelId::Time);
    editor->tick();
    // Hidden by hand after a tick with a module in the rack, so its being visible later can only
    // come from the tick that finds the rack empty.
    browser->setVisible (false);
    user().getModuleState (WarpelId::Time)->VISIBLE.setValue (0, StateUpdateContext (0));
    editor->tick();
    EXPECT_TRUE (browser->isVisible());
    EXPECT_EQ (editor->getModulePanel(), nullptr);
    EXPECT_FALSE (editor->isPanelShown());
}

TEST_F (AudioEditorTest, TheNotificationDisplaySitsInTheHeaderAndHidesWhileTheLibrarySyncRuns)
{
    auto* display = editor->getNotificationDisplay();
    ASSERT_NE (display, nullptr);
    EXPECT_EQ (display->getParentComponent(), &editor->getMainScreen()->getHeaderParent());
    // It ends at x = 974, just before the maker link, which another test expects at 980.
    EXPECT_EQ (display->getBounds(), juce::Rectangle<int> (730, 7, 244, 30));

    auto* sync = processor().getBaseContext().getLibrarySync();
    // Not every processor need have a sync, and the rest of the test depends on it. The checks of
    // the place in the header have run by then.
    if (sync == nullptr)
        GTEST_SKIP() << "no library sync in this processor";
    auto& status = sync->getStatusModel();
    const auto setPhase = [&] (int phase) {
        status.getSimpleModifier()->setValue ({"sync", 0.5f, phase}, StateUpdateContext (0));
    };
    // Of these phases only 0 shows the display. With 0 in the middle the display has to appear and
    // vanish again, and the closing 4 leaves it hidden for the worker's change below.
    for (int phase : {2, 0, 4})
    {
        setPhase (phase);
        EXPECT_TRUE (runUntil ([&] { return display->isVisible() == (phase == 0); })) << phase;
    }
    // Changed from a worker thread, the display follows on the message thread.
    std::thread worker ([&] { setPhase (0); });
    // Joined before the wait, so the value is already set and the lambda it borrows no longer in
    // use. What remains is the display's own update, which needs the message loop that runUntil
    // turns.
    worker.join();
    EXPECT_TRUE (runUntil ([&] { return display->isVisible(); }));
}

TEST_F (AudioEditorTest, TheHeaderItemsLieOnTheirRowAndTheHelpButtonOpensOneDialogPerClick)
{
    auto* screen = editor->getMainScreen();
    // The items have different parents, so their places are compared in the editor's coordinates.
    const auto inEditor = [&] (juce::Component* c) { return editor->getLocalArea (c, c->getLocalBounds()); };
    ASSERT_NE (screen->getProductLink(), nullptr);
    ASSERT_NE (screen->getMakerLink(), nullptr);
    ASSERT_NE (screen->getHelpButton(), nullptr);
    ASSERT_NE (editor->getBypassButton(), nullptr);
    ASSERT_NE (editor->getMasterSlider(), nullptr);
    const std::pair<juce::Component*, juce::Point<int>> items[]{
        {screen->getProductLink(), {45, 7}}, {&screen->getMainMenu().getButton(), {317, 7}},
        {screen->getHelpButton(), {354, 7}}, {screen->getMakerLink(), {980, 7}},
        {editor->getBypassButton(), {8, 7}},
    };
    // Only the top left corner is compared for these; the slider below is checked with its size.
    for (const auto& [item, topLeft] : items)
        EXPECT_EQ (inEditor (item).getPosition(), topLeft) << item->getName();
    EXPECT_EQ (inEditor (editor->getMasterSlider()), juce::Rectangle<int> (633, 7, 92, 30));

    auto& layer = screen->getDialogLayer();
    // The layer may hold a dialog already, so only the growth is checked.
    const int before = layer.getNumChildComponents();
    const auto& help = editor->getEditorUiContext().getUiFactory().getConfig().help;
    ASSERT_TRUE (help);
    // Calls the function configured for help instead of clicking the button. Two calls must add
    // two dialogs: an open one is neither reused nor brought forward in place of a new one.
    help();
    help();
    EXPECT_EQ (layer.getNumChildComponents(), before + 2);
}

TEST_F (AudioEditorTest, TheMasterSliderShowsWholePercentAndBypassStylesItInactive)
{
    auto& mix = user().masterMix;
    mix.getSimpleModifier()->setValue (0.5f, StateUpdateContext (0));
    auto* slider = editor->getMasterSlider();
    ASSERT_NE (slider, nullptr);
    EXPECT_EQ (slider->getValueAdapter()->getText(), "50%");

    const auto picture = [&] { return slider->createComponentSnapshot (slider->getLocalBounds()); };
    // Stops at the first pixel that differs. The loops run over the first picture, so both need
    // the same size, which holds as both show the same slider.
    const auto differs = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;
        return false;
    };
    const auto playing = picture();
    user().bypassed.getSimpleModifier()->setValue (true, StateUpdateContext (0));
    EXPECT_TRUE (differs (playing, picture()));
    user().bypassed.getSimpleModifier()->setValue (false, StateUpdateContext (0));
    // Switching bypass off must bring back the very same pixels, so no part of the inactive style
    // may remain.
    EXPECT_FALSE (differs (playing, picture()));
}

TEST_F (AudioEditorTest, TheMidiSetupEventAndNoOtherOpensTheMidiSetupDialog)
{
    auto& layer = editor->getMainScreen()->getDialogLayer();
    auto* dispatcher = processor().getBaseContext().getEventDispatcher();
    ASSERT_NE (dispatcher, nullptr);
    // Counted before either event, so both checks below measure against the same state.
    const int before = layer.getNumChildComponents();
    // The neighbouring id goes through the same dispatcher, which shows that the dialog answers to
    // its own id and not to just any action.
    dispatcher->deliver (ActionEvent (static_cast<ActionId> (openMidiSetupActionId + 1)));
    EXPECT_EQ (layer.getNumChildComponents(), before);
    dispatcher->deliver (ActionEvent (openMidiSetupActionId));
    // Checked without running the message loop, so the dialog has to be in the layer when
    // deliver() returns.
    EXPECT_GT (layer.getNumChildComponents(), before);
}
} // namespace wr::test

namespace wr::test
{
TEST_F (AudioEditorTest, TheSplashWaitsHiddenBehindTheDialogsAndAClickHidesIt)
{
    auto* screen = editor->getMainScreen();
    // Without a splash the call must do nothing, neither fail nor create one.
    screen->toggleSplash(); // nothing to show yet
    ASSERT_EQ (screen->getSplash(), nullptr);

    const auto* picture = findEmbeddedSvg ("background.svg");
    ASSERT_NE (picture, nullptr);
    screen->createSplash (*picture);
    auto* splash = screen->getSplash();
    ASSERT_NE (splash, nullptr);
    EXPECT_FALSE (splash->isVisible());
    EXPECT_EQ (splash->getParentComponent(), editor.get());
    EXPECT_EQ (splash->getWidth(), 1040) << "an SVG keeps its own size; only bitmaps are halved";
    // Together with the next check this fixes the depth: in front of the main screen, yet behind
    // the dialogs, so that an open dialog stays on top of the splash.
    EXPECT_LT (editor->getIndexOfChildComponent (splash),
               editor->getIndexOfChildComponent (&screen->getDialogLayer()));
    EXPECT_GT (editor->getIndexOfChildComponent (splash), editor->getIndexOfChildComponent (screen));

    screen->toggleSplash();
    EXPECT_TRUE (splash->isVisible());
    // Handed straight to the splash, as no real mouse moves in a test.
    splash->mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f,
                                       0.0f, 0.0f, 0.0f, splash, splash, juce::Time(), {}, juce::Time(), 1,
                                       false));
    EXPECT_FALSE (splash->isVisible());
    // The click only hid the splash. The same object is shown again, without another createSplash.
    screen->toggleSplash();
    EXPECT_TRUE (splash->isVisible());
}
} // namespace wr::test

namespace wr::test
{
TEST_F (AudioEditorTest, ANotificationsInfoActionOpensItsDialogThroughTheEditorsContext)
{
    auto& context = editor->getEditorUiContext();
    // The context is first seen as a plain UiContext and then cast across to ProductUiContext.
    // This works only if the real object derives from both, and gives null otherwise.
    auto* side = dynamic_cast<ProductUiContext*> (static_cast<UiContext*> (&context));
    ASSERT_NE (side, nullptr) << "the editor's UI context is the editor's side of the plug-in layer";
    EXPECT_EQ (&side->getUserDocument(), &user());
    // Both sides are brought to the same base type before they are compared, since a base part can
    // have another address than the whole object.
    EXPECT_EQ (&side->getDialogs(), static_cast<ConfirmDialogs*> (&context.getDialogs()));
    EXPECT_EQ (&side->getEventFactory(),
               static_cast<EventFactory*> (processor().getBaseContext().getCollectingEventFactory()));

    auto* notifications = processor().getPluginContext().getUserSide()->getNotifications();
    auto* display = editor->getNotificationDisplay();
    ASSERT_NE (display, nullptr);
    // The display can only offer the info action of a notification that is there, so one is raised
    // first.
    notifications->handleEvent (IntEvent (showNotificationActionId, NotificationIds::missingNoise));
    auto& layer = editor->getMainScreen()->getDialogLayer();
    // Counted after the notification was raised, so the one dialog more is owed to the click
    // alone.
    const int before = layer.getNumChildComponents();
    display->getControl().performClick ({});
    EXPECT_EQ (layer.getNumChildComponents(), before + 1);
    // Takes back the notification, which is held on the processor's side and not by the editor.
    notifications->handleEvent (IntEvent (removeNotificationActionId, NotificationIds::missingNoise));
}

TEST_F (AudioEditorTest, OpeningTheEditorHidesTheGlobalSidechainNotice)
{
    auto& notifications = *processor().getPluginContext().getUserSide()->getNotifications();
    // Searches the list anew at each call, so it can be used as a condition while the message loop
    // changes the list.
    const auto shown = [&] (std::int32_t id)
    {
        for (auto* n : notifications.getNotifications())
            if (n->getId() == id)
                return true;
        return false;
    };
    // Raised while the fixture's editor is already open, so its own opening cannot have removed
    // them. The second notice is the control: it must survive.
    notifications.handleEvent (
        IntEvent (showNotificationActionId, NotificationIds::globalSidechainSettingChanged));
    notifications.handleEvent (IntEvent (showNotificationActionId, NotificationIds::latencyChanged));
    ASSERT_TRUE (shown (NotificationIds::globalSidechainSettingChanged));

    // Closes the first editor before the next is built. The assignment alone would construct the
    // second one while the first still exists.
    editor.reset();
    editor = std::make_unique<TickedEditor> (processor(), userArea (1920, 1080));
    // Waits for both conditions, as a constructed editor has not yet done its deferred set-up.
    EXPECT_TRUE (runUntil (
        [&] { return editor->isUiReady() && !shown (NotificationIds::globalSidechainSettingChanged); }));
    EXPECT_TRUE (shown (NotificationIds::latencyChanged)) << "only the global-sidechain notice goes";
}

TEST_F (AudioEditorTest, EveryPanelGetsTheThreePensOfTheWaveEditorAndOnlyPanAndWidthTheVectorScope)
{
    ASSERT_EQ (editor->getPens().size(), 3u);
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, float>> controlPoints; // (x * 256 truncated, y), a corner three times
    };
    // In the same order as the editor's pens, since the loop pairs them by index. An x of 96
    // belongs to 0.375 and 160 to 0.625, as 0.375 * 256 = 96 and 0.625 * 256 = 160.
    const Case cases[]{
        {"ramp", {{0, 0.0f}, {0, 0.0f}, {0, 0.0f}, {256, 1.0f}, {256, 1.0f}, {256, 1.0f}}},
        {"bump",
         {{0, 0.0f}, {0, 0.0f}, {0, 0.0f}, {96, 1.0f}, {160, 1.0f}, {256, 0.0f}, {256, 0.0f}, {256, 0.0f}}},
        {"step",
         {{0, 0.0f}, {0, 0.0f}, {0, 0.0f}, {96, 0.0f}, {160, 1.0f}, {256, 1.0f}, {256, 1.0f}, {256, 1.0f}}},
    };
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& pen = editor->getPens()[i];
        std::vector<std::pair<int, float>> points;
        // Only the first m_controlPointCount entries of the two arrays are read, and they are
        // joined to pairs so that one comparison covers number, order and values.
        for (int p = 0; p < pen.m_controlPointCount; ++p)
            points.emplace_back (pen.m_controlPointPositions[static_cast<size_t> (p)],
                                 pen.m_controlPointValues[static_cast<size_t> (p)]);
        EXPECT_EQ (points, cases[i].controlPoints) << cases[i].name;
        // Only the line may stay a click wide; the other shapes get a minimal width.
        EXPECT_EQ (pen.m_allowZeroWidth, i == 0) << cases[i].name;
    }

    // Compared by address: the panels must get the very grid that belongs to the processor's
    // ports, not one with equal contents.
    auto* scope = &processor().getPorts().getVectorScope();
    const std::pair<WarpelId, VectorScopeGrid*> modules[]{{WarpelId::Time, nullptr},
                                                          {WarpelId::Pan, scope},
                                                          {WarpelId::Volume, nullptr},
                                                          {WarpelId::Width, scope}};
    for (const auto& [id, vectorScope] : modules)
    {
        const auto panel = editor->createPanelContext (static_cast<int> (id));
        // All panels are given the address of the editor's own list of pens, so the list has to
        // stay where it is for as long as a panel uses it.
        EXPECT_EQ (panel.penProvider, static_cast<const void*> (&editor->getPens()));
        EXPECT_EQ (panel.parent, editor->getPanelArea());
        EXPECT_EQ (panel.warpelId, static_cast<int> (id));
        EXPECT_EQ (panel.vectorScope, vectorScope) << static_cast<int> (id);
    }
}

TEST_F (AudioEditorTest, ThePanelAreaShowsTheBrowserOrTheBackgroundNeverBlack)
{
    const auto inPanelArea = [&]
    {
        const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
        // x = 520 is the middle of the window, and y = 400 lies well within the panel area, which
        // reaches from 92 to 609.
        return picture.getPixelAt (520, 400);
    };
    editor->tick(); // the rack is empty: the browser
    ASSERT_TRUE (editor->getWarpelScreen()->isVisible());
    EXPECT_NE (inPanelArea(), juce::Colours::black);

    show (WarpelId::Volume);
    // Hidden by hand, so that the browser cannot cover the spot and pass for the background.
    editor->getWarpelScreen()->setVisible (false);
    editor->tick(); // a module without a panel of its own leaves the background seen
    EXPECT_NE (inPanelArea(), juce::Colours::black);
    EXPECT_TRUE (editor->getMainScreen()->isOpaque());
}
} // namespace wr::test

namespace wr::test
{
TEST_F (AudioEditorTest, TheMenusDrawLightTextOnTheDarkWindowWithTheAccentForHighlights)
{
    auto* lookAndFeel = editor->getEditorUiContext().getLookAndFeel();
    ASSERT_NE (lookAndFeel, nullptr);
    // The first two digits are the opacity: 0xb2 is about 70 %, 0x4c about 30 % and 0xf2 about 95
    // %. The highlight's background and the header text share one accent colour, so a new accent
    // changes both rows.
    const std::pair<int, juce::uint32> table[]{
        {juce::PopupMenu::textColourId, 0xb2ffffff},
        {juce::PopupMenu::highlightedTextColourId, 0xff000000},
        {juce::PopupMenu::highlightedBackgroundColourId, 0xffec7811},
        {juce::PopupMenu::headerTextColourId, 0xffec7811},
        {QvLookAndFeel::menuBackgroundColourId, 0xf2121214},
        {QvLookAndFeel::menuOutlineColourId, 0xff575759},
        {QvLookAndFeel::inactiveTextColourId, 0x4cffffff},
    };
    // The message prints the colour id in hexadecimal, to tell which row failed.
    for (const auto& [id, argb] : table)
        EXPECT_EQ (lookAndFeel->findColour (id).getARGB(), argb) << std::hex << id;
}
} // namespace wr::test

namespace wr::test
{
TEST_F (AudioEditorTest, MovingTheWindowClosesTheOpenMenusAndAQuietCheckLeavesThem)
{
    auto& context = editor->getEditorUiContext();
    int closings = 0;
    // Counts the calls in place of closing menus, so no menu has to be open.
    context.setMenuCloser ([&closings] { ++closings; });
    editor->setTopLeftPosition (0, 0);
    context.run();
    // The first run may or may not count as a move, depending on where the window was. Its result
    // is only taken as the starting point.
    const int settled = closings;
    context.run(); // the window stayed where it was
    EXPECT_EQ (closings, settled);

    editor->setTopLeftPosition (40, 30);
    // The move is noticed in run(), which compares with the place seen at the run before. The next
    // run therefore finds no change and must not close menus again.
    context.run();
    EXPECT_EQ (closings, settled + 1);
    context.run();
    EXPECT_EQ (closings, settled + 1) << "once per move";
}
} // namespace wr::test
