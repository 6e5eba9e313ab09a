// An editor opened while another instance has its turn at the preset library (the first start unpacking it, a
// repair): the editor is built without waiting for the library, and what reads the library joins it once the
// library has opened.

#include "EditorFixture.h"
#include "support/MessageLoop.h"
#include "ui/toolkit/menus/MenuTestSupport.h"

#include "library/PresetManager.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/context/ProductInstance.h"
#include "runtime/files/ProductFolders.h"
#include "support/HeldLibraryTurn.h"
#include "ui/editor/MainScreen.h"
#include "ui/library/LibraryView.h"
#include "ui/modules/StripControls.h"
#include "ui/panels/WarpelUi.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "library/DatabaseInitializer.h"
#include "plugin/context/DocumentServices.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/modules/NoiseWarpelState.h"

#include <algorithm>

namespace wr::test
{
namespace
{
    /** An editor made while another instance has its turn at the library, in a home of its own. */
    struct HeldLibraryEditor
    {
        HeldLibraryEditor()
        {
            TextCatalogue::initialiseFromPreferences();
            setEditorPreferences();
            EXPECT_TRUE (getProductDataFolder().createDirectory());
            other = std::make_unique<HeldLibraryTurn> (getProductDataFolder());
            EXPECT_TRUE (other->isHeld());
            processor = std::make_unique<AudioProcessor>();
        }
        ~HeldLibraryEditor()
        {
            editor.reset();
            processor.reset();
        }

        void openEditor()
        {
            editor = std::make_unique<TickedEditor> (*processor, userArea (1920, 1080));
            EXPECT_TRUE (runMessageLoopUntil ([&] { return editor->isUiReady(); }));
            EXPECT_FALSE (manager().isLibraryOpen()) << "the editor waited for the other instance's turn";
        }

        PresetManager& manager() const { return processor->getBaseContext().getPresetManager(); }

        juce::StringArray menu() const
        {
            return describeMenu (*editor->getMainScreen()->getMainMenu().createMenu());
        }

        /** The pixels of the editor at 100 % where the preset name goes that are drawn as text is (bright, on
            the header's dark back). */
        int brightPixelsWhereThePresetNameGoes() const
        {
            const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), false, 1.0f);
            const auto area = LibraryView::presetChooserBounds.getIntersection (image.getBounds());
            int bright = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    bright += image.getPixelAt (x, y).getPerceivedBrightness() > 0.6f ? 1 : 0;
            return bright;
        }

        juce::ScopedJuceInitialiser_GUI juce;
        UserFolders folders;
        std::unique_ptr<HeldLibraryTurn> other;
        std::unique_ptr<AudioProcessor> processor;
        std::unique_ptr<TickedEditor> editor;
    };

    /** The section of a described menu under its header, up to the next header. */
    juce::StringArray sectionOf (const juce::StringArray& menu, const juce::String& title)
    {
        juce::StringArray section;
        for (int i = menu.indexOf ("H:" + title) + 1; i > 0 && i < menu.size() && !menu[i].startsWith ("H:");
             ++i)
            section.add (menu[i]);
        return section;
    }
} // namespace

// While the library opens the editor says so where its parts will be: in the preset name's place and in the
// menu's library section. Once it has opened, late, the menu is a normal start's, item for item.
TEST (LibraryOpeningEditor, SaysItIsOpeningWhereItsPartsWillBeAndTheirMenuIsANormalStartsOnceOpen)
{
    HeldLibraryEditor held;
    held.openEditor();
    auto& editor = *held.editor;
    const auto& opening = Texts::get().libraryOpening.text;
    ASSERT_TRUE (opening.isNotEmpty());

    const auto whileOpening = held.menu();
    EXPECT_TRUE (sectionOf (whileOpening, "PRESET LIBRARY").contains (opening))
        << whileOpening.joinIntoString ("|");
    ASSERT_NE (editor.getLibraryOpeningNote(), nullptr);
    EXPECT_EQ (editor.getLibraryOpeningNote()->getShownText(), opening);
    EXPECT_EQ (editor.getLibraryOpeningNote()->getBounds(), LibraryView::presetChooserBounds);
    EXPECT_GT (held.brightPixelsWhereThePresetNameGoes(), 50) << "nothing drawn where the preset name goes";

    held.other->release();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.getLibraryView() != nullptr; }));
    EXPECT_EQ (editor.getLibraryOpeningNote(), nullptr);
    EXPECT_FALSE (held.menu().contains (opening));

    auto normal = std::make_unique<TickedEditor> (*held.processor, userArea (1920, 1080));
    ASSERT_TRUE (runMessageLoopUntil ([&] { return normal->isUiReady(); }));
    const auto late = held.menu();
    const auto atStart = describeMenu (*normal->getMainScreen()->getMainMenu().createMenu());
    EXPECT_EQ (late.joinIntoString ("|"), atStart.joinIntoString ("|"));
    EXPECT_TRUE (sectionOf (late, "PRESET").contains ("Init")) << late.joinIntoString ("|");
    normal.reset();
}

