#pragma once

#include "plugin/registry/WarpelConfig.h"

namespace wr
{
/** The Reverb module's configuration, built on the first call (from any thread) and kept until exit. */
const WarpelConfig& getReverbWarpelConfig();
} // namespace wr
