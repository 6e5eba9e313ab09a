#pragma once

#include "plugin/registry/WarpelConfig.h"

namespace wr
{
/** The Crush module's configuration, built on the first call (from any thread) and kept until exit. */
const WarpelConfig& getCrushWarpelConfig();
} // namespace wr
