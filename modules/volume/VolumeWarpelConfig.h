#pragma once

#include "plugin/framework/BandPorts.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/VolumeWarpelState.h"

namespace wr
{
/** The names of a Volume band's own value ports, by which its processor reads them: the gain. */
enum class VolumePort
{
    gain
};

/** Which band value feeds each of those ports; the port set fills them from this list alone. */
inline constexpr OwnPortList<VolumeWarpelBandState, VolumePort, 1> volumePorts{
    {{{VolumePort::gain, &VolumeWarpelBandState::gain}}}};

/** The caption of a band's gain slider on the panel, by which a load's report names it too. */
inline constexpr const char* volumeGainCaption = "Trim";

/** The Volume module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeVolumeModule();

/** The Volume module's factory waves (the Shift module offers them too): every group starts with the flat
    bottom and top waves under the given names. */
std::vector<WarpelFactoryWave> makeVolumeFactoryWaves (const juce::String& bottomName,
                                                       const juce::String& topName);
} // namespace wr
