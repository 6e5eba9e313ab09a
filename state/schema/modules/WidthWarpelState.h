#pragma once

#include "state/schema/base/WarpelState.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"
#include "state/schema/modules/ModuleStateEnums.h"

namespace wr
{
/** One band of the Width module: the "width" section and the output gain (0.5 is unity). */
class WidthWarpelBandState : public WarpelBandState<WidthWarpelBandState, WidthWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 1;

    WidthWarpelBandState();
    ~WidthWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    WarpelSectionEnvState width{this, (int)WidthWarpelSectionIndex::Width};
    FloatState gain{0.5f};
};

/** The Width module's state (module id 7, root key "width"). */
class WidthWarpelState : public WarpelState<WidthWarpelState, WidthWarpelBandState>
{
public:
    explicit WidthWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~WidthWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();
};
} // namespace wr
