#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Delay module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::ModuleDescription describeDelayModule();
} // namespace wr
