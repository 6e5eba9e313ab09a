#include "ui/dialogs/ReportText.h"

#include "texts/Texts.h"
#include "ui/toolkit/elements/TextBytes.h"
#include "ui/toolkit/elements/TextMarkup.h"

#include <string>
#include <string_view>
#include <vector>

namespace wr
{
namespace
{
    /** "11,534,911". */
    juce::String groupedDigits (juce::int64 number)
    {
        const auto digits = std::to_string (number);
        std::string grouped;
        for (size_t i = 0; i < digits.size(); ++i)
        {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += ',';
            grouped += digits[i];
        }
        return juce::String (grouped);
    }

    /** The line that ends a cut text: plain, as the catalogue words it (loaded here if no editor has yet:
        a dialog can be the first to need it). */
    juce::String cutNote (juce::int64 total)
    {
        TextCatalogue::initialiseFromPreferences(); // loads once; a no-op afterwards
        return Texts::get().dialogTextCut.format ({{"count", groupedDigits (total)}});
    }

    /** The characters of the bytes, each byte that is no UTF-8 one of them. */
    juce::int64 charactersOf (std::string_view bytes)
    {
        juce::int64 count = 0;
        for (size_t at = 0; at < bytes.size(); at += TextBytes::stepAt (bytes, at))
            ++count;
        return count;
    }

    /** The bytes of the first `count` characters, counted as `charactersOf` counts them. */
    std::string_view firstCharacters (std::string_view bytes, juce::int64 count)
    {
        size_t at = 0;
        for (juce::int64 k = 0; k < count && at < bytes.size(); ++k)
            at += TextBytes::stepAt (bytes, at);
        return bytes.substr (0, at);
    }
} // namespace

MessageReport splitMessageReport (const juce::String& text)
{
    MessageReport report;
    // Walked by its bytes, made well-formed first: a line break is one byte whatever the bytes around it, and
    // every part handed on is text that JUCE's own walk reads safely.
    const auto whole = TextBytes::wellFormed (text);
    const auto bytes = TextBytes::of (whole);
    const auto lineEnd = bytes.find ('\n');
    // A report is markup throughout, so that whoever quotes outside text in it escapes it once, whichever
    // line it lands on; the title cannot show styles or links, only the text they show.
    std::string title;
    for (const auto& segment : parseTextMarkup (TextBytes::wellFormedText (bytes.substr (0, lineEnd))))
        title.append (TextBytes::of (segment.text));
    report.title = TextBytes::wellFormedText (title);
    if (lineEnd == std::string_view::npos || lineEnd + 1 == bytes.size())
        return report;
    // Split at each blank line as it stands: an apostrophe or a quotation mark in a report is its text, not
    // the start of a quote within which a blank line would not split.
    const auto rest = bytes.substr (lineEnd + 1);
    size_t start = 0;
    for (auto blank = rest.find ("\n\n"); blank != std::string_view::npos; blank = rest.find ("\n\n", start))
    {
        report.paragraphs.add (TextBytes::wellFormedText (rest.substr (start, blank - start)));
        start = blank + 2;
    }
    report.paragraphs.add (TextBytes::wellFormedText (rest.substr (start)));
    return report;
}

juce::StringArray boundedDialogParagraphs (const juce::StringArray& paragraphs, int limit, int maxParagraphs)
{
    juce::int64 total = 0;
    std::vector<int> lengths;
    lengths.reserve ((size_t)paragraphs.size());
    juce::StringArray wellFormed;
    for (const auto& paragraph : paragraphs)
    {
        const auto cut = cutTextMarkup (paragraph, 0);
        lengths.push_back (cut.total);
        total += lengths.back();
        wellFormed.add (TextBytes::wellFormed (paragraph));
    }
    if (total <= limit && paragraphs.size() <= maxParagraphs)
        return wellFormed;

    // The line that says the length is shown too: the paragraphs give up its room.
    const auto note = cutNote (total);
    auto room = juce::jmax (0, limit - note.length() - 1);
    juce::StringArray shown;
    for (int i = 0; i < wellFormed.size(); ++i)
    {
        const bool last = lengths[(size_t)i] >= room || shown.size() + 1 >= maxParagraphs;
        if (!last)
        {
            shown.add (wellFormed[i]);
            room -= lengths[(size_t)i];
            continue;
        }
        const auto kept = cutTextMarkup (wellFormed[i], room).shown;
        shown.add (kept + (kept.isEmpty() ? "" : "\n") + escapeTextMarkup (note));
        break;
    }
    return shown;
}

juce::String boundedDialogText (const juce::String& text, int limit)
{
    return boundedDialogParagraphs (juce::StringArray (text), limit, 1)[0];
}

juce::String boundedPlainText (const juce::String& text, int limit)
{
    const auto bytes = TextBytes::of (text);
    const auto length = charactersOf (bytes);
    if (length <= limit)
        return TextBytes::wellFormed (text);
    const auto note = cutNote (length);
    return TextBytes::wellFormedText (firstCharacters (bytes, juce::jmax (0, limit - note.length() - 1))) +
           " " + note;
}
} // namespace wr
