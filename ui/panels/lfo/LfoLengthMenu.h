#pragma once

#include "ui/toolkit/core/UicCarrier.h"
#include "ui/toolkit/style/StylesCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr
{
/** The LFO panel's length menu in four columns: "TRIPLET", "STRAIGHT", "DOTTED" (the triplet and dotted
   columns start three empty rows down, so that equal lengths line up) and "FREE" with "Hertz / ms" and
   "Pitch". Item ids are the selector's indices plus one: a length's id is the length plus one, the free modes
   24 and 25. */
juce::PopupMenu createLfoLengthMenu (const UicCarrier& carrier, const StyleWrapper& style = {});
} // namespace wr
