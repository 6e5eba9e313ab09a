#include "EditorFixture.h"

#include "plugin/registry/WarpelRegistry.h"
#include "ui/editor/MainScreen.h"
#include "ui/editor/WelcomeScreen.h"
#include "ui/editor/line/WarpelLine.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/tips/TipView.h"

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
        editor->getEditorUiContext().setUrlLauncher ([this] (const juce::URL& url) { launched.add (url.toString (true)); });
        runUntil ([&] { return editor->isUiReady(); });
    }

    ~AudioEditorTest() override { editor.reset(); }

    void show (WarpelId id, int section = 0)
    {
        user().getModuleState (id)->VISIBLE.setValue (1, StateUpdateContext (0));
        user().getModuleState (id)->on.setValue (1, StateUpdateContext (0));
        select (id, section);
    }

    void select (WarpelId id, int section) { user().selectedSection.getSimpleModifier()->setValue (SectionId{id, section}, StateUpdateContext (0)); }

    static int indexIn (juce::Component& parent, juce::Component* child) { return parent.getIndexOfChildComponent (child); }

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

    const auto inEditor = [&] (juce::Component& c) { return editor->getLocalArea (&c, c.getLocalBounds()); };
    EXPECT_EQ (inEditor (screen->getTipView()), juce::Rectangle<int> (20, 614, 1000, 18));
    EXPECT_EQ (inEditor (*editor->getModuleLine()), juce::Rectangle<int> (0, 44, 1040, 48));
    EXPECT_EQ (inEditor (*editor->getPanelArea()), juce::Rectangle<int> (0, 92, 1040, 517));
    EXPECT_EQ (editor->getPanelArea()->getParentComponent(), screen);
    auto* back = editor->getHeaderBack();
    EXPECT_EQ (inEditor (*back), juce::Rectangle<int> (0, 0, 1040, 44));
    EXPECT_TRUE (back->isOpaque());
    EXPECT_EQ (indexIn (screen->getHeaderParent(), back), 0);
    EXPECT_EQ (back->getAttribute (Box::BACK, juce::Colour()), editor->getEditorUiContext().getUiFactory().getPalette().background);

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
    editor->setVisible (true);
    EXPECT_NE (editor->getComponentAt (10, 620), &welcome); // hidden, it blocks nothing
    welcome.setVisible (true);
    const auto picture = editor->createComponentSnapshot ({0, 0, 1040, 635});
    EXPECT_EQ (picture.getPixelAt (500, 300), juce::Colour (0xff000000).overlaidWith (juce::Colour (0xcc606060)));
    EXPECT_EQ (editor->getComponentAt (10, 620), &welcome); // it takes the clicks meant for the tip line

    for (int i = 1; i <= 2; ++i)
    {
        juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), {5.0f, 5.0f}, {}, 0.0f, 0.0f, 0.0f,
                                0.0f, 0.0f, &welcome, &welcome, juce::Time::getCurrentTime(), {5.0f, 5.0f},
                                juce::Time::getCurrentTime(), 1, false);
        welcome.mouseUp (click);
        EXPECT_EQ (launched.size(), i);
        EXPECT_TRUE (welcome.isVisible());
    }
    EXPECT_TRUE (launched[0].endsWith ("/welcome"));
}

TEST_F (AudioEditorTest, TheShownPanelFollowsTheSelectedModuleOncePerTick)
{
    // No module in the rack: the browser's place, no panel.
    showOnly (user(), WarpelId::Time);
    user().getModuleState (WarpelId::Time)->VISIBLE.setValue (0, StateUpdateContext (0));
    editor->tick();
    EXPECT_FALSE (editor->isPanelShown());
    EXPECT_EQ (editor->getModulePanel(), nullptr);

    show (WarpelId::Crush);
    const int choices = editor->getPanelChoices();
    editor->tick();
    EXPECT_EQ (editor->getPanelChoices(), choices + 1);
    EXPECT_TRUE (editor->isPanelShown());
    EXPECT_EQ (editor->getShownModule(), static_cast<int> (WarpelId::Crush));

    // Ten changes within one tick: one choice; nothing watched changed: none.
    show (WarpelId::Filter);
    for (int i = 0; i < 9; ++i)
        user().getModuleState (WarpelId::Filter)->split.lowFrequencyParameter.getSimpleModifier()->setValue (0.1f * static_cast<float> (i),
                                                                                    StateUpdateContext (0));
    editor->tick();
    editor->tick();
    EXPECT_EQ (editor->getPanelChoices(), choices + 2);
    EXPECT_EQ (editor->getShownModule(), static_cast<int> (WarpelId::Filter));

    // Another section of the shown module keeps it.
    const auto& filter = getWarpelConfig (WarpelId::Filter);
    if (filter.sections.size() > 1)
    {
        select (WarpelId::Filter, 1);
        editor->tick();
        EXPECT_EQ (editor->getShownModule(), static_cast<int> (WarpelId::Filter));
    }
}
} // namespace wr::test
