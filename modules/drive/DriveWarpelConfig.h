#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Drive module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::ModuleDescription describeDriveModule();
} // namespace wr
