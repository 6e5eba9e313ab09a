#pragma once

#include "ui/toolkit/svg/SvgSourceCache.h"

namespace wr
{
/** The embedded SVG picture named `fileName`, or null when the build embeds none of that name. */
const BinaryObject* findEmbeddedSvg (const char* fileName);

/** The source of the embedded picture `fileName`; the colour space is the one its file name chooses, also
   while no picture of that name is embedded (the source then draws nothing). */
SvgSource embeddedSvgSource (const char* fileName);
} // namespace wr
