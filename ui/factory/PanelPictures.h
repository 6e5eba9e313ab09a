#pragma once

#include "ui/toolkit/elements/SvgElement.h"

namespace wr
{
/** An embedded picture by file name in every control state, or `onFileName` (when given) in the three "on"
    states, for the panels' icon parts. */
SvgStates pictureStates (const char* fileName, const char* onFileName = nullptr);
} // namespace wr
