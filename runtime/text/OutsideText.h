#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

namespace wr
{
/** Any text from outside (what a document, a host, a library file, a settings file or SQLite gave) as a
    report, a dialog or a line on the terminal quotes it. A report is read as lines, and a text so quoted
   makes none of its own, whatever it holds: no line break, no control character, nothing that turns or hides
   the text around it, no byte that is no UTF-8. Each function costs in proportion to what it reads and
   writes; a quote that is cut reads the rest of its text only to count its characters. */
namespace OutsideText
{
    /** The most characters of a text a quote shows: enough to tell one text from another, and few enough
        that the quote, which has no space to break it at, fits a line of the report dialog. */
    constexpr int longestQuote = 32;

    /** The most characters of a path that `quotePath` shows whole: more than any setting's path has. */
    constexpr int longestPath = 4 * longestQuote;

    /** The most characters of an exception's text that `exceptionText` keeps: a message, not a document. */
    constexpr int longestExceptionText = 1000;

    /** Whether a quote shows the character by its number ("\u0085") rather than as it is: every character
        that shows nothing, breaks a line, turns the text or is no character, by Unicode's own data (the
        table is generated from it when the system is built): the code points of the general categories Cc
        (controls, among them the C1 line break U+0085 and a terminal's escape U+009B), Cf (the marks and
        controls of direction, U+200B to U+200D, U+FEFF, the tags), Zl and Zp (U+2028, U+2029), Co (private
        use), Cs (surrogates) and Cn (unassigned, among them the noncharacters U+FFFE, U+FFFF and U+FDD0 to
        U+FDEF), and every Default_Ignorable_Code_Point (U+00AD, U+034F, U+3164, ...). So is any number past
        U+10FFFF. */
    bool isShownByNumber (uint32_t character) noexcept;

    /** Whether a quote of a name (an element's or an attribute's, an id) shows the character by its number:
       as `isShownByNumber` says, and each space separator but U+0020 (U+00A0, U+2000 to U+200A, ...), which
        looks like a space and is none. A text may hold such a space as a space; a name that seems to hold a
        space is told apart from one that holds another character there. */
    bool isShownByNumberInName (uint32_t character) noexcept;

    /** Bytes (UTF-8, or meant to be) quoted: in quote marks, their quote marks and backslashes escaped ("\"",
        "\\"), a line break, carriage return or tab as "\n", "\r", "\t", any other control character below
        U+0020 and U+007F as "\x01" (a zero byte as "\x00"), a character `isShownByNumber` names as "\u0085"
        (one past U+FFFF as "\U000e0001"), each byte that is no UTF-8 as "\xc3" and counted as one character.
       One longer than `longestQuote` characters is cut there, the cut marked by "..." after the closing quote
       and the whole length
        ("1234"... (5000 characters)). */
    juce::String describeBytes (const char* bytes, size_t size);

    /** Bytes quoted as `describeBytes` quotes them after leading words (such as a library's "no such table:
        ") that are shown whole and do not count against the cut: the bytes' first `longestQuote` characters
        follow them. The whole length given at a cut counts the words' characters too. */
    juce::String describeBytesAfter (std::string_view words, const char* bytes, size_t size);

    /** A text quoted by its bytes, as `describeBytes` quotes them: a text need not be UTF-8 (the library's
        text handling copies what it was given as it stands). */
    juce::String quote (const juce::String& text);

    /** A name's bytes (an element's type, an attribute's name, an id) quoted as `describeBytes` quotes a
        text's, each character `isShownByNumberInName` names by its number. */
    juce::String describeNameBytes (const char* bytes, size_t size);
    juce::String quoteName (const juce::String& name);

    /** A whole text quoted as `quote` quotes a short one, never cut: for a text the reader must find in full,
        such as a file's path. */
    juce::String quoted (const juce::String& text);

    /** An id as a step of a path (see `quotePath`): each "/" and backslash it holds escaped by a backslash,
        so that the step reads as one. */
    juce::String pathStep (const juce::String& id);

    /** A path of ids and list indices a document stored (steps made by `pathStep`, joined by "/") as a
        warning names a setting: whole, in quote marks, where it is made of letters, digits and "_" between
       the
        "/" and is no longer than `longestPath` (as every setting's is); any other quoted as `quoteName`
       quotes a name, a step's own "/" by its number ("\u002f"). `length` is the path's characters as the
       document holds them (an escape counting as the one it stands for), of which `start` may hold only the
       first (at least `longestPath` + 1 of them). */
    juce::String quotePath (const juce::String& start, int length);
    /** A whole path quoted so. */
    juce::String quotePath (const juce::String& path);

    /** The text with each `from` (not empty) replaced by `to`, left to right, in one pass: JUCE's `replace`
        copies the whole text again at each. */
    juce::String replaced (const juce::String& text, std::string_view from, std::string_view to);

    /** An exception's text (its `what()`, of any bytes up to its first zero) as a report may hold it: each
        character shown as a quote shows it (a line break as "\n", a byte that is no UTF-8 as "\xe9", a
        character `isShownByNumber` names by its number), its own quote marks and backslashes as they are, and
        cut after `longestExceptionText` characters, the cut marked by "...". Whatever the exception holds,
        the text is well-formed UTF-8 of one line, and no more of it is read than the cut takes. */
    juce::String exceptionText (const std::exception& exception);
    juce::String exceptionText (const char* what);

    /** The text of bytes in which each byte is a character (ISO 8859-1), as some libraries' messages are. */
    juce::String fromLatin1 (const char* bytes, size_t size);
} // namespace OutsideText
} // namespace wr
