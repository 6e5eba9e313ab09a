#pragma once

#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr
{
class QvLookAndFeel;

/** Writes the layout items of the program's popup menus: the marked items that the look-and-feel measures
    but does not draw (column tops and bottoms, spacers), column headers and small coloured information
    lines. The markers are those of the look-and-feel of the carrier's UI context. */
class MenuFactory : public UicCarrier
{
public:
    explicit MenuFactory (const UicCarrier& carrier);
    ~MenuFactory() override = default;

    /** The item id of information lines (disabled, never chosen). */
    static constexpr int infoTextItemId = static_cast<int> (0x80000000u);

    /** Height of each information line, and the gap after the last one. */
    static constexpr int infoTextLineHeight = 13;
    static constexpr int infoTextGap = 3;

    void addColumnTopMark (juce::PopupMenu& menu) const;
    void addColumnBottomMark (juce::PopupMenu& menu) const;

    /** An invisible item of `height` pixels (3 when negative). */
    void addSpacer (juce::PopupMenu& menu, int height) const;

    /** A boxed column header. */
    void addSectionHeader (juce::PopupMenu& menu, const juce::String& title) const;

    /** One small disabled line per line of `text` (in `colour` unless it is transparent black), then a gap.
     */
    void addInfoText (juce::PopupMenu& menu, const juce::String& text, const juce::Colour& colour) const;

    const QvLookAndFeel& getLookAndFeel() const;

private:
    void addLayoutItem (juce::PopupMenu& menu, const juce::String& suffix, bool ticked) const;
};
} // namespace wr
