#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** A message report as a dialog shows it: the title is the text the first line shows as markup (without its
    styles and links), the paragraphs are the rest split at blank lines (a single line break stays in its
    paragraph; apostrophes and quotation marks are text like any other), each shown as markup. The text may
    hold any bytes: it is read up to its end, and the title and paragraphs are well-formed UTF-8 (a byte that
    is none becomes U+FFFD).
 */
struct MessageReport
{
    juce::String title;
    juce::StringArray paragraphs;
};
MessageReport splitMessageReport (const juce::String& text);

/** The most characters the texts of one dialog show together, and the most paragraphs: a dialog lays out what
    it shows, and a report or a service's answer can be of any length. */
inline constexpr int maxShownCharacters = 10000;
inline constexpr int maxShownParagraphs = 200;
/** The most characters of a dialog's title. */
inline constexpr int maxTitleCharacters = 200;

/** Marked-up paragraphs as a dialog shows them: as they are while they show at most `limit` characters and
    `maxParagraphs` paragraphs in all; else as many as fit, the last one cut, followed by a line that says how
    many characters they show in all (the line within the limit, so that bounding them again changes nothing).
    In time linear in the paragraphs' length. Each is well-formed UTF-8 (a byte that is none becomes U+FFFD,
    one character). */
juce::StringArray boundedDialogParagraphs (const juce::StringArray& paragraphs,
                                           int limit = maxShownCharacters,
                                           int maxParagraphs = maxShownParagraphs);
/** One marked-up text as a dialog shows it: a paragraph alone, bounded as above. */
juce::String boundedDialogText (const juce::String& text, int limit = maxShownCharacters);
/** A plain text (a title) cut to `limit` characters in the same way, well-formed as above. */
juce::String boundedPlainText (const juce::String& text, int limit);
} // namespace wr
