/*
 * Checks the editor's main menu by turning the menus it builds into text, where a header reads
 * "H:" and its title, and comparing that text or the places in it. Such a description is a
 * snapshot, so whatever decides the entries, such as a preference or a help screen, is set before
 * the menu is created. The fixture's tests work on an editor that is ready, while the remaining
 * ones call HelpMenuSection's functions with made-up displays or pictures. A dialog is noticed by
 * the main screen's dialog layer having more children than before. News of a version comes from a
 * stub, and reaches the menu as an event of the processor's dispatcher.
 */
#include "ui/editor/MainMenu.h"

#include "EditorFixture.h"
#include "plugin/context/ProductBaseContext.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "ui/toolkit/svg/Svg.h"
#include "ui/editor/HelpMenuSection.h"
#include "ui/editor/MainScreen.h"
#include "ui/editor/SettingsMenu.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/toolkit/menus/MenuFactory.h"
#include "ui/toolkit/menus/MenuTestSupport.h"

namespace wr::test
{
namespace
{
    // Each test gets its own editor, opened for a 1280 x 800 display; the scales that can be
    // chosen depend on that size.
    class MainMenuTest : public EditorFixture
    {
    protected:
        MainMenuTest() : editor (openReady (1280, 800)) {}
        // The editor refers to the processor of the base fixture, so it goes first, while the base
        // is still whole.
        ~MainMenuTest() override { editor.reset(); }

        /** The closing item of a section as the menu describes it. */
        juce::String closing() const
        {
            juce::PopupMenu menu;
            // Made by the factory itself, so the expected texts hold whatever a closing looks like
            // once described.
            MenuFactory (editor->getCarrier()).addSpacer (menu, 3);
            return joined (menu);
        }

