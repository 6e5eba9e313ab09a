// The arrow keys change only the control the user clicked: JUCE hands the keys to the first control that
// takes them when the clicked one takes none, and keeps them where they were when a click lands on such a
// control. Clicks and keys come through a window's peer, as the system delivers them.
#include "ui/modules/PanelGestures.h"
#include "support/MessageLoop.h"
#include "support/WindowManagerAtoms.h"

#include "state/document/PluginState.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/visualisers/BandsplitControl.h"
#include "ui/visualisers/BandsplitElements.h"
#include "ui/visualisers/SpectrumUi.h"

#include <optional>

namespace wr::test
{
namespace
{
    const bool windowManagerNames = createWindowManagerAtoms();

    class FilterKeys : public PanelGestureFixture
    {
    protected:
        FilterWarpelBandState& band() { return *document().filter.getTypedBand (1); }
        BandSplitState& split() { return document().getModuleState (WarpelId::Filter)->split; }

        /** The displayed band's own area in the panel's band-split strip (the band's name and underline,
           which a press selects), under the crossovers' handles at its ends. */
        BandsplitBand& bandArea()
        {
            auto* strip = dynamic_cast<WarpelUiBandSplitted&> (*panel).getSpectrumBox();
            auto* spectrum =
                strip != nullptr ? dynamic_cast<SpectrumUi*> (strip->getChildComponent (0)) : nullptr;
            if (spectrum == nullptr || spectrum->getBandsplitControl() == nullptr)
                throw std::runtime_error ("the panel has no band-split strip");
            return spectrum->getBandsplitControl()->getBand (1);
        }

        /** The point of `target` nearest its centre (in the area's coordinates) that the window's hit test
            answers with `target` itself, not with a child or a sibling over it; none when there is no such
            point. */
        std::optional<juce::Point<int>> pointOnItself (juce::Component& target)
        {
            const auto bounds = area.getLocalArea (&target, target.getLocalBounds());
            const auto centre = bounds.getCentre();
            std::optional<juce::Point<int>> best;
            for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
                for (int x = bounds.getX(); x < bounds.getRight(); ++x)
                {
                    const juce::Point<int> at (x, y);
                    if (area.getComponentAt (at) == &target &&
                        (!best.has_value() || at.getDistanceFrom (centre) < best->getDistanceFrom (centre)))
                        best = at;
                }
            return best;
        }

        /** Presses and releases the button at `at` (in the area's coordinates). */
        void click (juce::Point<int> at)
        {
            auto* peer = area.getPeer();
            ASSERT_NE (peer, nullptr);
            const auto local = at.toFloat();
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
        /** The control of that caption, clicked in its centre; none: the band's area, clicked where it is
            itself under the pointer (neither it nor anything it lies in takes the keys). */
        const char* caption;
        bool steps;
    };
    // In turn, so that each click follows another's: a menu clicked before keeps no keys past the next click.
    const Case cases[] = {{"Stereo", false},     {"Filter Type", true}, {"Stereo", false},
                          {"Filter Type", true}, {"Dist", false},       {"Filter Type", true},
                          {"Safe\nRes", false},  {"Filter Type", true}, {nullptr, false}};
    for (const auto& c : cases)
    {
        const juce::String caption (c.caption != nullptr ? c.caption : "the band's area");
        juce::Point<int> at;
        if (c.caption != nullptr)
        {
            auto& target = control (caption);
            at = area.getLocalPoint (&target, target.getLocalBounds().getCentre());
        }
        else
        {
            const auto onItself = pointOnItself (bandArea());
            ASSERT_TRUE (onItself.has_value()) << "every point of the band's area lands on another component";
            at = *onItself;
        }
        click (at);
        if (menu.isPopupOpen())
        {
            menu.hidePopup();
            // A popup open long enough (a loaded machine) takes the keys; the menu's answer, which hands them
            // back, comes a turn after the popup has gone: the arrows are pressed once something holds them.
            runMessageLoopUntil (
                []
                {
                    return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0 &&
                           juce::Component::getCurrentlyFocusedComponent() != nullptr;
                });
        }
        for (const int key : {juce::KeyPress::downKey, juce::KeyPress::upKey})
        {
            const auto keyName = juce::KeyPress (key).getTextDescription();
            const auto type = band().typeWithoutBypass.m_value;
            const auto stereo = band().stereoOffset.m_value;
            const auto dist = band().drive.m_value;
            const auto selectedBand = split().selectedBand.m_value;
            const auto low = split().lowFrequencyParameter.m_value;
            const auto high = split().highFrequencyParameter.m_value;
            press (key);
            EXPECT_EQ (band().typeWithoutBypass.m_value != type, c.steps) << caption << ", " << keyName;
            EXPECT_EQ (band().stereoOffset.m_value, stereo) << caption << ", " << keyName;
            EXPECT_EQ (band().drive.m_value, dist) << caption << ", " << keyName;
            EXPECT_EQ (split().selectedBand.m_value, selectedBand) << caption << ", " << keyName;
            EXPECT_EQ (split().lowFrequencyParameter.m_value, low) << caption << ", " << keyName;
            EXPECT_EQ (split().highFrequencyParameter.m_value, high) << caption << ", " << keyName;
            EXPECT_EQ (focusFrame->isVisible(), c.steps)
                << caption << ", " << keyName << ": the frame shows who holds the keys";
        }
    }
    // The band-split control updates its hover a moment after the pointer leaves it, by a delayed call of the
    // message loop's: one due later than it has run once it has, and none is left for after the test.
    bool later = false;
    juce::Timer::callAfterDelay (100, [&later] { later = true; });
    EXPECT_TRUE (runMessageLoopUntil ([&later] { return later; }));
}
} // namespace wr::test
