#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Liquid module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::ModuleDescription describeLiquidModule();
} // namespace wr
