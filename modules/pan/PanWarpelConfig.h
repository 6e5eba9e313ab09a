#pragma once

#include "plugin/framework/BandPorts.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/PanWarpelState.h"

namespace wr
{
/** The names of a Pan band's own value ports, by which its processor reads them: the Haas mix. */
enum class PanPort
{
    haasMix
};

/** Which band value feeds each of those ports; the port set fills them from this list alone. */
inline constexpr OwnPortList<PanWarpelBandState, PanPort, 1> panPorts{
    {{{PanPort::haasMix, &PanWarpelBandState::haasMix}}}};

/** The caption of a band's Haas delay time slider on the panel, by which a load's report names it too. */
inline constexpr const char* panHaasTimeCaption = "Haas Range";

/** The Pan module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describePanModule();
} // namespace wr
