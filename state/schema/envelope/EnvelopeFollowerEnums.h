#pragma once

#include <cstdint>
#include "state/schema/StoredEnumeration.h"

namespace wr
{
// How an envelope follower's signal acts on its section's modulation. Follow/duck sections show 0 as
// "Duck" and 1 as "Follow"; other sections show "Add" and "Multiply".
enum class EnvelopeFollowerWarpelRackMode : int32_t
{
    Add = 0,
    Multiply
};

constexpr int kNumEnvelopeFollowerModes = 2;

// Index of one of the section's three depth factors (2, 4, 8; Noise "pitch": 1, 2, 4).
enum class EnvelopeFollowerWarpelRackDepth : int32_t
{
    Depth0 = 0,
    Depth1,
    Depth2
};

constexpr int kNumEnvelopeFollowerDepths = 3;

WR_STORED_ENUMERATION (EnvelopeFollowerWarpelRackMode, kNumEnvelopeFollowerModes)
WR_STORED_ENUMERATION (EnvelopeFollowerWarpelRackDepth, kNumEnvelopeFollowerDepths)
} // namespace wr
