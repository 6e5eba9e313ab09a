// A kind of line keeps its first few and counts the rest in one line whose words agree with the count.

#include "runtime/text/CappedList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wr
{
TEST (CappedList, KeepsTheFirstFewAndCountsTheRestInWordsThatAgree)
{
    struct Case
    {
        int added;
        const char* rest; // the last line, or empty where every line is kept
    };
    const Case cases[] = {
        {0, ""},
        {1, ""},
        {CappedList::named, ""},
        {CappedList::named + 1, "And 1 more text held a zero byte."},
        {CappedList::named + 2, "And 2 more texts held a zero byte."},
        {1000, "And 992 more texts held a zero byte."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.added);
        CappedList list ("text held a zero byte", "texts held a zero byte");
        int asked = 0;
        for (int i = 0; i < c.added; ++i)
            if (list.names())
            {
                ++asked;
                list.add ("line " + juce::String (i));
            }
            else
                list.count();
        EXPECT_EQ (list.size(), c.added);
        // A line past the first few is never asked for.
        EXPECT_EQ (asked, std::min (c.added, CappedList::named));
        juce::StringArray lines;
        list.appendTo (lines);
        const int kept = std::min (c.added, CappedList::named);
        ASSERT_EQ (lines.size(), kept + (c.rest[0] != 0 ? 1 : 0));
        for (int i = 0; i < kept; ++i)
            EXPECT_EQ (lines[i], "line " + juce::String (i));
        EXPECT_EQ (list.restLine(), juce::String (c.rest));
        if (c.rest[0] != 0)
        {
            EXPECT_EQ (lines[kept], juce::String (c.rest));
        }
    }
    EXPECT_EQ (CappedList::more (1, "copy", "copies"), "1 more copy");
    EXPECT_EQ (CappedList::more (3, "copy", "copies"), "3 more copies");
}
} // namespace wr
