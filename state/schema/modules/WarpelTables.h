#pragma once

#include "state/model/EnumLimit.h"
#include "state/schema/base/WarpelId.h"

#include <array>
#include <cstdint>

// The facts of the modules that the documents themselves depend on, in one place: the parts of the program
// below the module registry read them here.

namespace wr
{
// How the oscilloscope trace behind a module's wave is drawn; Auto lets each module's panel choose.
enum class OscilloscopeViewMode : int32_t
{
    Stereo = 0,
    Combined,
    Magnitude,
    Auto
};

constexpr int kNumWaveOscilloscopeViewModes = 4;

template <> struct EnumLimit<OscilloscopeViewMode>
{
    static constexpr int value = kNumWaveOscilloscopeViewModes;
};

namespace WarpelTables
{
    /** The modules that can be in the rack in this build, in the order in which the visible modules that no
        rack slot names are placed (Delay and Shift are switched off in this build). */
    inline constexpr std::array<WarpelId, 12> defaultRackOrder{
        WarpelId::Time,   WarpelId::Drive, WarpelId::Noise,    WarpelId::Filter,
        WarpelId::Liquid, WarpelId::Crush, WarpelId::Volume,   WarpelId::Pan,
        WarpelId::Reverb, WarpelId::Width, WarpelId::Dynamics, WarpelId::Oscilloscope};

    /** The trace a module's wave panel shows while the document's view mode is Auto, in id order: a module
        that moves the signal in time or level shows both channels in one, Pan shows them apart. */
    inline constexpr std::array<OscilloscopeViewMode, kNumWarpelIds> autoTraceViews{
        OscilloscopeViewMode::Combined,  // Time
        OscilloscopeViewMode::Magnitude, // Crush
        OscilloscopeViewMode::Magnitude, // Filter
        OscilloscopeViewMode::Stereo,    // Pan
        OscilloscopeViewMode::Magnitude, // Reverb
        OscilloscopeViewMode::Combined,  // Volume
        OscilloscopeViewMode::Magnitude, // Delay
        OscilloscopeViewMode::Magnitude, // Width
        OscilloscopeViewMode::Magnitude, // Noise
        OscilloscopeViewMode::Magnitude, // Drive
        OscilloscopeViewMode::Magnitude, // Dynamics
        OscilloscopeViewMode::Magnitude, // Liquid
        OscilloscopeViewMode::Magnitude, // Oscilloscope
        OscilloscopeViewMode::Magnitude  // Shift
    };

    /** A group of a legacy program's built-in waves and the section of today's modules whose factory waves it
        stands for. */
    struct LegacyWaveGroup
    {
        int group;
        SectionId section;
    };

    /** The groups that old programs could select built-in waves from (legacy groups 2 and 3 shared one
        list); every other group has no wave. */
    inline constexpr LegacyWaveGroup legacyWaveGroups[] = {
        {0, {WarpelId::Time, 0}}, {2, {WarpelId::Filter, 0}}, {3, {WarpelId::Filter, 0}},
        {4, {WarpelId::Pan, 0}},  {7, {WarpelId::Volume, 0}}, {10, {WarpelId::Width, 0}}};
} // namespace WarpelTables
} // namespace wr
