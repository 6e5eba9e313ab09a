#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Shift module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::ModuleDescription describeShiftModule();
} // namespace wr
