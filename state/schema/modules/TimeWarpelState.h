#pragma once

#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/base/WarpelState.h"
#include "state/schema/modules/ModuleStateEnums.h"
#include "state/sync/TransferState.h"

namespace wr
{
class RingBuffer;

/** One band of the Time module: the "time" section, the range of the time offset, the step mode and the
    band's ring buffer, which the product context hands over while the module is in the rack and which is
    never stored. */
class TimeWarpelBandState : public WarpelBandState<TimeWarpelBandState, TimeWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 1;

    TimeWarpelBandState();
    ~TimeWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    WarpelSectionState time{this, (int)TimeWarpelSectionIndex::Time};
    EnumState<Defs::TimeMaxOffset> delayTimeMax{Defs::TimeMaxOffset::AsLfoLength};
    EnumState<Defs::TimeStepMode> stepMode{Defs::TimeStepMode::Smooth};
    TransferState<RingBuffer> ringBufferContainer;
};

/** The Time module's state (module id 0, root key "time"). */
class TimeWarpelState : public WarpelState<TimeWarpelState, TimeWarpelBandState>
{
public:
    explicit TimeWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~TimeWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();
};
} // namespace wr
