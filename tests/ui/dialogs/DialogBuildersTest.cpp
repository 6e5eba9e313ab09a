/*
 * Checks the plain functions behind the dialogs' texts, without building any component: splitting
 * a report into title and paragraphs, shortening and judging web addresses, and cutting long texts
 * to a bound. The tests are tables whose rows pair an input with its expected result and which are
 * run through one loop, so a new case is usually one more row.
 */
#include "ui/toolkit/ToolkitTestSupport.h"

#include "texts/Texts.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/dialogs/Dialogs.h"

namespace wr
{
TEST (MessageReports, FirstLineIsTheTitleAndBlankLinesSplitTheParagraphs)
{
    struct Case
    {
        const char* text;
        const char* title;
        juce::StringArray paragraphs;
    };
    // Two line breaks in a row end a paragraph, taken from left to right. Three breaks therefore
    // leave one at the start of the next paragraph, four give an empty paragraph between, and a
    // pair at the very end gives an empty last one. A single break stays inside its paragraph. In
    // the title, markup is reduced to its shown words and ^ keeps the bracket or bar after it as
    // text.
    const Case cases[] = {
        {"Only a title", "Only a title", {}},
        {"Title\nFirst\n\nSecond", "Title", {"First", "Second"}},
        {"Title\nLine one\nLine two", "Title", {"Line one\nLine two"}},
        {"Title\nFirst\n\n\nSecond", "Title", {"First", "\nSecond"}},
        {"Title\nA\n\n\n\nB", "Title", {"A", "", "B"}},
        // Apostrophes and quotation marks are text: the blank lines after them split all the same.
        {"Title\nThe preset's compressed data is damaged.\n\nIt was not loaded.",
         "Title",
         {"The preset's compressed data is damaged.", "It was not loaded."}},
        {"Title\nThe name \"Pad\n\nis taken", "Title", {"The name \"Pad", "is taken"}},
        {"Title\n'a\n\nb' and \"c\n\nd\"\n\n", "Title", {"'a", "b' and \"c", "d\"", ""}},
        {"A ^[plain^|title^] [with|e] a link [x|link|https://example.invalid]\nBody",
         "A [plain|title] with a link x",
         {"Body"}},
    };
    for (const auto& c : cases)
    {
        const auto report = splitMessageReport (c.text);
        EXPECT_EQ (report.title, c.title) << c.text;
        EXPECT_EQ (report.paragraphs, c.paragraphs) << c.text;
    }
}

TEST (WebsitePrompt, ShowsTheAddressAfterItsSchemeWithoutALeadingLowerCaseWww)
{
    struct Case
    {
        const char* address;
        const char* shown;
    };
    for (const auto c : {Case{"https://www.example.com/www.x", "example.com/www.x"},
                         Case{"https://WWW.example.com", "WWW.example.com"},
                         Case{"http://example.com", "example.com"}, Case{"example.com", ""}})
        EXPECT_EQ (shownWebAddress (juce::URL (c.address)), c.shown) << c.address;
}

TEST (WebAddresses, OnlyHttpAndHttpsWithAHostOpen)
{
    for (const char* address : {"http://example.com", "https://example.com/a?b=1", "HTTPS://EXAMPLE.COM"})
        EXPECT_TRUE (isWebAddress (address)) << address;
    for (const char* address : {"file:///etc/passwd", "javascript:x", "/usr/bin/xterm", "", "https://",
                                "ftp://host/x", "mailto:a@b.c", "example.com"})
        EXPECT_FALSE (isWebAddress (address)) << address;
}
} // namespace wr

namespace wr
{
namespace
{
    int shownLength (const juce::StringArray& paragraphs)
    {
        int shown = 0;
        // Counts the characters a reader sees, with the markup left out: [here|link|...] counts as
        // 4. The sum runs over the paragraphs because the limit applies to the text as a whole.
        for (const auto& paragraph : paragraphs)
            shown += cutTextMarkup (paragraph, 0).total;
        return shown;
    }
} // namespace

TEST (DialogTextBound, ALongerTextIsCutWithinTheBoundAndSaysItsLength)
{
    TextCatalogue::initialiseFromPreferences(); // the line that says the length is the catalogue's
    const auto hundred = juce::String::repeatedString ("a", 100);
    struct Case
    {
        juce::StringArray paragraphs;
        int limit, maxParagraphs;
        juce::StringArray expected;
    };
    // Builds the expected closing note around a count. The escaped bytes form one character after
    // fromUTF8, so the note for "100" is 25 characters long.
    const auto note = [] (const char* count)
    { return juce::String::fromUTF8 ("\xe2\x80\xa6 (") + count + " characters in all)"; };
    // How many characters of text remain beside the note: the 1 is the line break, or the space in
    // plain text, that joins them. For a limit of 60 and "100" this is 60 - 25 - 1 = 34. Rows with
    // earlier shown text subtract that too, such as the 4 of "here".
    const auto kept = [&] (int limit, const char* count) { return limit - note (count).length() - 1; };
    // The bound itself is still allowed: 100 characters with a limit of 100 stay whole. Too many
    // paragraphs also cause a cut, even when the length fits, as with "x" to "v". The note gives
    // the length of the entire text, so {hundred, "later"} says 105 although "later" is dropped.
    const Case cases[] = {
        {{"short", "two"}, 20, 5, {"short", "two"}},
        {{hundred}, 100, 1, {hundred}},
        {{hundred}, 60, 1, {hundred.substring (0, kept (60, "100")) + "\n" + note ("100")}},
        {{"x", "y", "z", "w", "v"}, 100, 3, {"x", "y", "z\n" + note ("5")}},
        {{"[here|link|https://example.invalid]" + hundred},
         40,
         1,
         {"[here|link|https://example.invalid]" + hundred.substring (0, kept (40, "104") - 4) + "\n" +
          note ("104")}},
        {{"abc", hundred}, 40, 5, {"abc", hundred.substring (0, kept (40, "103") - 3) + "\n" + note ("103")}},
        {{hundred, "later"}, 30, 5, {hundred.substring (0, kept (30, "105")) + "\n" + note ("105")}},
        {{juce::String::repeatedString ("b", 1234567)},
         10000,
         5,
         {juce::String::repeatedString ("b", kept (10000, "1,234,567")) + "\n" + note ("1,234,567")}},
    };
    for (const auto& c : cases)
    {
        const auto bounded = boundedDialogParagraphs (c.paragraphs, c.limit, c.maxParagraphs);
        EXPECT_EQ (bounded, c.expected) << c.paragraphs[0].substring (0, 40);
        EXPECT_LE (shownLength (bounded), c.limit);
        EXPECT_LE (bounded.size(), c.maxParagraphs);
        // Bounded once, bounded for good: a text shown by a dialog that bounds its paragraphs again stays.
        EXPECT_EQ (boundedDialogParagraphs (bounded, c.limit, c.maxParagraphs), bounded);
        for (const auto& paragraph : bounded)
            EXPECT_EQ (boundedDialogText (paragraph, c.limit), paragraph);
    }
    EXPECT_EQ (boundedPlainText (hundred, 100), hundred);
    // Plain text has its note on the same line, after a space: 14 characters, the space and the
    // note's 25 make exactly 40.
    EXPECT_EQ (boundedPlainText (hundred, 40), hundred.substring (0, kept (40, "100")) + " " + note ("100"));
}
} // namespace wr
