#pragma once

#include "plugin/registry/WarpelConfig.h"

namespace wr
{
/** The Volume module's configuration, built on the first call (from any thread) and kept until exit. */
const WarpelConfig& getVolumeWarpelConfig();

/** The Volume module's factory waves (the Shift module offers them too): every group starts with the flat
    bottom and top waves under the given names. */
std::vector<WarpelFactoryWave> makeVolumeFactoryWaves (const juce::String& bottomName,
                                                       const juce::String& topName);
} // namespace wr
