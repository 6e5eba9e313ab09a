// A text from outside, quoted: whatever it holds, the quote is one line that shows what the text holds, in
// quote marks, and that neither breaks the line, turns the text after it nor hides a character.

#include "runtime/text/OutsideText.h"
#include "runtime/text/Utf8.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace wr
{
namespace
{
    juce::String utf8 (const std::string& bytes)
    {
        return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
    }

    juce::String textOf (uint32_t c)
    {
        std::string bytes;
        Utf8::append (bytes, c);
        return utf8 (bytes);
    }

    /** "\u" and four lower-case hexadecimal digits. */
    juce::String byNumber (uint32_t c)
    {
        return "\\u" + juce::String::toHexString (static_cast<int> (c)).paddedLeft ('0', 4);
    }

    /** The characters a quote shows by their number: a line break or control of C1, the line and paragraph
        separators, the marks and controls of direction, and the byte-order mark, which shows nothing. */
    const std::pair<uint32_t, uint32_t> shownByNumber[] = {
        {0x80, 0x9f},     {0x2028, 0x2029}, {0x202a, 0x202e}, {0x2066, 0x2069},
        {0x200e, 0x200f}, {0x061c, 0x061c}, {0xfeff, 0xfeff},
    };
} // namespace

TEST (OutsideText, EveryLineBreakControlAndTurningCharacterIsShownByItsNumberInEveryQuote)
{
    int tested = 0;
    for (const auto& [first, last] : shownByNumber)
        for (auto c = first; c <= last; ++c, ++tested)
        {
            SCOPED_TRACE (juce::String::toHexString (static_cast<int> (c)).toStdString());
            const auto text = "a" + textOf (c) + "b";
            const auto expected = "\"a" + byNumber (c) + "b\"";
            // The predicate and all four ways of quoting have to agree on each character. The path
            // gets its own length, so it counts as complete and is not cut.
            EXPECT_TRUE (OutsideText::isShownByNumber (c));
            EXPECT_EQ (OutsideText::quote (text), expected);
            EXPECT_EQ (OutsideText::quoted (text), expected);
            const auto* bytes = text.toRawUTF8();
            EXPECT_EQ (OutsideText::describeBytes (bytes, std::strlen (bytes)), expected);
            EXPECT_EQ (OutsideText::quotePath (text, text.length()), expected);
        }
    // The sizes of the seven ranges, 47 in all. A range that was mistyped or skipped by the loop
    // would change the sum.
    EXPECT_EQ (tested, 32 + 2 + 5 + 4 + 2 + 1 + 1);
}

TEST (OutsideText, TheirNeighboursAndOtherCharactersAreShownAsTheyAre)
{
    // Mostly the characters just outside the ranges above, such as 0x2027 and 0x202f, to catch a
    // bound that is off by one. U+200B is in neither list, but later tests expect it by number
    // too.
    for (const uint32_t c : {0x7eu, 0xa0u, 0xe9u, 0x061bu, 0x061du, 0x200au, 0x2010u, 0x2027u, 0x202fu,
                             0x2070u, 0x2071u, 0xfefcu, 0xfffdu, 0x1f600u})
    {
        SCOPED_TRACE (juce::String::toHexString (static_cast<int> (c)).toStdString());
        EXPECT_FALSE (OutsideText::isShownByNumber (c));
        EXPECT_EQ (OutsideText::quote (textOf (c)), "\"" + textOf (c) + "\"");
    }
}

TEST (OutsideText, QuotesEscapeQuoteMarksControlsAndBytesThatAreNoUtf8)
{
    // The text with a zero byte is built with its length, as the literal alone would end at the
    // zero. "\xc3" stands apart from "abc" because a hexadecimal escape takes in every hex digit
    // after it. Overlong forms (c0 80) and surrogates (ed a0 80) are no UTF-8, so each of their
    // bytes is shown separately.
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        {"\x01\x1f\x7f", "\"\\x01\\x1f\\x7f\""},
        {std::string ("a\0b", 3), "\"a\\x00b\""},
        // A byte that is no UTF-8 is shown as a byte; the character U+0085 by its number.
        {"\x85", "\"\\x85\""},
        {"\xc2\x85", "\"\\u0085\""},
        {"\xc3", "\"\\xc3\""},
        {"\xc3"
         "abc",
         "\"\\xc3abc\""},
        {"\xc0\x80\xff", "\"\\xc0\\x80\\xff\""},
        {"\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},
        {"\xe2\x82\xac\xf0", "\"\xe2\x82\xac\\xf0\""},
    };
    for (const auto& [bytes, expected] : cases)
    {
        SCOPED_TRACE (expected);
        EXPECT_EQ (OutsideText::describeBytes (bytes.data(), bytes.size()), utf8 (expected));
    }
    // A null pointer gives an empty quote, whatever length comes with it.
    EXPECT_EQ (OutsideText::describeBytes (nullptr, 5), "\"\"");
}

TEST (OutsideText, AQuoteIsCutAfterItsLongestAndSaysTheWholeLength)
{
    const auto letters = [] (int n) { return std::string (static_cast<size_t> (n), 'a'); };
    // The escaped form of a full quote of line breaks: 32 characters of the source take 64 in the
    // result, because the cut counts what the text holds and not what is shown.
    std::string lineBreaks;
    for (int i = 0; i < OutsideText::longestQuote; ++i)
        lineBreaks += "\\n";
    // 32 characters are shown whole and 33 are cut. In the fourth case the first U+202E is
    // character 32 and still appears, by its number, while the second is merely counted. Bytes
    // that are no UTF-8 count one each, so 32 letters with ff and fe make 34.
    const std::pair<std::string, std::string> cases[] = {
        {letters (32), "\"" + letters (32) + "\""},
        {letters (33), "\"" + letters (32) + "\"... (33 characters)"},
        // Characters are counted as characters, whatever their bytes or their escapes.
        {std::string (40, '\n'), "\"" + lineBreaks + "\"... (40 characters)"},
        {letters (31) + "\xe2\x80\xae\xe2\x80\xae", "\"" + letters (31) + "\\u202e\"... (33 characters)"},
        {letters (32) + "\xff\xfe", "\"" + letters (32) + "\"... (34 characters)"},
        {letters (31) + "\xc3\xa9\xc3\xa9", "\"" + letters (31) + "\xc3\xa9\"... (33 characters)"},
    };
    for (const auto& [bytes, expected] : cases)
    {
        SCOPED_TRACE (expected);
        EXPECT_EQ (OutsideText::quote (utf8 (bytes)), utf8 (expected));
        EXPECT_EQ (OutsideText::describeBytes (bytes.data(), bytes.size()), utf8 (expected));
    }
    // Unlike quote, quoted never cuts here: all 1000 letters appear, and the character after them
    // is still escaped.
    const auto whole = letters (1000) + "\xe2\x80\xa8";
    EXPECT_EQ (OutsideText::quoted (utf8 (whole)), utf8 ("\"" + letters (1000) + "\\u2028\""));
}

TEST (OutsideText, ACutQuoteCountsEveryCharacterOfTheRestBetweenRunsOfASCII)
{
    // Runs of plain bytes of every length up to two words, each followed by characters or bytes that are no
    // UTF-8 (each of those bytes one character), at every position against the words the rest is read by.
    const std::pair<std::string, size_t> pieces[] = {
        {"\xc3\xa9", 1}, {"\xe2\x80\xae", 1}, {"\xf0\x9f\x98\x80", 1},
        {"\xff", 1},     {"\xe0\x80\x80", 3}, {"\xe2\x82", 2},
        {"\xc3", 1},     {"\x80\x80", 2},     {std::string (1, '\0'), 1},
    };
    // Each start shifts everything that follows by one byte, so a piece meets every position
    // within an eight-byte word.
    for (size_t start = 0; start < 8; ++start)
        for (const auto& [piece, characters] : pieces)
        {
            std::string bytes (static_cast<size_t> (OutsideText::longestQuote) + start, 'a');
            auto length = bytes.size();
            // Up to 17, two words of eight and one byte more. Every piece is followed by at least
            // one 'b', from the next run or the tail, so an unfinished sequence cannot join the
            // piece after it.
            for (size_t run = 0; run <= 17; ++run)
            {
                bytes += std::string (run, 'b') + piece;
                // Counted by hand as the text grows. With start 0 and a piece of one character
                // this gives 32 + 153 + 18 = 203, and 212 with the tail.
                length += run + characters;
            }
            bytes += "bbbbbbbbb";
            length += 9;
            SCOPED_TRACE (testing::Message()
                          << "start " << start << ", piece of " << piece.size() << " bytes");
            EXPECT_TRUE (OutsideText::describeBytes (bytes.data(), bytes.size())
                             .endsWith ("\"... (" + juce::String (length) + " characters)"));
        }
}

TEST (OutsideText, APathIsShownWholeWhereItIsASettingsPath)
{
    EXPECT_EQ (OutsideText::quotePath ("volume/bands/0/gain", 19), "\"volume/bands/0/gain\"");
    const juce::String longest = juce::String::repeatedString ("a", OutsideText::longestPath);
    EXPECT_EQ (OutsideText::quotePath (longest, longest.length()), "\"" + longest + "\"");
    // One character over the path limit of 128, and the path falls back to the short cut of 32
    // that other quotes have.
    EXPECT_EQ (OutsideText::quotePath (longest + "a", longest.length() + 1),
               "\"" + longest.substring (0, OutsideText::longestQuote) + "\"... (129 characters)");
    EXPECT_EQ (OutsideText::quotePath ("a b/c", 5), "\"a b/c\"");
    EXPECT_EQ (OutsideText::quotePath ("a\nb", 3), "\"a\\nb\"");
    // The second argument is the length of the whole path, of which the text may be just the
    // beginning. Here 40 characters stand for 5000, so the quote is cut although 40 would fit, and
    // it reports 5000.
    EXPECT_EQ (OutsideText::quotePath (longest.substring (0, 40), 5000),
               "\"" + longest.substring (0, OutsideText::longestQuote) + "\"... (5000 characters)");
}

// An id holding "/" (or a backslash) is one step of a path: it reads as no nested path, its "/" shown by
// number; a step that looks like a setting's path joined with it does not pass as one.
TEST (OutsideText, AStepOfAPathHoldingASlashReadsAsOneStep)
{
    const std::pair<juce::String, juce::String> cases[] = {
        {"a/b", "\"volume/a\\u002fb\""},
        {"a\\b", "\"volume/a\\\\b\""},
        {"a\\/b", "\"volume/a\\\\\\u002fb\""},
        {"/", "\"volume/\\u002f\""},
        {"bands/0/gain", "\"volume/bands\\u002f0\\u002fgain\""},
        {utf8 ("a\xc2\xa0"
               "b"),
         "\"volume/a\\u00a0b\""},
        {"plain_1", "\"volume/plain_1\""},
    };
    for (const auto& [id, expected] : cases)
    {
        SCOPED_TRACE (id.toStdString());
        // The step is escaped before it is joined. quotePath must leave those escapes alone:
        // escaping them again would double their backslashes.
        const auto path = "volume/" + OutsideText::pathStep (id);
        EXPECT_EQ (OutsideText::quotePath (path), expected);
    }
    // Counted as the document holds it: an escape is the one character it stands for.
    const auto longId = juce::String::repeatedString ("/", 200);
    EXPECT_TRUE (
        OutsideText::quotePath ("v/" + OutsideText::pathStep (longId)).endsWith ("... (202 characters)"))
        << OutsideText::quotePath ("v/" + OutsideText::pathStep (longId));
}

TEST (OutsideText, EachPieceIsReplacedLeftToRight)
{
    EXPECT_EQ (OutsideText::replaced ("it's 'a'", "'", "''"), "it''s ''a''");
    // What has been put in is not searched again: two pairs become two marks, which do not then
    // merge into one.
    EXPECT_EQ (OutsideText::replaced ("''''", "''", "'"), "''");
    // The match furthest left wins, so the first two letters are replaced and the third stays.
    EXPECT_EQ (OutsideText::replaced ("aaa", "aa", "b"), "ba");
    EXPECT_EQ (OutsideText::replaced ("plain", "'", "''"), "plain");
    // An empty piece would match everywhere; the text comes back unchanged.
    EXPECT_EQ (OutsideText::replaced ("plain", "", "x"), "plain");
    EXPECT_EQ (OutsideText::replaced (utf8 ("\xc3\xa9_\xc3\xa9"), "_", "\\_"), utf8 ("\xc3\xa9\\_\xc3\xa9"));
}

TEST (OutsideText, SQLitesLeadingWordsDoNotCountAgainstTheCut)
{
    const auto letters = [] (int n) { return std::string (static_cast<size_t> (n), 'a'); };
    struct Case
    {
        std::string words, rest, expected;
    };
    // The limit of 32 applies to the rest alone, but the length reported covers both parts: 15
    // characters of words and 33 letters give 48.
    const Case cases[] = {
        {"no such table: ", "presets", "\"no such table: presets\""},
        {"no such table: ", letters (32), "\"no such table: " + letters (32) + "\""},
        {"no such table: ", letters (33), "\"no such table: " + letters (32) + "\"... (48 characters)"},
        // The rest is quoted by the one rule, and the words too: their quote marks are escaped.
        {"say \"", "\xc3\n\xe2\x80\x8b", "\"say \\\"\\xc3\\n\\u200b\""},
        {"", letters (33), "\"" + letters (32) + "\"... (33 characters)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        EXPECT_EQ (OutsideText::describeBytesAfter (c.words, c.rest.data(), c.rest.size()),
                   utf8 (c.expected));
    }
    // A null rest leaves just the words, in quote marks.
    EXPECT_EQ (OutsideText::describeBytesAfter ("x: ", nullptr, 4), "\"x: \"");
}

TEST (OutsideText, AnExceptionsTextIsOneLineOfUtf8WhateverItsBytes)
{
    const std::string kept (static_cast<size_t> (OutsideText::longestExceptionText), 'a');
    // The limit counts characters of the source, so 5000 bad bytes are cut after
    // longestExceptionText of them, each shown as four characters. A cut ends in "..." with no
    // length, unlike a quote.
    const std::pair<std::string, std::string> cases[] = {
        {"no connection", "no connection"},
        // Its own quote marks and backslashes stand as they are: the text is not in quote marks.
        {"no such table: \"x\\y\"", "no such table: \"x\\y\""},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"caf\xe9", "caf\\xe9"},
        {"\xff\xfe\xc0\x80", "\\xff\\xfe\\xc0\\x80"},
        {"line\nbreak\r\x1b[2J", "line\\nbreak\\r\\x1b[2J"},
        {"Plugin\xe2\x80\x8bState \xe2\x80\xae", "Plugin\\u200bState \\u202e"},
        {kept, kept},
        {kept + "b", kept + "..."},
        {std::string (5000, '\xff'),
         []
         {
             std::string shown;
             for (int i = 0; i < OutsideText::longestExceptionText; ++i)
                 shown += "\\xff";
             return shown + "...";
         }()},
        {"", ""},
    };
    for (const auto& [what, expected] : cases)
    {
        SCOPED_TRACE (expected.substr (0, 64));
        const auto text = OutsideText::exceptionText (std::runtime_error (what));
        EXPECT_EQ (text, utf8 (expected));
        EXPECT_TRUE (text.toStdString().find_first_of ("\r\n") == std::string::npos);
        // Holds even where the exception's own bytes were no UTF-8, since those bytes appear as
        // escapes in plain ASCII.
        EXPECT_TRUE (Utf8::isValid (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    }
    EXPECT_EQ (OutsideText::exceptionText (static_cast<const char*> (nullptr)), juce::String());
}

TEST (OutsideText, Latin1BytesAreEachACharacter)
{
    // The byte e9 is the character U+00E9, which UTF-8 writes as c3 a9. Every byte value has a
    // character, so nothing needs an escape.
    EXPECT_EQ (OutsideText::fromLatin1 ("caf\xe9 \xff", 6), utf8 ("caf\xc3\xa9 \xc3\xbf"));
    EXPECT_EQ (OutsideText::fromLatin1 (nullptr, 3), juce::String());
}

TEST (Utf8, OnlyWellFormedSequencesAreCharacters)
{
    // 0 means that no well-formed sequence starts there. Refused are a lone continuation byte
    // (80), overlong forms (c0 af, e0 80 af), surrogates (ed a0 80), numbers above U+10FFFF (f4 90
    // 80 80) and sequences cut short or broken by another byte (e2 82 x).
    const std::pair<std::string, size_t> cases[] = {
        {"a", 1},
        {std::string (1, '\0'), 1},
        {"\xc3\xa9", 2},
        {"\xe2\x82\xac", 3},
        {"\xf0\x9f\x98\x80", 4},
        {"\xf4\x8f\xbf\xbf", 4},
        {"\x80", 0},
        {"\xc0\xaf", 0},
        {"\xc1\xbf", 0},
        {"\xe0\x80\xaf", 0},
        {"\xed\xa0\x80", 0},
        {"\xf0\x80\x80\xaf", 0},
        {"\xf4\x90\x80\x80", 0},
        {"\xf5\x80\x80\x80", 0},
        {"\xc3", 0},
        {"\xe2\x82", 0},
        {"\xe2\x82x", 0},
    };
    for (const auto& [bytes, length] : cases)
    {
        SCOPED_TRACE (
            juce::String::toHexString (bytes.data(), static_cast<int> (bytes.size())).toStdString());
        EXPECT_EQ (Utf8::sequenceLength (bytes.data(), bytes.size()), length);
        // Each case holds a single sequence, so the whole text is valid exactly when that sequence
        // spans all of it.
        EXPECT_EQ (Utf8::isValid (bytes.data(), bytes.size()), length == bytes.size());
        // Eight plain bytes in front must not change the verdict, even if they are checked as one
        // block.
        EXPECT_EQ (Utf8::isValid (("12345678" + bytes).data(), bytes.size() + 8), length == bytes.size());
    }
}

TEST (Utf8, EveryCharacterIsWrittenAndReadBack)
{
    for (uint32_t c = 0; c <= 0x10ffff; ++c)
    {
        // Surrogates have no UTF-8 form, so there is nothing to write or read back for them.
        if (c >= 0xd800 && c <= 0xdfff)
            continue;
        std::string bytes;
        Utf8::append (bytes, c);
        const auto length = Utf8::sequenceLength (bytes.data(), bytes.size());
        // An assertion that ends the test: one mistake could otherwise be reported for over a
        // million characters.
        ASSERT_EQ (length, bytes.size()) << c;
        ASSERT_EQ (Utf8::decode (reinterpret_cast<const uint8_t*> (bytes.data()), length), c);
    }
}

TEST (Utf8, ATextIsCutBeforeACharacterAndItsCharactersCounted)
{
    const std::string text = "ab\xc3\xa9\xe2\x82\xac";
    EXPECT_EQ (Utf8::characters (text), 4u);
    // The characters start at bytes 0, 1, 2 and 4, and the text ends at 7. A limit of 3 falls
    // inside the third character and moves back to 2, while 5 and 6 move back to 4. A limit of 8,
    // past the end, gives 7.
    const size_t cuts[] = {0, 1, 2, 2, 4, 4, 4, 7, 7};
    for (size_t most = 0; most < std::size (cuts); ++most)
        EXPECT_EQ (Utf8::cutBefore (text.data(), text.size(), most), cuts[most]) << most;
}
} // namespace wr
