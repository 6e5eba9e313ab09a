#pragma once

#include "state/schema/lfo/LfoEnums.h"

#include <juce_core/juce_core.h>

namespace wr
{
/** The label of a position `x` (0 .. 1) across an LFO length of whole notes (bars), for the time axis of the
    wave grid (`divisions` labels, 0 decimals) and for position tips (2 decimals): whole bars where every
   label falls on one ("1 Bar", "2 Bars"), otherwise a count of note values ("3/16"); the end of the length is
   named by the length itself ("4/4", "8/4", "4 Bars", "3/8"). Numbers have exactly `decimals` places. No
   label (empty) for fewer than one division. */
juce::String formatGridPositionLabel (LfoLengthFraction length, int divisions, unsigned decimals, double x);
} // namespace wr
