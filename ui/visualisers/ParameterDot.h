#pragma once

#include "state/schema/base/WarpelId.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr
{
class Placement;
class StateModel;
class SvgBox;

/** Puts a hidden host-parameter dot on `control` at `placement` when the control is bound to a host
   parameter, or `state` (may be null) is; the UI context shows the dots while control, option and command are
   held. In the colour of `module`'s `band`. Returns the dot, or null when nothing is bound. */
SvgBox* addParameterDot (const UicCarrier& carrier, juce::Component* control, const StateModel* state,
                         const Placement& placement, int module, int band);
} // namespace wr
