#pragma once

#include "ui/dialogs/Dialog.h"
#include "ui/toolkit/style/StylesCache.h"

namespace wr
{
class RegionClickControl;

/** The styles of one family of dialog texts: the text itself and its "e" and "link" markup. */
struct DialogTextStyles
{
    StyleWrapper text;
    StyleWrapper emphasis;
    StyleWrapper link;
};

/** The message family and the detail family of the product's style sheet. */
DialogTextStyles dialogMessageTextStyles();
DialogTextStyles dialogDetailTextStyles();

/** The most characters the texts of one dialog show together, and the most paragraphs: a dialog lays out what
    it shows, and a report or a service's answer can be of any length. */
inline constexpr int maxShownCharacters = 10000;
inline constexpr int maxShownParagraphs = 200;
/** The most characters of a dialog's title (one line). */
inline constexpr int maxTitleCharacters = 200;

/** Marked-up paragraphs as a dialog shows them: as they are while they show at most `limit` characters and
    `maxParagraphs` paragraphs in all; else as many as fit, the last one cut, followed by a line that says how
    many characters they show in all (the line within the limit, so that bounding them again changes nothing).
    In time linear in the paragraphs' length. */
juce::StringArray boundedDialogParagraphs (const juce::StringArray& paragraphs,
                                           int limit = maxShownCharacters,
                                           int maxParagraphs = maxShownParagraphs);
/** One marked-up text as a dialog shows it: a paragraph alone, bounded as above. */
juce::String boundedDialogText (const juce::String& text, int limit = maxShownCharacters);
/** A plain text (a title) cut to `limit` characters in the same way. */
juce::String boundedPlainText (const juce::String& text, int limit);

/** A text control of a dialog: the marked-up `text`, bounded, as its "FRONT" part, wrapped at `maxWidth`,
   added to `parent` at its own position with its own size; clicked links go to `linkHandler`. The parent owns
   it. */
RegionClickControl* createDialogText (const UicCarrier& carrier, juce::Component& parent,
                                      const juce::String& text, const DialogTextStyles& styles, int maxWidth,
                                      const AbstractDialog::LinkHandler& linkHandler);

/** How much taller than its first line a text control is (0 for a text without a line). */
int extraTextHeight (CompositeControl& control);
} // namespace wr