        std::unique_ptr<TickedEditor> editor;
    };
} // namespace

TEST_F (MainMenuTest, SectionsComeInNumberOrderEachWithTitleItemsAndClosing)
{
    // The sections are added out of order and number 2 twice, so the result shows sorting by
    // number and, within one number, the order of adding.
    MenuSections sections;
    // The builder keeps only the pointer to its text, which is enough because string literals live
    // as long as the program.
    const auto item = [] (const char* text)
    { return [text] (CallbackPopupMenu& menu) { menu.addItem ([] {}, text); }; };
    // Number 10 has a closing but no title: its part of the expected text is "last" and the
    // closing, with no "H:" before it.
    sections.add (10, item ("last"));
    sections.add (7, item ("help"));
    sections.add (2, item ("preset"));
    sections.add (5, item ("scale"));
    sections.add (2, item ("preset 2"));
    // 11 and -1 lie outside the sections there are, one at each end. Their items are dropped, so
    // "nowhere" is missing from the expected text.
    sections.add (11, item ("nowhere"));
    sections.add (-1, item ("nowhere"));
    sections.add (6, [] (CallbackPopupMenu&) {}); // a builder that adds nothing still gets title and closing

    CallbackPopupMenu menu (editor->getCarrier());
    sections.build (menu, MenuFactory (editor->getCarrier()));
    const auto c = closing();
    // Both builders of number 2 share one title and one closing, and numbers without a builder,
    // such as 3 and 4, leave no trace.
    EXPECT_EQ (joined (menu), "H:PRESET,preset,preset 2," + c + ",H:SCALING,scale," + c + ",H:SETTINGS," + c +
                                  ",H:HELP,help," + c + ",last," + c);
}

TEST_F (MainMenuTest, TheEditorsMenuOffersPresetScalingAndSettings)
{
    PreferenceKeys::username.setValue ("");
    const auto menu = describeMenu (*editor->getMainScreen()->getMainMenu().createMenu());
    const auto& texts = Texts::get();
    // The place of an entry whose whole text matches, or -1 where there is none; expecting -1
    // below therefore means the entry is not offered.
    const auto at = [&] (const juce::String& text) { return menu.indexOf (text); };

    auto& button = editor->getMainScreen()->getMainMenu().getButton();
    EXPECT_EQ (button.getPosition(), juce::Point<int> (317, 7));
    EXPECT_EQ (button.getParentComponent(), &editor->getMainScreen()->getHeaderParent());

    // The library's entries come first in their sections.
    EXPECT_EQ (at ("H:PRESET"), 0);
    EXPECT_EQ (at ("Init"), 1);
    EXPECT_EQ (at ("Save"), 2);
    EXPECT_EQ (at ("Load FXP"), 3);
    EXPECT_EQ (at ("Save FXP"), 4);
    EXPECT_EQ (at ("Save as XML (Admin only)"), -1);
    EXPECT_EQ (at ("Save and Overwrite"), -1);
    EXPECT_EQ (at (texts.warpelRackStartupPresetSetMainMenuEntry.text), 5);
    // Being past 5 also proves that the entry exists, since a missing one would be at -1 and would
    // pass the next comparison.
    EXPECT_GT (at (texts.warpelRackMenuEntryExportWaves.text), 5);
    // A 1280 x 800 display fits 113 %: 75 % and 100 % can be chosen, 100 % is the scale.
    EXPECT_LT (at (texts.warpelRackMenuEntryExportWaves.text), at ("H:SCALING"));
    // The scales follow their header directly, 75% as the first and 200% as the sixth. Those too
    // large for the display stay listed and are only disabled, which the count below checks.
    EXPECT_EQ (menu[at ("H:SCALING") + 1], "75%");
    EXPECT_EQ (menu[at ("H:SCALING") + 6], "200%");
    EXPECT_GT (at ("H:SETTINGS"), at ("H:SCALING"));
    EXPECT_EQ (menu[at ("H:SETTINGS") + 1], "High Contrast");

    // The iterator reads the menu in place: the menu is kept for as long as it runs.
    const auto created = editor->getMainScreen()->getMainMenu().createMenu();
    juce::PopupMenu::MenuItemIterator it (*created);
    int enabledScales = 0, tickedScales = 0;
    while (it.next())
        if (it.getItem().text.endsWith ("%"))
        {
            enabledScales += it.getItem().isEnabled ? 1 : 0;
            tickedScales += it.getItem().isTicked && it.getItem().text == "100%" ? 1 : 0;
        }
    EXPECT_EQ (enabledScales, 2);
    EXPECT_EQ (tickedScales, 1);
}

TEST_F (MainMenuTest, HighContrastSwitchesThePreferenceBackAndForth)
{
    // Whatever is stored other than "highContrast" counts as off. The second switch goes to
    // "default" and not back to the start: "other" becomes "highContrast", then "default".
    for (const char* start : {"default", "", "other"})
    {
        PreferenceKeys::colourMode.setValue (start);
        SettingsMenu::toggleHighContrast (*editor);
        EXPECT_EQ (PreferenceKeys::colourMode.getValue(), "highContrast") << start;
        SettingsMenu::toggleHighContrast (*editor);
        EXPECT_EQ (PreferenceKeys::colourMode.getValue(), "default") << start;
    }
    // The running editor keeps its scheme.
    EXPECT_EQ (editor->getEditorUiContext().getUiFactory().getPalette().text,
               Colours (Colours::Default{}).text);
}

TEST_F (MainMenuTest, TheHelpSectionOffersHelpTutorialsUpdatesAndSystemInformation)
{
    const auto menu = describeMenu (*editor->getMainScreen()->getMainMenu().createMenu());
    const int help = menu.indexOf ("H:HELP");
    // Without this stop a missing header, at -1, would have the lines below compare entries from
    // the menu's beginning.
    ASSERT_GE (help, 0);
    EXPECT_EQ (menu[help + 1], "Show Help");
    EXPECT_EQ (menu[help + 2], Texts::get().mainMenuOpenWebTutorials.text);
    // No news of a newer version: the check entry with this version, no "Update Available".
    EXPECT_EQ (menu[help + 3], "Check for Updates (3.5.2)");
    EXPECT_EQ (menu.indexOf ("Update Available"), -1);
    EXPECT_EQ (menu[help + 4], "System Information");

    auto& layer = editor->getMainScreen()->getDialogLayer();
    // Only the growth counts, as the layer may have children before the dialog opens.
    const int before = layer.getNumChildComponents();
    HelpMenuSection::openSystemInformation (*editor->getMainScreen());
    EXPECT_GT (layer.getNumChildComponents(), before);
}

TEST (HelpMenuSectionTest, TheUiSectionMarksTheDisplayHoldingTheEditorsCentre)
{
    juce::Component editor;
    struct Case
    {
        juce::Rectangle<int> editorBounds;
        const char* first;
        const char* second;
        const char* area;
    };
    // The first editor's centre is at x = 100 + 520 = 620, on the first display; the second's is
    // at 2000 + 520 = 2520, past 1920 and so on the other. The editor area is given from the
    // corner of its own display: 2000 - 1920 = 80.
    const Case cases[]{
        {{100, 100, 1040, 635}, "1920*1080 (current)", "1280*800", "100 100 1040 635"},
        {{2000, 100, 1040, 635}, "1920*1080", "1280*800 (current)", "80 100 1040 635"},
    };
    using Area = juce::Rectangle<int>;
    const juce::Array<Area> totals{Area (0, 0, 1920, 1080), Area (1920, 0, 1280, 800)};
    // The user areas are 30 pixels lower than the displays, so a mix-up of the two lists shows:
    // the sizes come from the totals, the user area from this list.
    const juce::Array<Area> users{Area (0, 0, 1920, 1050), Area (1920, 0, 1280, 770)};
    for (const auto& c : cases)
    {
        editor.setBounds (c.editorBounds);
        // The editor's scale comes in percent and the host's as a factor, so 125 shows as "125%"
        // and 2.0 as "200%".
        const auto section = HelpMenuSection::uiSection (editor, 125, 2.0f, totals, users);
        EXPECT_EQ (section["SectionTitle"].toString(), "UI");
        EXPECT_EQ (section["Scale"].toString(), "125%");
        EXPECT_EQ (section["Host scale"].toString(), "200%");
        EXPECT_EQ (section["Screen 1"].toString(), c.first);
        EXPECT_EQ (section["Screen 2"].toString(), c.second);
        EXPECT_EQ (section["Screen 2 user area"].toString(), "1920 0 1280 770");
        EXPECT_EQ (section["Editor area"].toString(), c.area);
    }
    // A host scale that is no number shows as 0 %.
    EXPECT_EQ (
        HelpMenuSection::uiSection (editor, 100, std::nanf (""), totals, users)["Host scale"].toString(),
        "0%");
}

TEST_F (MainMenuTest, ImportingFavouriteWavesAsksFirstAndAFileOfAnotherVersionOpensTheErrorDialog)
{
    const auto& texts = Texts::get();
    const auto menu = describeMenu (*editor->getMainScreen()->getMainMenu().createMenu());
    EXPECT_EQ (menu.indexOf (texts.warpelRackMenuEntryExportWaves.text),
               menu.indexOf (texts.warpelRackMenuEntryImportWaves.text) + 1);

    auto& layer = editor->getMainScreen()->getDialogLayer();
    int dialogs = layer.getNumChildComponents();
    // The question alone is opened here; the import itself is called directly below, with no
    // answer needed.
    editor->confirmFavouriteWaveImport();
    EXPECT_GT (layer.getNumChildComponents(), dialogs);

    juce::TemporaryFile file (".json");
    // A version written as 1.0 or as the string "1" is turned down, and so are text that is no
    // JSON and an empty file. Each must end in a dialog and not in silence.
    for (const char* document : {R"({"version": 1.0})", R"({"version": "1"})", "not json", ""})
    {
        ASSERT_TRUE (file.getFile().replaceWithText (document));
        // Counted anew for each document, since dialogs of the rounds before may still be in the
        // layer.
        dialogs = layer.getNumChildComponents();
        editor->importFavouriteWaves (file.getFile());
        EXPECT_GT (layer.getNumChildComponents(), dialogs) << document;
    }
}
} // namespace wr::test

