#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Crush module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::ModuleDescription describeCrushModule();
} // namespace wr
