#pragma once

#include "state/schema/base/WarpelId.h"

#include <utility>

namespace wr::test
{
/** Host parameters of the modules at indices that hosts keep in saved projects and automation: no change of a
    module's parameters may move them. Index and name. */
inline constexpr std::pair<int, const char*> moduleParameterCheckPoints[] = {
    {16, "TimeWarpel On"},
    {17, "Time Low Mix"},
    {20, "Time Low Split"},
    {24, "Time Low Length"},
    {25, "Time Low Speed"},
    {44, "Time High Timing Mode"},
    {104, "DriveWarpel On"},
    {120, "Drive Low Env Active"},
    {130, "Drive Low Env Shift"},
    {300, "Noise Volume Low Env Active"},
    {408, "Noise Low Mono"},
    {444, "Filter Cutoff Low Length"},
    {1134, "Crush High Treble"},
    {1556, "Compressor On"},
    {1582, "Compressor Low Env Makeup "},
    {1712, "Noise Pitch Low Length"},
    {1772, "ReverbWarpel On"},
    {1897, "Reverb Out High Env Release"},
};

/** Where each module's block of host parameters starts, at a multiple of 4 (the Noise module's second section
    follows Dynamics directly). */
inline constexpr std::pair<WarpelId, int> moduleParameterBlockStarts[] = {
    {WarpelId::Time, 16},       {WarpelId::Drive, 104},         {WarpelId::Noise, 284},
    {WarpelId::Filter, 436},    {WarpelId::Liquid, 664},        {WarpelId::Crush, 900},
    {WarpelId::Volume, 1148},   {WarpelId::Pan, 1224},          {WarpelId::Width, 1392},
    {WarpelId::Dynamics, 1556}, {WarpelId::Oscilloscope, 1712}, {WarpelId::Reverb, 1772},
};
} // namespace wr::test
