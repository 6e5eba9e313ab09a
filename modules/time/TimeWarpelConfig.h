#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Time module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeTimeModule();
} // namespace wr
