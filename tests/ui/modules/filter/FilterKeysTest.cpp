// The arrow keys change only the control the user clicked: JUCE hands the keys to the first control that
// takes them when the clicked one takes none, and keeps them where they were when a click lands on such a
// control. Clicks and keys come through a window's peer, as the system delivers them.
#include "ui/modules/PanelGestures.h"
#include "support/MessageLoop.h"
#include "support/WindowManagerAtoms.h"

#include "state/document/PluginState.h"
#include "ui/toolkit/controls/SelectControl.h"

namespace wr::test
{
namespace
{
    const bool windowManagerNames = createWindowManagerAtoms();

    class FilterKeys : public PanelGestureFixture
    {
    protected:
        FilterWarpelBandState& band() { return *document().filter.getTypedBand (1); }

        void click (juce::Component& target, juce::Point<int> at)
        {
            auto* peer = area.getPeer();
            ASSERT_NE (peer, nullptr);
            const auto local = area.getLocalPoint (&target, at).toFloat();
            juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (
                area.localPointToGlobal (local));
            const auto send = [&] (juce::ModifierKeys buttons)
            {
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, local, buttons,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation,
                                        juce::Time::currentTimeMillis());
                runMessageLoop (5);
            };
            send ({});
            send (juce::ModifierKeys::leftButtonModifier);
            send ({});
        }

        void press (int keyCode)
        {
            area.getPeer()->handleKeyPress (juce::KeyPress (keyCode));
            runMessageLoop (5);
        }
    };
} // namespace

TEST_F (FilterKeys, ArrowsStepOnlyTheMenuThatWasClickedAndItShowsItHoldsThem)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display";
    openPanel (WarpelId::Filter);
    area.addToDesktop (0);
    area.setVisible (true);
    area.toFront (true);
    ASSERT_TRUE (runMessageLoopUntil ([] { return juce::Process::isForegroundProcess(); }, 5000));
    auto& menu = control<SelectControl> ("Filter Type");
    auto* focusFrame = menu.findElement (SelectControl::focusPartName);
    ASSERT_NE (focusFrame, nullptr);

    struct Case
    {
        const char* caption;
        bool steps;
    };
    // In turn, so that each click follows another's: a menu clicked before keeps no keys past the next click.
    const Case cases[] = {{"Stereo", false},     {"Filter Type", true}, {"Stereo", false},
                          {"Filter Type", true}, {"Dist", false},       {"Filter Type", true},
                          {"Safe\nRes", false}};
    for (const auto& c : cases)
    {
        const juce::String caption (c.caption);
        auto& target = control (caption);
        click (target, target.getLocalBounds().getCentre());
        if (menu.isPopupOpen())
        {
            menu.hidePopup();
            runMessageLoopUntil (
                [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
        }
        const auto type = band().typeWithoutBypass.m_value;
        const auto stereo = band().stereoOffset.m_value;
        const auto dist = band().drive.m_value;
        press (juce::KeyPress::downKey);
        EXPECT_EQ (band().typeWithoutBypass.m_value != type, c.steps) << caption;
        EXPECT_EQ (band().stereoOffset.m_value, stereo) << caption;
        EXPECT_EQ (band().drive.m_value, dist) << caption;
        EXPECT_EQ (focusFrame->isVisible(), c.steps) << caption << ": the frame shows who holds the keys";
    }
}
} // namespace wr::test
