#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Noise module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::ModuleDescription describeNoiseModule();
} // namespace wr