namespace wr::test
{
namespace
{
    // A version check that starts nothing and whose news the test sets by hand; an empty message
    // means no news.
    class NewsCheck : public VersionCheck
    {
    public:
        bool startOnce() override { return false; }
        juce::String getMessage() const override { return message; }
        juce::String message;
    };
} // namespace

TEST_F (MainMenuTest, NewsPutsTheMarkerOnTheButtonAndOpensTheNewUpdateDialog)
{
    // Declared before the menu, which is given its address, so that it outlives the menu.
    NewsCheck news;
    auto& layer = editor->getMainScreen()->getDialogLayer();
    auto* header = new QvComponent (editor->getCarrier());
    header->setBounds (0, 0, 1040, 44);
    editor->addAndMakeVisible (header); // deleted with the editor, marker and button with it
    MainMenu menu (editor->getCarrier(), *header, &news);
    EXPECT_EQ (menu.getUpdateMarker(), nullptr);

    auto* dispatcher = processor().getBaseContext().getEventDispatcher();
    int dialogs = layer.getNumChildComponents();
    // The results are checked right after this call with no message loop run between, so the menu
    // has to act while the event is being delivered.
    dispatcher->deliver (ActionEvent (updateCheckFinishedActionId));
    EXPECT_EQ (menu.getUpdateMarker(), nullptr) << "no news: no marker";
    EXPECT_EQ (layer.getNumChildComponents(), dialogs) << "and no dialog";

    news.message = "Version 3.6 is out.";
    dispatcher->deliver (ActionEvent (updateCheckFinishedActionId));
    auto* marker = menu.getUpdateMarker();
    ASSERT_NE (marker, nullptr);
    // The marker sits 21 right of and 5 below the button's corner at (317, 7), which makes (338,
    // 12).
    EXPECT_EQ (marker->getPosition(), juce::Point<int> (317 + 21, 7 + 5));
    // Later children are drawn in front, so the place just after the button puts the marker on top
    // of it with nothing between them.
    EXPECT_EQ (header->getIndexOfChildComponent (marker),
               header->getIndexOfChildComponent (&menu.getButton()) + 1);
    // Lying over the button, the marker must let clicks through, both for itself and for its
    // children, or that spot of the button would be dead.
    bool self = true, children = true;
    marker->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
    auto* hit = header->getComponentAt (marker->getBounds().getCentre());
    EXPECT_TRUE (hit == &menu.getButton() || menu.getButton().isParentOf (hit))
        << "a click reaches the button";
    EXPECT_GE (layer.getNumChildComponents(), dialogs + 1);

    news.message.clear();
    // With the message empty again the marker is taken away, so it follows the latest result and
    // does not stay once shown.
    menu.updateCheckFinished();
    EXPECT_EQ (menu.getUpdateMarker(), nullptr);
}

TEST_F (MainMenuTest, TheUpdateEntryCarriesTheMarkerIconAndStartsRightOfIt)
{
    auto& context = editor->getEditorUiContext();
    CallbackPopupMenu menu (editor->getCarrier());
    HelpMenuSection::addUpdateEntry (menu, context, {});
    HelpMenuSection::addUpdateEntry (menu, context, "Version 3.6 is out.");
    const auto items = describeMenu (menu);
    ASSERT_EQ (items.size(), 2);
    EXPECT_EQ (items[0], "Check for Updates (3.5.2)");
    // The leading spaces are trimmed here because their number depends on the font; it is checked
    // at the end.
    EXPECT_EQ (items[1].trimStart(), "Update Available");

    juce::PopupMenu::MenuItemIterator it (menu);
    // The iterator stands before the first item until next() is called, so each item needs its
    // call before it is read.
    it.next();
    EXPECT_EQ (it.getItem().image, nullptr);
    it.next();
    const auto* icon = it.getItem().image.get();
    ASSERT_NE (icon, nullptr);
    // The name carries the justification's flags as a number: left is 1 and top is 8, together 9.
    EXPECT_EQ (icon->getName(), "9"); // top-left, no flags
    const auto& composite = dynamic_cast<const juce::DrawableComposite&> (*icon);
    EXPECT_EQ (composite.getContentArea(),
               juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 11.0f)); // 8 x 8 after margins 2 and 3
    // Content area and bounding box being equal, the drawable is not scaled and the margins keep
    // their size in pixels.
    EXPECT_EQ (composite.getBoundingBox().getBoundingBox(), composite.getContentArea());
    // Rounded up to whole pixels, as the number of spaces is worked out in whole numbers.
    const auto space = static_cast<int> (
        std::ceil (dynamic_cast<juce::PopupMenu::LookAndFeelMethods&> (*context.getLookAndFeel())
                       .getPopupMenuFont()
                       .getStringWidthFloat (" ")));
    // The text is moved past the 10 wide icon by spaces: with a space 4 wide, 10 / 4 + 1 gives 3
    // of them, 12 pixels.
    EXPECT_EQ (items[1].length() - juce::String ("Update Available").length(), 10 / space + 1);
}

