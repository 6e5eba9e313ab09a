#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Oscilloscope module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeOscilloscopeModule();
} // namespace wr
