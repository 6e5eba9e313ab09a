#include "ui/toolkit/controls/InSight.h"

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
} // namespace wr::test
