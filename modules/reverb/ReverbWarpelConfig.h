#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Reverb module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::ModuleDescription describeReverbModule();
} // namespace wr
