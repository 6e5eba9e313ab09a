#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Width module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeWidthModule();
} // namespace wr
