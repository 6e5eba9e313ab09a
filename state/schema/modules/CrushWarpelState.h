#pragma once

#include "state/schema/base/WarpelState.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
/** One band of the Crush module: the "bits" and "decimate" sections and five plain settings. */
class CrushWarpelBandState : public WarpelBandState<CrushWarpelBandState, CrushWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 2;

    CrushWarpelBandState();
    ~CrushWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    WarpelSectionEnvState bits{this, (int)CrushWarpelSectionIndex::Bits};
    WarpelSectionEnvState decimate{this, (int)CrushWarpelSectionIndex::Decimate};
    BoolState dither{false};
    FloatState jitter{0.0f};
    BoolState damp{false};
    FloatState bitsDcOffset{0.0f};
    FloatState treble{0.5f};
};

/** The Crush module's state (module id 1, root key "crush"). */
class CrushWarpelState : public WarpelState<CrushWarpelState, CrushWarpelBandState>
{
public:
    explicit CrushWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~CrushWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();
};
} // namespace wr
