#pragma once

#include "plugin/framework/BandPorts.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/DelayWarpelState.h"

namespace wr
{
/** The names of a Delay band's own value ports, by which its processor reads them:
    the feedback path's low-pass and high-pass cutoffs. */
enum class DelayPort
{
    feedbackLp,
    feedbackHp
};

/** Which band value feeds each of those ports; the port set fills them from this list alone. */
inline constexpr OwnPortList<DelayWarpelBandState, DelayPort, 2> delayPorts{
    {{{DelayPort::feedbackLp, &DelayWarpelBandState::feedbackLp},
      {DelayPort::feedbackHp, &DelayWarpelBandState::feedbackHp}}}};

/** The Delay module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeDelayModule();
} // namespace wr
