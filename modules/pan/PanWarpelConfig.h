#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Pan module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::ModuleDescription describePanModule();
} // namespace wr
