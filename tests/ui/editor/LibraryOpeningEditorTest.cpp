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

#include <algorithm>

namespace wr::test
{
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
