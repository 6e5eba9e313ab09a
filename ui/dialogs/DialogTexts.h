#pragma once

#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/ReportText.h"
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

/** A text control of a dialog: the marked-up `text`, bounded, as its "FRONT" part, wrapped at `maxWidth`,
   added to `parent` at its own position with its own size; clicked links go to `linkHandler`. The parent owns
   it. */
RegionClickControl* createDialogText (const UicCarrier& carrier, juce::Component& parent,
                                      const juce::String& text, const DialogTextStyles& styles, int maxWidth,
                                      const AbstractDialog::LinkHandler& linkHandler);

/** How much taller than its first line a text control is (0 for a text without a line). */
int extraTextHeight (CompositeControl& control);
} // namespace wr
