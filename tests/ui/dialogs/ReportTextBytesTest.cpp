// The functions that read a dialog's texts take a text of any bytes: JUCE's text keeps what it was given, and
// its own walk steps over a malformed sequence by its lead byte, past the text's end (a copy then writes
// past the room it counted). Each reads to the text's end and no further, and hands on well-formed UTF-8,
// a byte that is none shown as U+FFFD.
#include "ui/toolkit/ToolkitTestSupport.h"

#include "runtime/text/Utf8.h"
#include "runtime/text/WrittenText.h"
#include "ui/dialogs/ReportText.h"
#include "ui/toolkit/elements/TextMarkup.h"

#include <cstring>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    /** A text holding exactly these bytes, not read as anything on the way in. */
    juce::String rawText (const std::string& bytes)
    {
        return writtenText (bytes.size(),
                            [&bytes] (char* out) { std::memcpy (out, bytes.data(), bytes.size()); });
    }

    std::string bytesOf (const juce::String& text)
    {
        return text.toRawUTF8();
    }

    bool wellFormed (const juce::String& text)
    {
        const auto bytes = bytesOf (text);
        return Utf8::isValid (bytes.data(), bytes.size());
    }

    const std::string fffd = "\xef\xbf\xbd";
} // namespace

TEST (DialogTextBytes, AReportOfAnyBytesSplitsWithinThemIntoWellFormedPieces)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string title;
        std::vector<std::string> paragraphs;
    };
    const Case cases[] = {
        // A lone continuation byte reads as a zero to JUCE's copy, which then counts too little room.
        {"continuation bytes",
         "\x8a\x5e\x09\x80\x7c\x7c\x7c\x7c\x0a\x0a\x0a\x0a",
         fffd + "\t" + fffd,
         {"", "\n"}},
        {"a lead byte at the end", "T\n\xf0", "T", {fffd}},
        {"a lead byte before the line break", "T\xf0\nA\xe2\x82\n\nB", "T" + fffd, {"A" + fffd + fffd, "B"}},
        {"an escaped lead byte in the title", "^\xf0\nx", fffd, {"x"}},
        {"well-formed text passes as it is",
         "\xc3\xa9t\xc3\xa9\n\xe2\x88\x9e",
         "\xc3\xa9t\xc3\xa9",
         {"\xe2\x88\x9e"}},
    };
    for (const auto& c : cases)
    {
        const auto report = splitMessageReport (rawText (c.bytes));
        EXPECT_EQ (bytesOf (report.title), c.title) << c.what;
        ASSERT_EQ (report.paragraphs.size(), (int)c.paragraphs.size()) << c.what;
        for (int i = 0; i < report.paragraphs.size(); ++i)
            EXPECT_EQ (bytesOf (report.paragraphs[i]), c.paragraphs[(size_t)i])
                << c.what << ", paragraph " << i;
    }
}

TEST (DialogTextBytes, TheMarkupIsReadToTheTextsEndWhateverItsBytes)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        /** The segments' texts, and how many characters the text shows. */
        std::vector<std::string> texts;
        int shown;
    };
    const Case cases[] = {
        {"an escape before a lead byte at the end", "^\xf0", {fffd}, 1},
        {"a lead byte at the end", "ab\xf0", {"ab" + fffd}, 3},
        {"a bracket of malformed bytes", "[\xc3|e]\xff", {fffd, fffd}, 2},
        {"a cut sequence before markup", "\xe2\x82[x|e]", {fffd + fffd, "x"}, 3},
        {"an escape at the end", "a^", {"a"}, 1},
    };
    for (const auto& c : cases)
    {
        const auto text = rawText (c.bytes);
        const auto segments = parseTextMarkup (text);
        ASSERT_EQ (segments.size(), c.texts.size()) << c.what;
        for (size_t i = 0; i < segments.size(); ++i)
        {
            EXPECT_EQ (bytesOf (segments[i].text), c.texts[i]) << c.what;
            EXPECT_TRUE (wellFormed (segments[i].tag)) << c.what;
        }
        EXPECT_EQ (segments.empty() ? 0 : segments.back().end, c.shown) << c.what;
        const auto whole = cutTextMarkup (text, c.shown);
        EXPECT_FALSE (whole.isCut) << c.what;
        EXPECT_EQ (whole.total, c.shown) << c.what;
        EXPECT_TRUE (wellFormed (whole.shown)) << c.what;
        const auto cut = cutTextMarkup (text, c.shown - 1);
        EXPECT_TRUE (cut.isCut) << c.what;
        EXPECT_TRUE (wellFormed (cut.shown)) << c.what;
        EXPECT_EQ (cutTextMarkup (cut.shown, c.shown).total, c.shown - 1) << c.what;
    }
}

TEST (DialogTextBytes, BoundedTextsCountEachMalformedByteAsOneCharacter)
{
    // 300 lead bytes with nothing to lead: JUCE's own walk of them would read 1,200 bytes.
    const auto title = rawText (std::string (300, '\xf0'));
    const auto bounded = boundedPlainText (title, maxTitleCharacters);
    EXPECT_TRUE (wellFormed (bounded));
    EXPECT_LE (bounded.length(), maxTitleCharacters);
    EXPECT_TRUE (bounded.startsWith (juce::String::fromUTF8 ("\xef\xbf\xbd\xef\xbf\xbd")));
    EXPECT_TRUE (bounded.contains ("300")) << bounded;

    const auto shortTitle = boundedPlainText (rawText ("Report \xf0"), maxTitleCharacters);
    EXPECT_EQ (bytesOf (shortTitle), "Report " + fffd);

    const auto paragraphs =
        boundedDialogParagraphs ({rawText ("a\xf0"), rawText (std::string (50, '\x80'))}, 40);
    ASSERT_EQ (paragraphs.size(), 2);
    EXPECT_EQ (bytesOf (paragraphs[0]), "a" + fffd);
    EXPECT_TRUE (wellFormed (paragraphs[1]));
    EXPECT_TRUE (paragraphs[1].contains ("52")) << paragraphs[1];
}
} // namespace wr
