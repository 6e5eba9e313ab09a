#pragma once

#include "plugin/registry/WarpelConfigBuilding.h"

namespace wr
{
/** The Volume module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::ModuleDescription describeVolumeModule();

/** The Volume module's factory waves (the Shift module offers them too): every group starts with the flat
    bottom and top waves under the given names. */
std::vector<WarpelFactoryWave> makeVolumeFactoryWaves (const juce::String& bottomName,
                                                       const juce::String& topName);
} // namespace wr
