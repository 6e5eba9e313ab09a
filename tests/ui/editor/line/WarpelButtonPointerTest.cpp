#include "../EditorTestSupport.h"
#include "../../toolkit/controls/ControlTestSupport.h"

#include "ui/editor/line/WarpelLine.h"
#include "ui/styles/Colours.h"

namespace wr::test
{
namespace
{
    /** The module line in a window on the desktop, driven through the window's peer. The events come without
        moving the system pointer, and the window stands apart from the other pointer tests' windows, so that
        tests running side by side on one display leave each other alone. */
    class WarpelButtonPointerTest : public DocumentUiFixture
    {
    protected:
        void SetUp() override
        {
            if (!PointerWindow::hasDisplay())
                GTEST_SKIP() << "needs a display";
            setRack ({WarpelId::Time, WarpelId::Filter});
            window.setBounds (860, 700, 300, 48);
            window.setOpaque (true);
            window.addToDesktop (0);
            window.setVisible (true);
            line = new WarpelLine (carrier, document, nullptr, nullptr, remembered, nullptr, StyleWrapper());
            line->replaceStyle (AttributeListSet{WarpelLine::paletteStyle (Colours (Colours::Default{}))});
            line->setBounds (0, 0, 300, 48);
            window.addAndMakeVisible (line);
            runMessageLoop (20);
        }

        void TearDown() override { window.deleteAllChildren(); }

        /** The pointer at `position` of `component`, as the window's peer reports it. */
        void movePointer (juce::Component& component, juce::Point<int> position, juce::ModifierKeys mods = {})
        {
            const auto local = window.getLocalPoint (&component, position).toFloat();
            if (auto* peer = window.getPeer())
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, local, mods,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation,
                                        juce::Time::currentTimeMillis());
            runMessageLoop (5);
        }

        RememberedSections remembered;
        juce::Component window;
        WarpelLine* line = nullptr;
    };

    TEST_F (WarpelButtonPointerTest, MovingOntoThePowerSwitchKeepsTheHoverPartsAndLeavingHidesThem)
    {
        auto& tab = *line->getTab (WarpelId::Filter);
        movePointer (tab, {40, 30});
        ASSERT_TRUE (tab.isHovered());
        auto& power = *tab.getOnOffSwitch();
        movePointer (power, {2, 2}); // the tab's exit and the switch's enter
        runMessageLoop (80);
        // No flicker: the switch stayed up under the pointer all along.
        EXPECT_EQ (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(), &power);
        EXPECT_TRUE (tab.isHovered());
        EXPECT_TRUE (power.isVisible());

        movePointer (*line, {250, 40}); // off the tab and its parts
        EXPECT_TRUE (runMessageLoopUntil ([&tab] { return !tab.isHovered(); }, 2000));
        EXPECT_FALSE (power.isVisible());
    }

    TEST_F (WarpelButtonPointerTest, DraggingThePowerSwitchDoesNotMoveTheTab)
    {
        auto& tab = *line->getTab (WarpelId::Filter);
        const auto before = tab.getPosition();
        movePointer (tab, {40, 30});
        auto& power = *tab.getOnOffSwitch();
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        movePointer (power, {2, 2});
        movePointer (power, {2, 2}, left);
        movePointer (power, {60, 2}, left);
        movePointer (power, {60, 2});
        EXPECT_EQ (tab.getPosition(), before);
        EXPECT_FALSE (tab.isDragging());
    }
} // namespace
} // namespace wr::test
