#include "ui/editor/MainMenu.h"

#include "EditorFixture.h"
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
class MainMenuTest : public EditorFixture
{
protected:
    MainMenuTest() : editor (openReady (1280, 800)) {}
    ~MainMenuTest() override { editor.reset(); }

    /** The closing item of a section as the menu describes it. */
    juce::String closing() const
    {
        juce::PopupMenu menu;
        MenuFactory (editor->getCarrier()).addSpacer (menu, 3);
        return joined (menu);
    }

    std::unique_ptr<TickedEditor> editor;
};
} // namespace

TEST_F (MainMenuTest, SectionsComeInNumberOrderEachWithTitleItemsAndClosing)
{
    MenuSections sections;
    const auto item = [] (const char* text) { return [text] (CallbackPopupMenu& menu) { menu.addItem ([] {}, text); }; };
    sections.add (10, item ("last"));
    sections.add (7, item ("help"));
    sections.add (2, item ("preset"));
    sections.add (5, item ("scale"));
    sections.add (2, item ("preset 2"));
    sections.add (11, item ("nowhere"));
    sections.add (-1, item ("nowhere"));
    sections.add (6, [] (CallbackPopupMenu&) {}); // a builder that adds nothing still gets title and closing

    CallbackPopupMenu menu (editor->getCarrier());
    sections.build (menu, MenuFactory (editor->getCarrier()));
    const auto c = closing();
    EXPECT_EQ (joined (menu), "H:PRESET,preset,preset 2," + c + ",H:SCALING,scale," + c + ",H:SETTINGS," + c
                                  + ",H:HELP,help," + c + ",last," + c);
}

TEST_F (MainMenuTest, TheEditorsMenuOffersPresetScalingAndSettings)
{
    PreferenceKeys::username.setValue ("");
    const auto menu = describeMenu (*editor->getMainScreen()->getMainMenu().createMenu());
    const auto& texts = Texts::get();
    const auto at = [&] (const juce::String& text) { return menu.indexOf (text); };

    auto& button = editor->getMainScreen()->getMainMenu().getButton();
    EXPECT_EQ (button.getPosition(), juce::Point<int> (317, 7));
    EXPECT_EQ (button.getParentComponent(), &editor->getMainScreen()->getHeaderParent());

    EXPECT_EQ (at ("H:PRESET"), 0);
    EXPECT_EQ (at ("Load FXP"), 1);
    EXPECT_EQ (at ("Save FXP"), 2);
    EXPECT_EQ (at ("Save as XML (Admin only)"), -1);
    EXPECT_EQ (at (texts.warpelRackStartupPresetSetMainMenuEntry.text), 3);
    EXPECT_GT (at (texts.warpelRackMenuEntryExportWaves.text), 3);
    // A 1280 x 800 display fits 113 %: 75 % and 100 % can be chosen, 100 % is the scale.
    EXPECT_LT (at (texts.warpelRackMenuEntryExportWaves.text), at ("H:SCALING"));
    EXPECT_EQ (menu[at ("H:SCALING") + 1], "75%");
    EXPECT_EQ (menu[at ("H:SCALING") + 6], "200%");
    EXPECT_GT (at ("H:SETTINGS"), at ("H:SCALING"));
    EXPECT_EQ (menu[at ("H:SETTINGS") + 1], "High Contrast");

    juce::PopupMenu::MenuItemIterator it (*editor->getMainScreen()->getMainMenu().createMenu());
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
    for (const char* start : {"default", "", "other"})
    {
        PreferenceKeys::colourMode.setValue (start);
        SettingsMenu::toggleHighContrast (*editor);
        EXPECT_EQ (PreferenceKeys::colourMode.getValue(), "highContrast") << start;
        SettingsMenu::toggleHighContrast (*editor);
        EXPECT_EQ (PreferenceKeys::colourMode.getValue(), "default") << start;
    }
    // The running editor keeps its scheme.
    EXPECT_EQ (editor->getEditorUiContext().getUiFactory().getPalette().text, Colours (Colours::Default{}).text);
}

TEST_F (MainMenuTest, TheHelpSectionOffersHelpTutorialsUpdatesAndSystemInformation)
{
    const auto menu = describeMenu (*editor->getMainScreen()->getMainMenu().createMenu());
    const int help = menu.indexOf ("H:HELP");
    ASSERT_GE (help, 0);
    EXPECT_EQ (menu[help + 1], "Show Help");
    EXPECT_EQ (menu[help + 2], Texts::get().mainMenuOpenWebTutorials.text);
    // No news of a newer version: the check entry with this version, no "Update Available".
    EXPECT_EQ (menu[help + 3], "Check for Updates (3.5.2)");
    EXPECT_EQ (menu.indexOf ("Update Available"), -1);
    EXPECT_EQ (menu[help + 4], "System Information");

    auto& layer = editor->getMainScreen()->getDialogLayer();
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
    const Case cases[]{
        {{100, 100, 1040, 635}, "1920*1080 (current)", "1280*800", "100 100 1040 635"},
        {{2000, 100, 1040, 635}, "1920*1080", "1280*800 (current)", "80 100 1040 635"},
    };
    using Area = juce::Rectangle<int>;
    const juce::Array<Area> totals{Area (0, 0, 1920, 1080), Area (1920, 0, 1280, 800)};
    const juce::Array<Area> users{Area (0, 0, 1920, 1050), Area (1920, 0, 1280, 770)};
    for (const auto& c : cases)
    {
        editor.setBounds (c.editorBounds);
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
    EXPECT_EQ (HelpMenuSection::uiSection (editor, 100, std::nanf (""), totals, users)["Host scale"].toString(), "0%");
}

TEST_F (MainMenuTest, ImportingFavouriteWavesAsksFirstAndAFileOfAnotherVersionOpensTheErrorDialog)
{
    const auto& texts = Texts::get();
    const auto menu = describeMenu (*editor->getMainScreen()->getMainMenu().createMenu());
    EXPECT_EQ (menu.indexOf (texts.warpelRackMenuEntryImportWaves.text), menu.indexOf (texts.warpelRackMenuEntryExportWaves.text) + 1);

    auto& layer = editor->getMainScreen()->getDialogLayer();
    int dialogs = layer.getNumChildComponents();
    editor->confirmFavouriteWaveImport();
    EXPECT_GT (layer.getNumChildComponents(), dialogs);

    juce::TemporaryFile file (".json");
    for (const char* document : {R"({"version": 1.0})", R"({"version": "1"})", "not json", ""})
    {
        ASSERT_TRUE (file.getFile().replaceWithText (document));
        dialogs = layer.getNumChildComponents();
        editor->importFavouriteWaves (file.getFile());
        EXPECT_GT (layer.getNumChildComponents(), dialogs) << document;
    }
}
} // namespace wr::test
