#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Dynamics module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeDynamicsModule();
} // namespace wr
