/*
 * Follows a control's tip through one opening of its menu: it is sent on opening, stays while the
 * menu is shown and is replaced by an empty text on closing. No real menu appears; the test takes
 * the close listener from the control's properties after openFor and calls attachTo and then close
 * on it.
 */
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/PopupCloseClickAbsorber.h"
#include "ui/toolkit/tips/ControlTips.h"

#include "../tips/TipFixture.h"
#include "support/MessageLoop.h"

namespace wr::test
{
namespace
{
    struct TippedControl : juce::Component, Control
    {
        explicit TippedControl (const UicCarrier& carrier) : Control (carrier) {}
    };

    using AbsorberTipTest = TipFixture;

    TEST_F (AbsorberTipTest, TheControlsTipStaysWhileItsMenuIsOpenAndIsClearedAfter)
    {
        juce::Component screen;
        screen.setSize (300, 200);
        PopupCloseClickAbsorber absorber (carrier);
        screen.addChildComponent (absorber);
        TippedControl control (carrier);
        screen.addAndMakeVisible (control);
        control.setTip ("Hint");
        // Discards what the setup sent, so the next drain holds just the texts caused by openFor.
        drain();

        int closedRuns = 0;
        absorber.openFor (control, {}, [&] { ++closedRuns; });
        EXPECT_EQ (drain(), std::vector<juce::String>{"Hint"});

        // The look-and-feel reports the menu window open, then closed (an item was chosen).
        const auto id = context->getLookAndFeel()->getMenuStyle().menuCloseListenerId;
        auto* listener =
            dynamic_cast<QvLookAndFeel::MenuCloseListener*> (control.getProperties()[id].getObject());
        ASSERT_NE (listener, nullptr);
        juce::Component window;
        listener->attachTo (window);
        EXPECT_TRUE (absorber.isMenuShown());
        listener->close();

        EXPECT_EQ (drain(), std::vector<juce::String>{""});
        // The tip is cleared by the time close returns, but the callback may come later through
        // the message loop, so it is waited for.
        EXPECT_TRUE (runMessageLoopUntil ([&] { return closedRuns == 1; }));
        EXPECT_FALSE (absorber.isVisible());
    }
} // namespace
} // namespace wr::test