TEST (HelpMenuIconTest, LayersKeepTheirIndexAndTheNameCarriesTheFlags)
{
    juce::ScopedJuceInitialiser_GUI gui;
    SvgSourceCache cache;
    const auto* marker = findEmbeddedSvg ("main_menu_update_marker.svg");
    ASSERT_NE (marker, nullptr);

    EXPECT_EQ (HelpMenuSection::createMenuIcon ({}, cache), nullptr) << "no layer, no icon";

    MenuIconParameters p;
    // Only the third slot is filled. The empty ones before it become placeholders, so a layer's
    // child index stays its slot number.
    p.pictures[2] = marker;
    p.replacesTick = true;
    p.wholeItem = true;
    p.justification = juce::Justification::centred;
    const auto icon = HelpMenuSection::createMenuIcon (p, cache);
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getNumChildComponents(), 3) << "two empty placeholders, then the layer";
    // The two flags set above put "%!" in front, and centred is 4 for horizontal plus 32 for
    // vertical, 36.
    EXPECT_EQ (icon->getName(), "%!36");
    // No margins are set here, so the area is just the picture's 8 x 8.
    EXPECT_EQ (icon->getContentArea(), juce::Rectangle<float> (0.0f, 0.0f, 8.0f, 8.0f));
}
} // namespace wr::test

namespace wr::test
{
TEST_F (MainMenuTest, WithAHelpScreenTheHelpSectionOffersItInsteadOfTheHelpDialog)
{
    auto* screen = editor->getMainScreen();
    const auto* picture = findEmbeddedSvg ("background.svg");
    ASSERT_NE (picture, nullptr);
    // Any embedded picture will do as the help screen; it has to be there before the menu is
    // created, which then offers it.
    screen->createSplash (*picture);
    const auto menu = describeMenu (*screen->getMainMenu().createMenu());
    const int help = menu.indexOf ("H:HELP");
    ASSERT_GE (help, 0);
    EXPECT_EQ (menu[help + 1], "Show Help Screen");
    // Whole entries are compared, so "Show Help Screen" does not count as "Show Help".
    EXPECT_EQ (menu.indexOf ("Show Help"), -1);
}
} // namespace wr::test