// A library that could not be opened once the turn came (here a folder where its file belongs; as well
// another instance holding it past the wait) has said why; the window offers nothing of it and asks nothing
// over that report.
TEST (LibraryOpeningEditor, ALibraryThatCouldNotBeOpenedLateIsNotOfferedAndItsReportStandsAlone)
{
    HeldLibraryEditor held;
    held.openEditor();
    auto& editor = *held.editor;
    ASSERT_TRUE (
        getProductDataFolder().getChildFile (DatabaseInitializer::databaseFileName).createDirectory());

    held.other->release();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.getLibraryOpeningNote() == nullptr; }));
    ASSERT_TRUE (held.manager().isLibraryOpen());
    ASSERT_FALSE (held.manager().getDatabaseInitializer().isReadable());
    EXPECT_EQ (editor.getLibraryView(), nullptr);
    EXPECT_EQ (held.brightPixelsWhereThePresetNameGoes(), 0) << "a preset name where no library is";

    const auto menu = held.menu();
    for (const auto* entry : {"H:PRESET LIBRARY", "Init", "Save"})
        EXPECT_FALSE (menu.contains (entry)) << entry << " in " << menu.joinIntoString ("|");
    EXPECT_TRUE (menu.contains ("Load FXP")) << menu.joinIntoString ("|");
    EXPECT_FALSE (menu.contains (Texts::get().libraryOpening.text));
    // The report came before the opening was announced: it is the one dialog.
    EXPECT_EQ (editor.getEditorUiContext().getDialogs().getHost().getNumDialogs(), 1);
}

// While the library opens, the file menus of the Reverb and the Noise list none of its files: no item of them
// empties the band's choice, which shows by its name, and once the library has opened they are built again
// (the Reverb's lists the built-in hall; a fresh library has no noise downloaded, and the Noise's lists
// none).
TEST (LibraryOpeningEditor, AFileMenuEmptiesNothingWhileTheLibraryOpensAndIsBuiltAgainOnceOpen)
{
    struct Case
    {
        WarpelId module;
        juce::Rectangle<int> menuBounds;
        const char* chosen;
        const char* shown;
        bool listedOnceOpen;
    };
    for (const auto& c :
         {Case{WarpelId::Reverb,
               {87, 0, 150, 46},
               DocumentServices::standardResponse,
               "Standard Hall 1",
               true},
          Case{WarpelId::Noise, {0, 0, 150, 46}, NoiseWarpelBandState::kDefaultNoiseFile, "Off", false}})
    {
        SCOPED_TRACE (getWarpelConfig (c.module).name);
        HeldLibraryEditor held;
        auto& document = held.processor->getUserDocument();
        auto& state = *document.getModuleState (c.module);
        const auto set = [] (auto& node, auto value)
        { node.getSimpleModifier()->setValue (value, StateUpdateContext (0)); };
        set (state.VISIBLE, 1);
        set (state.on, 1);
        set (document.selectedSection, SectionId{c.module, getWarpelConfig (c.module).mainSectionIndex});
        auto& file = c.module == WarpelId::Reverb ? document.reverb.getTypedBand (1)->impulseResponseFile
                                                  : document.noise.getTypedBand (1)->file;
        const juce::String chosen (c.chosen);
        set (file, chosen);
        held.openEditor();
        auto& editor = *held.editor;

        ASSERT_TRUE (runMessageLoopUntil (
            [&]
            {
                editor.tick();
                auto* panel = dynamic_cast<WarpelUiBandSplitted*> (editor.getModulePanel());
                return panel != nullptr && panel->getControlsBox() != nullptr;
            }));
        auto& strip = *dynamic_cast<WarpelUiBandSplitted*> (editor.getModulePanel())->getControlsBox();
        auto* menu = controlAt<SelectControl> (strip, c.menuBounds);
        ASSERT_NE (menu, nullptr);
        EXPECT_EQ (partText (*menu), c.shown);

        // Every item the popup offers, picked as the popup hands it back: while the library opens none
        // changes the choice; once it has opened, each picks a file and none empties the choice.
        const auto pickEveryItem = [&] (bool libraryOpen)
        {
            // The iterator reads the menu it is given, so the menu lives as long as the loop.
            const auto popup = menu->createPopupMenu();
            for (juce::PopupMenu::MenuItemIterator it (popup, true); it.next();)
            {
                const auto& item = it.getItem();
                if (item.itemID == 0 || !item.isEnabled || item.subMenu != nullptr)
                    continue;
                menu->menuResult (item.itemID);
                if (libraryOpen)
                    EXPECT_NE (file.getPathText(), "") << "picking " << item.text;
                else
                    EXPECT_EQ (file.getPathText(), chosen) << "picking " << item.text;
                set (file, chosen);
            }
        };
        pickEveryItem (false);
        const auto& opening = Texts::get().libraryOpening.text;
        EXPECT_TRUE (joined (menu->createPopupMenu()).contains (opening));

        held.other->release();
        ASSERT_TRUE (
            runMessageLoopUntil ([&] { return !joined (menu->createPopupMenu()).contains (opening); }))
            << "the menu was not built again once the library had opened";
        pickEveryItem (true);
        EXPECT_EQ (partText (*menu), c.shown);
        EXPECT_EQ (file.getPathText(), chosen);
        if (!c.listedOnceOpen)
            continue;
        EXPECT_GT (menu->getCurrentItemId(), 1) << "the chosen file is not listed";
        bool ticked = false;
        const auto popup = menu->createPopupMenu();
        for (juce::PopupMenu::MenuItemIterator it (popup, true); it.next();)
            ticked = ticked || (it.getItem().isTicked && it.getItem().itemID == menu->getCurrentItemId());
        EXPECT_TRUE (ticked) << "the chosen file is listed but not ticked";
    }
}

