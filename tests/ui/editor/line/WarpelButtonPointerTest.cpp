#include "../EditorTestSupport.h"
#include "../../toolkit/controls/ControlTestSupport.h"

#include "ui/editor/line/WarpelLine.h"
#include "ui/styles/Colours.h"

namespace wr::test
{
namespace
{
/** The module line in a window on the desktop, driven by the pointer through the window's peer. */
class WarpelButtonPointerTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        if (! PointerWindow::hasDisplay())
            GTEST_SKIP() << "needs a display";
        setRack ({ WarpelId::Time, WarpelId::Filter });
        window = std::make_unique<PointerWindow>();
        line = window->add (new WarpelLine (carrier, document, nullptr, nullptr, remembered, nullptr, StyleWrapper()), { 0, 0, 300, 48 });
        line->replaceStyle (AttributeListSet{ WarpelLine::paletteStyle (Colours (Colours::Default{})) });
    }

    void TearDown() override { window.reset(); }

    RememberedSections remembered;
    std::unique_ptr<PointerWindow> window;
    WarpelLine* line = nullptr;
};

TEST_F (WarpelButtonPointerTest, MovingOntoThePowerSwitchKeepsTheHoverPartsAndLeavingHidesThem)
{
    auto& tab = *line->getTab (WarpelId::Filter);
    window->movePointer (tab, { 40, 30 });
    ASSERT_TRUE (tab.isHovered());
    auto& power = *tab.getOnOffSwitch();
    window->movePointer (power, { 2, 2 }); // the tab's exit and the switch's enter
    runMessageLoop (80);
    // No flicker: the switch stayed up under the pointer all along.
    EXPECT_EQ (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(), &power);
    EXPECT_TRUE (tab.isHovered());
    EXPECT_TRUE (power.isVisible());

    window->movePointer (*line, { 250, 40 }); // off the tab and its parts
    EXPECT_TRUE (runMessageLoopUntil ([&tab] { return ! tab.isHovered(); }, 2000));
    EXPECT_FALSE (power.isVisible());
}

TEST_F (WarpelButtonPointerTest, DraggingThePowerSwitchDoesNotMoveTheTab)
{
    auto& tab = *line->getTab (WarpelId::Filter);
    const auto before = tab.getPosition();
    window->movePointer (tab, { 40, 30 });
    auto& power = *tab.getOnOffSwitch();
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    window->movePointer (power, { 2, 2 });
    window->movePointer (power, { 2, 2 }, left);
    window->movePointer (power, { 60, 2 }, left);
    window->movePointer (power, { 60, 2 });
    EXPECT_EQ (tab.getPosition(), before);
    EXPECT_FALSE (tab.isDragging());
}
} // namespace
} // namespace wr::test
