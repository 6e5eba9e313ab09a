// Feeds arbitrary bytes, as a JUCE text holds them (whatever they are, up to a zero), to the functions that
// read a dialog's texts: the report's split into title and paragraphs, the markup's parser and its cut, and
// the bounds of what a dialog shows. Each must read and write only within the text, and keep its promise
// whatever the bytes are:
//   - every text they hand on is well-formed UTF-8, and nothing but the bytes' own (a byte that is no UTF-8
//     becomes U+FFFD);
//   - the title and paragraphs of a report are its lines as the split rules make them;
//   - a cut shows at most its limit, and the whole count is the parser's;
//   - a bounded text shows at most the dialog's limit (the note of the cut included).

#include "runtime/text/Utf8.h"
#include "runtime/text/WrittenText.h"
#include "ui/dialogs/ReportText.h"
#include "ui/toolkit/elements/TextMarkup.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace wr;

namespace
{
void require (bool holds)
{
    if (!holds)
        std::abort();
}

std::string_view bytesOf (const juce::String& text)
{
    const char* bytes = text.toRawUTF8();
    return {bytes, std::strlen (bytes)};
}

void requireWellFormed (const juce::String& text)
{
    const auto bytes = bytesOf (text);
    require (Utf8::isValid (bytes.data(), bytes.size()));
}

/** The characters the markup shows, as the parser's segments count them. */
int shownCharacters (const juce::String& markup)
{
    int shown = 0;
    for (const auto& segment : parseTextMarkup (markup))
    {
        requireWellFormed (segment.text);
        requireWellFormed (segment.tag);
        for (const auto& argument : segment.arguments)
            requireWellFormed (argument);
        require (segment.start == shown && segment.end > segment.start);
        require (segment.text.length() == segment.end - segment.start);
        shown = segment.end;
    }
    return shown;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A JUCE text ends at its first zero, and keeps every other byte as it was given.
    const std::string_view input (reinterpret_cast<const char*> (data), size);
    const auto upToZero = input.substr (0, input.find ('\0'));
    const auto text = writtenText (upToZero.size(), [upToZero] (char* out)
                                   { std::memcpy (out, upToZero.data(), upToZero.size()); });

    const auto report = splitMessageReport (text);
    requireWellFormed (report.title);
    require (report.title.indexOfChar ('\n') < 0);
    const auto lineEnd = upToZero.find ('\n');
    require (report.paragraphs.isEmpty() ==
             (lineEnd == std::string_view::npos || lineEnd + 1 == upToZero.size()));
    for (const auto& paragraph : report.paragraphs)
    {
        requireWellFormed (paragraph);
        require (!paragraph.contains ("\n\n"));
    }

    const int total = shownCharacters (text);
    for (const int limit : {0, 1, 7, 64})
    {
        const auto cut = cutTextMarkup (text, limit);
        requireWellFormed (cut.shown);
        require (cut.total == total && cut.isCut == (total > limit));
        const int shown = shownCharacters (cut.shown);
        require (cut.isCut ? shown <= limit : shown == total);
    }

    int characters = 0;
    for (size_t at = 0; at < upToZero.size(); ++characters)
    {
        const auto length = Utf8::sequenceLength (upToZero.data() + at, upToZero.size() - at);
        at += length == 0 ? 1 : length;
    }
    for (const int limit : {100, 1000})
    {
        int shown = 0;
        for (const auto& paragraph : boundedDialogParagraphs (report.paragraphs, limit, 3))
        {
            requireWellFormed (paragraph);
            shown += shownCharacters (paragraph);
        }
        require (shown <= limit);
        const auto plain = boundedPlainText (text, limit);
        requireWellFormed (plain);
        require (plain.length() == characters || (characters > limit && plain.length() <= limit));
    }
    return 0;
}