TEST (LibraryOpeningEditor, IsBuiltWithoutTheLibraryAndGetsItsLibraryViewOnceItHasOpened)
{
    juce::ScopedJuceInitialiser_GUI juce;
    UserFolders folders;
    TextCatalogue::initialiseFromPreferences();
    PreferenceKeys::scaling.setValue ("100");
    PreferenceKeys::lastUpdateCheck.setValue (juce::String (juce::Time::currentTimeMillis() / 1000));
    PreferenceKeys::lastUpdateCheckWorked.setValue ("Y");
    const auto libraryFolder = getProductDataFolder();
    ASSERT_TRUE (libraryFolder.createDirectory());
    // Another instance's turn: the lock every version takes its turn at.
    HeldLibraryTurn other (libraryFolder);
    ASSERT_TRUE (other.isHeld());

    auto processor = std::make_unique<AudioProcessor>();
    auto& manager = processor->getBaseContext().getPresetManager();
    auto editor = std::make_unique<TickedEditor> (*processor, userArea (1920, 1080));
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor->isUiReady(); }));
    EXPECT_FALSE (manager.isLibraryOpen()) << "the editor waited for the other instance's turn";
    EXPECT_EQ (editor->getLibraryView(), nullptr);
    ASSERT_NE (editor->getMainScreen(), nullptr);

    // FXP files need no library: the preset section offers them while it opens, and once after.
    const auto fxpEntries = [&editor]
    {
        const auto menu = describeMenu (*editor->getMainScreen()->getMainMenu().createMenu());
        return std::count (menu.begin(), menu.end(), juce::String ("Load FXP")) +
               std::count (menu.begin(), menu.end(), juce::String ("Save FXP")) * 10;
    };
    EXPECT_EQ (fxpEntries(), 11) << "each of Load FXP and Save FXP once while the library opens";

    other.release();
    EXPECT_TRUE (runMessageLoopUntil ([&] { return editor->getLibraryView() != nullptr; }));
    ASSERT_NE (editor->getLibraryView(), nullptr);
    EXPECT_TRUE (manager.isLibraryOpen());
    EXPECT_EQ (fxpEntries(), 11) << "each of Load FXP and Save FXP once once the library has opened";
    // Where an editor made with the library open has it among its children (the header that takes the view's
    // sync controls goes after it, which takes them back).
    auto opened = std::make_unique<TickedEditor> (*processor, userArea (1920, 1080));
    ASSERT_TRUE (runMessageLoopUntil ([&] { return opened->isUiReady(); }));
    ASSERT_NE (opened->getLibraryView(), nullptr);
    EXPECT_EQ (editor->getIndexOfChildComponent (editor->getLibraryView()),
               opened->getIndexOfChildComponent (opened->getLibraryView()));
    EXPECT_EQ (editor->getNumChildComponents(), opened->getNumChildComponents());
    opened.reset();
    editor.reset();
    processor.reset();
}
} // namespace wr::test
