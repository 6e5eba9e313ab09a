#include "EditorFixture.h"

#include "plugin/registry/WarpelRegistry.h"
#include "runtime/files/ProductFolders.h"
#include "texts/Texts.h"
#include "ui/editor/FrameRules.h"
#include "ui/editor/MainScreen.h"
#include "ui/editor/browser/WarpelScreen.h"
#include "ui/editor/line/WarpelLine.h"
#include "ui/panels/WarpelUi.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/tips/ControlTips.h"
#include "ui/toolkit/tips/TipView.h"

namespace wr::test
{
namespace
{
    class TipLineTest : public EditorFixture
    {
    protected:
        const juce::String& shownTip() const { return editor->getMainScreen()->getTipView().getShownText(); }

        /** Waits until the tip line shows `text` (the tip events travel through the user queue). */
        bool tipBecomes (const juce::String& text)
        {
            return runUntil ([&] { return shownTip() == text; });
        }

        /** The control below `root` whose tip is `text`, or null. */
        static juce::Component* findTipped (juce::Component& root, const juce::String& text)
        {
            if (auto* holder = dynamic_cast<TipClientHolder*> (&root))
                if (auto* client = holder->getTipClient(); client != nullptr && client->getText() == text)
                    return &root;
            for (auto* child : root.getChildren())
                if (auto* found = findTipped (*child, text))
                    return found;
            return nullptr;
        }

        /** The pointer entering the control of the shown module panel whose tip is `text`. */
        void pointAt (const juce::String& text)
        {
            auto* panel = editor->getModulePanel();
            ASSERT_NE (panel, nullptr);
            auto* control = findTipped (*panel, text);
            ASSERT_NE (control, nullptr) << text;
            auto source = juce::Desktop::getInstance().getMainMouseSource();
            const auto now = juce::Time::getCurrentTime();
            dynamic_cast<TipClientHolder&> (*control).getTipClient()->mouseEnter (
                juce::MouseEvent (source, {1.0f, 1.0f}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, control, control,
                                  now, {1.0f, 1.0f}, now, 1, false));
        }

        std::unique_ptr<TickedEditor> editor;
    };
} // namespace

TEST_F (TipLineTest, AModuleAddedFromTheBrowserTakesTheTipOfThePanelItReplaces)
{
    showOnly (user(), WarpelId::Dynamics);
    user().selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Dynamics, 0},
                                                          StateUpdateContext (0));
    editor = openReady();
    editor->tickOnlyWhenTold();
    editor->tick();
    ASSERT_TRUE (tipBecomes (FrameRules::welcomeText (ProductInfo::programVersion))) << shownTip();

    // The browser opens from the line; a click on the scope's face adds it and closes the browser, and the
    // Compressor's panel under it shows until the next tick: the pointer, left where the face was, is over
    // its attack slider.
    editor->getModuleLine()->getAddButton().performClick ({});
    auto* browser = editor->getWarpelScreen();
    ASSERT_TRUE (browser != nullptr && browser->isVisible());
    browser->findBox (WarpelId::Oscilloscope)->getAddButton().performClick ({});
    EXPECT_FALSE (browser->isVisible());
    const auto attack = Texts::get().envelopeFollowerAttackCompressor.text;
    pointAt (attack);
    ASSERT_TRUE (tipBecomes (attack));

    // The tick puts the scope's panel in the Compressor's place; nothing of the scope has a tip there.
    editor->tick();
    ASSERT_EQ (editor->getShownModule(), static_cast<int> (WarpelId::Oscilloscope));
    EXPECT_TRUE (tipBecomes ({})) << "the tip line still says \"" << shownTip() << "\" over the scope";
}

TEST_F (TipLineTest, AfterARestoreWithAFullRackTheWelcomeAsksForNothingTheRackCannotTake)
{
    // A project saved with every module in the rack, restored as the host restores it before the editor
    // opens.
    {
        AudioProcessor saved;
        for (auto id : getDefaultWarpelOrder())
        {
            saved.getUserDocument().getModuleState (id)->VISIBLE.setValue (1, StateUpdateContext (0));
            saved.getUserDocument().getModuleState (id)->on.setValue (1, StateUpdateContext (0));
        }
        juce::MemoryBlock chunk;
        saved.getStateInformation (chunk);
        processor().setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    }
    auto isFull = [this]
    {
        for (auto id : getDefaultWarpelOrder())
            if (!user().getModuleState (id)->VISIBLE.m_value)
                return false;
        return true;
    };
    ASSERT_TRUE (runUntil (isFull));

    editor = openReady();
    ASSERT_TRUE (runUntil ([this] { return shownTip().isNotEmpty(); }));
    EXPECT_TRUE (shownTip().startsWith ("Welcome to WarpelRack 3.5.2.")) << shownTip();
    EXPECT_FALSE (editor->getModuleLine()->getAddButton().isVisible()) << "nothing is left to add";
    EXPECT_FALSE (shownTip().containsIgnoreCase ("add a module")) << shownTip();
}
} // namespace wr::test
