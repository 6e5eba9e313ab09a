#pragma once

#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/base/WarpelState.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
/** One band of the Oscilloscope module: its single plain section. */
class OscilloscopeWarpelBandState
    : public WarpelBandState<OscilloscopeWarpelBandState, OscilloscopeWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 1;

    OscilloscopeWarpelBandState();
    ~OscilloscopeWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    WarpelSectionState oscilloscope{this, (int)OscilloscopeWarpelSectionIndex::Oscilloscope};
};

/** The Oscilloscope module's state (module id 12, root key "oscilloscope"): which channels are drawn, the
    sidechain trace, the display gain (value * 48 - 12 dB, 0.25 is 0 dB) and the freeze switch, which is
    never stored. */
class OscilloscopeWarpelState : public WarpelState<OscilloscopeWarpelState, OscilloscopeWarpelBandState>
{
public:
    explicit OscilloscopeWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~OscilloscopeWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    /** The display level in dB of a gain value. */
    static float gainToDecibels (float gain) noexcept { return gain * 48.0f - 12.0f; }

    EnumState<OscilloscopeWarpelViewMode> viewMode{OscilloscopeWarpelViewMode::Split};
    BoolState showSidechain{true};
    FloatState gain{0.25f};
    BoolState frozen{false};
};
} // namespace wr
