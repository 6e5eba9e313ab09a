#pragma once

#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/svg/SvgSourceCache.h"

#include <memory>

namespace wr
{
/** The per-state sources of the embedded SVG picture `name`, every state the same; sources without a picture
    (an empty icon of size 0 × 0) when no embedded resource has that name. */
SvgStates embeddedIconStates (const char* name);

/** The same for a picture the caller already holds (null: no picture). */
SvgStates iconStatesOf (const BinaryObject* resource);

/** The layout of an icon button: every part over the whole button, which is as large as its largest part, or
    `fallback` square while its picture is missing, so that it can still be seen and clicked. */
std::unique_ptr<ControlLayout> makeIconButtonLayout (int fallback);
} // namespace wr
