#pragma once

#include "ui/toolkit/svg/SvgSourceCache.h"

namespace wr
{
/** The per-state sources of the embedded SVG picture `name`, every state the same; sources without a picture
    (an empty icon of size 0 × 0) when no embedded resource has that name. */
SvgStates embeddedIconStates (const char* name);

/** The same for a picture the caller already holds (null: no picture). */
SvgStates iconStatesOf (const BinaryObject* resource);
} // namespace wr
