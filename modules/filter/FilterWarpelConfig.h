#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Filter module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::ModuleDescription describeFilterModule();
} // namespace wr
