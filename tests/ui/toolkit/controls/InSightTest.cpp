#include "ControlTestSupport.h"

#include "ui/toolkit/controls/InSight.h"
#include "ui/toolkit/menus/PopupCloseClickAbsorber.h"

#include <gtest/gtest.h>

namespace wr::test
{
// While a dialog shows, only what lies within it may hold its window's keys; of two dialogs, the one over the
// other. Judged by what holds what: the fields here have no size and no place, as a dialog's field has before
// the dialog is laid out.
TEST (KeysKeptWithin, OnlyWhatLiesWithinTheTopmostShowingKeeperMayHoldTheKeys)
{
    enum class Second
    {
        none,
        beside, // a second dialog over the first, both on the window's layer
        within, // a second dialog opened within the first one's area
        hidden  // a second dialog that has gone (hidden before it is deleted)
    };
    struct Case
    {
        const char* what;
        bool first; // a first dialog shows
        Second second;
        bool behind, inFirst; // may the field behind, the first dialog's field hold the keys
    };
    for (const auto& c : {
             Case{"no dialog", false, Second::none, true, true},
             Case{"one dialog", true, Second::none, false, true},
             Case{"a dialog over another", true, Second::beside, false, false},
             Case{"a dialog within another", true, Second::within, false, false},
             Case{"the dialog over another gone", true, Second::hidden, false, true},
         })
    {
        juce::Component window, content, behind, layer, first, inFirst, second, inSecond;
        window.setVisible (true);
        for (auto [parent, child] :
             {std::pair{&window, &content}, std::pair{&content, &behind}, std::pair{&window, &layer},
              std::pair{&first, &inFirst}, std::pair{&second, &inSecond}})
            parent->addAndMakeVisible (child);
        layer.addChildComponent (first);
        first.setVisible (c.first);
        keepKeysWithin (first);
        if (c.second != Second::none)
        {
            (c.second == Second::within ? first : layer).addAndMakeVisible (second);
            second.setVisible (c.second != Second::hidden);
            keepKeysWithin (second);
        }
        EXPECT_EQ (mayHoldKeys (behind), c.behind) << c.what;
        EXPECT_EQ (mayHoldKeys (window), c.behind) << c.what << ": the window itself";
        EXPECT_EQ (mayHoldKeys (inFirst), c.inFirst) << c.what;
        if (c.second == Second::beside || c.second == Second::within)
        {
            EXPECT_TRUE (mayHoldKeys (inSecond)) << c.what << ": the topmost dialog's field";
        }
    }
}

// A control is in sight where a click at its centre would reach it or one of its parts: what lies over it
// there hides it, unless that lets clicks through or is the invisible absorber of an open popup's closing
// click; a control that is not showing is not in sight.
TEST (InSight, AControlIsInSightWhereAClickAtItsCentreWouldReachIt)
{
    if (!PointerWindow::hasDisplay())
        GTEST_SKIP() << "needs a display";
    enum class Over
    {
        nothing,
        siblingOverTheCentre,
        siblingBesideTheCentre, // over a corner of it, not its centre
        siblingBelow,           // the whole of it, below it in paint order
        hiddenSiblingOverTheCentre,
        siblingLettingClicksThrough,
        absorber,             // an open popup's absorber over the whole window
        absorberOverASibling, // the absorber over a sibling that lies over the centre
        overlay,              // a dialog's overlay over the whole window, from a layer above its parent's
        childAtTheCentre,
        grandchildAtTheCentre,
        hiddenItself,
        parentHidden,
        windowOffTheDesktop
    };
    struct Case
    {
        const char* what;
        Over over;
        bool inSight;
    };
    for (const auto& c : {
             Case{"nothing over it", Over::nothing, true},
             Case{"a sibling over its centre", Over::siblingOverTheCentre, false},
             Case{"a sibling over a corner", Over::siblingBesideTheCentre, true},
             Case{"a sibling below it", Over::siblingBelow, true},
             Case{"a hidden sibling over its centre", Over::hiddenSiblingOverTheCentre, true},
             Case{"a sibling over its centre that lets clicks through", Over::siblingLettingClicksThrough,
                  true},
             Case{"an open popup's absorber", Over::absorber, true},
             Case{"an absorber over a sibling over its centre", Over::absorberOverASibling, false},
             Case{"a dialog's overlay", Over::overlay, false},
             Case{"a part of it at its centre", Over::childAtTheCentre, true},
             Case{"a part of a part of it at its centre", Over::grandchildAtTheCentre, true},
             Case{"hidden itself", Over::hiddenItself, false},
             Case{"its parent hidden", Over::parentHidden, false},
             Case{"its window not on the desktop", Over::windowOffTheDesktop, false},
         })
    {
        juce::Component window, parent, control, sibling, child, grandchild, overlay;
        PopupCloseClickAbsorber absorber{UicCarrier()};
        window.setBounds (100, 100, 300, 200);
        parent.setBounds (window.getLocalBounds());
        control.setBounds (50, 50, 100, 60); // its centre at (100, 80)
        window.addAndMakeVisible (parent);
        if (c.over == Over::siblingBelow)
            parent.addAndMakeVisible (sibling);
        parent.addAndMakeVisible (control);
        switch (c.over)
        {
        case Over::siblingOverTheCentre:
        case Over::hiddenSiblingOverTheCentre:
        case Over::siblingLettingClicksThrough:
        case Over::absorberOverASibling:
            sibling.setBounds (90, 70, 20, 20);
            parent.addAndMakeVisible (sibling);
            sibling.setVisible (c.over != Over::hiddenSiblingOverTheCentre);
            sibling.setInterceptsMouseClicks (c.over != Over::siblingLettingClicksThrough, false);
            break;
        case Over::siblingBesideTheCentre:
            sibling.setBounds (50, 50, 30, 20);
            parent.addAndMakeVisible (sibling);
            break;
        case Over::siblingBelow:
            sibling.setBounds (40, 40, 120, 80);
            break;
        case Over::overlay:
            overlay.setBounds (window.getLocalBounds());
            window.addAndMakeVisible (overlay);
            break;
        case Over::childAtTheCentre:
        case Over::grandchildAtTheCentre:
            child.setBounds (40, 20, 20, 20);
            control.addAndMakeVisible (child);
            grandchild.setBounds (child.getLocalBounds());
            if (c.over == Over::grandchildAtTheCentre)
                child.addAndMakeVisible (grandchild);
            break;
        case Over::hiddenItself:
            control.setVisible (false);
            break;
        case Over::parentHidden:
            parent.setVisible (false);
            break;
        case Over::nothing:
        case Over::absorber:
        case Over::windowOffTheDesktop:
            break;
        }
        if (c.over == Over::absorber || c.over == Over::absorberOverASibling)
        {
            window.addChildComponent (absorber);
            absorber.setBounds (window.getLocalBounds());
            absorber.setVisible (true);
        }
        if (c.over != Over::windowOffTheDesktop)
            window.addToDesktop (0);
        window.setVisible (true);
        EXPECT_EQ (isInSight (control), c.inSight) << c.what;
        window.removeFromDesktop();
    }
}
} // namespace wr::test
