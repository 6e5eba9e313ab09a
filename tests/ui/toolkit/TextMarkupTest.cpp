#include "state/persist/LoadReport.h"
#include "support/QuietBoundTransmitter.h"
#include "ui/toolkit/elements/TextMarkup.h"

#include <gtest/gtest.h>

#include <functional>

namespace wr
{
namespace
{
    struct Expected
    {
        int start, end;
        const char* text;
        const char* tag;
        juce::StringArray arguments;
    };
} // namespace

TEST (TextMarkup, SegmentsOfTheWorkedTexts)
{
    const std::pair<const char*, std::vector<Expected>> cases[] = {
        {"a^[b", {{0, 3, "a[b", "", {}}}},
        {"x|y", {{0, 1, "x", "", {}}}},
        {"x]y", {{0, 1, "x", "", {}}}},
        {"[Help|link|page] me", {{0, 4, "Help", "link", {"page"}}, {4, 7, " me", "", {}}}},
        {"Read the [manual|link|docs] now",
         {{0, 9, "Read the ", "", {}}, {9, 15, "manual", "link", {"docs"}}, {15, 19, " now", "", {}}}},
        {"a[]b", {{0, 1, "a", "", {}}, {1, 2, "b", "", {}}}},
        {"[]", {}},
        {"[plain]", {{0, 5, "plain", "", {}}}},
        {"ab[cd", {{0, 2, "ab", "", {}}}},
        {"[x|t[y|u|v|w]", {{0, 1, "y", "u", {"v", "w"}}}},
        {"end^", {{0, 3, "end", "", {}}}},
        {"^|^]^^", {{0, 3, "|]^", "", {}}}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases)
    {
        const auto segments = parseTextMarkup (text);
        ASSERT_EQ (segments.size(), expected.size()) << text;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ (segments[i].start, expected[i].start) << text << " #" << i;
            EXPECT_EQ (segments[i].end, expected[i].end) << text << " #" << i;
            EXPECT_EQ (segments[i].text, expected[i].text) << text << " #" << i;
            EXPECT_EQ (segments[i].tag, expected[i].tag) << text << " #" << i;
            EXPECT_EQ (segments[i].arguments, expected[i].arguments) << text << " #" << i;
        }
    }
}

TEST (TextMarkup, PositionsCountCodePoints)
{
    const auto segments =
        parseTextMarkup (juce::String (juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9 [\xe2\x88\x9e|k]")));
    ASSERT_EQ (segments.size(), 2u);
    EXPECT_EQ (segments[0].end, 4);
    EXPECT_EQ (segments[1].start, 4);
    EXPECT_EQ (segments[1].end, 5);
}
TEST (TextMarkup, ALoadReportShowsWhatTheDocumentStoredAsItStandsNeverAsALink)
{
    // A crafted preset stores a link in a value; the load's warning quotes the value, and the report the
    // dialog shows as markup must show it as text.
    const juce::String crafted = "[More|link|https://x.invalid/^]";
    wr::test::QuietBoundTransmitter owner;
    auto tree = owner.savedTree();
    juce::ValueTree depth;
    std::function<void (const juce::ValueTree&)> find = [&] (const juce::ValueTree& t)
    {
        for (int i = 0; i < t.getNumChildren() && !depth.isValid(); ++i)
            if (t.getChild (i).hasType ("int") && t.getChild (i)["id"].toString() == "depth")
                depth = t.getChild (i);
            else
                find (t.getChild (i));
    };
    find (tree);
    ASSERT_TRUE (depth.isValid());
    depth.setProperty ("value", crafted, nullptr);
    juce::MemoryOutputStream bytes;
    tree.writeToStream (bytes);
    const auto result = owner.transmitter.runLoaders (
        wr::test::QuietBoundTransmitter::request (bytes.getData(), bytes.getDataSize()));
    ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");

    const auto report = LoadReport::compose (result.m_errors, result.m_warnings);
    juce::String shown;
    for (const auto& segment : parseTextMarkup (report))
    {
        EXPECT_TRUE (segment.tag.isEmpty()) << segment.text;
        shown += segment.text;
    }
    EXPECT_TRUE (shown.contains ("\"" + crafted + "\"")) << shown;
    EXPECT_TRUE (shown.startsWith ("Warnings:\n- ")) << shown;
}
} // namespace wr

namespace wr
{
namespace
{
    juce::String shownText (const juce::String& markup)
    {
        juce::String shown;
        for (const auto& segment : parseTextMarkup (markup))
            shown += segment.text;
        return shown;
    }
} // namespace

TEST (TextMarkup, ACutKeepsWhatFitsWholeAndCountsWhatTheTextShows)
{
    struct Case
    {
        const char* text;
        int limit;
        const char* shown;
        int total;
    };
    const Case cases[] = {
        {"abcdef", 3, "abc", 6},
        {"abc", 3, "abc", 3},
        {"", 0, "", 0},
        {"ab^[cd", 3, "ab^[", 5},
        {"ab^", 2, "ab^", 2},
        {"a[link|l|t]bc", 4, "a", 7},
        {"a[link|l|t]bc", 5, "a[link|l|t]", 7},
        {"a[]b[c|e]d", 2, "a[]b", 4},
        {"ab|cd", 1, "a", 2},
        {"ab]cd", 5, "ab]cd", 2},
        {"ab[cd", 1, "a", 2},
        {"\xc3\xa9t\xc3\xa9!", 2, "\xc3\xa9t", 4},
    };
    for (const auto& c : cases)
    {
        const auto text = juce::String (juce::CharPointer_UTF8 (c.text));
        const auto cut = cutTextMarkup (text, c.limit);
        EXPECT_EQ (cut.shown, juce::String (juce::CharPointer_UTF8 (c.shown))) << c.text << " / " << c.limit;
        EXPECT_EQ (cut.total, c.total) << c.text;
        EXPECT_EQ (cut.isCut, c.total > c.limit) << c.text;
        EXPECT_EQ (cut.total, shownText (text).length()) << c.text;
        // What the cut shows is the start of what the whole shows.
        EXPECT_TRUE (shownText (text).startsWith (shownText (cut.shown))) << c.text;
        EXPECT_LE (shownText (cut.shown).length(), c.limit) << c.text;
    }
}

TEST (TextMarkup, ALongTextIsReadWhole)
{
    // Four bytes, two and one: the copied runs keep each character whole.
    const juce::String unit (juce::CharPointer_UTF8 ("\xf0\x9d\x84\x9e\xc3\xa9x^[[ab|e|w]"));
    juce::String text;
    for (int i = 0; i < 20000; ++i)
        text += unit;
    const auto segments = parseTextMarkup (text);
    ASSERT_EQ (segments.size(), 40000u);
    EXPECT_EQ (segments.back().end, 20000 * 6);
    EXPECT_EQ (segments[2].text, juce::String (juce::CharPointer_UTF8 ("\xf0\x9d\x84\x9e\xc3\xa9x[")));
    EXPECT_EQ (segments[2].start, 6);
    EXPECT_EQ (segments.back().tag, "e");
    EXPECT_EQ (segments.back().arguments, juce::StringArray ("w"));
}
} // namespace wr
