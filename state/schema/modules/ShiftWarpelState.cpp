/*
 * Sets up the Shift band and module states and describes the band's fields. Both constructors pass
 * WarpelId::Shift to their base. Each descriptor is built on the first call, and later calls
 * return the same object.
 */
#include "state/schema/modules/ShiftWarpelState.h"

namespace wr
{
ShiftWarpelBandState::ShiftWarpelBandState() : WarpelBandState (WarpelId::Shift) {}

ShiftWarpelBandState::~ShiftWarpelBandState() = default;

const TypeDescriptor& ShiftWarpelBandState::getStaticTypeDescriptor()
{
    using B = ShiftWarpelBandState;
    // The type name is the full class name here, while the module below uses the shorter
    // "ShiftState"; code comparing names has to match each spelling exactly.
    static const auto descriptor =
        buildBandDescriptor<B> ("ShiftWarpelBandState",
                                [] (auto& builder)
                                {
                                    builder.member ("numStages", &B::numStages)
                                        .member ("antiAlias", &B::antiAlias)
                                        .member ("shiftRange", &B::shiftRange)
                                        .member ("shift", &B::shift)
                                        .member ("spread", &B::spread)
                                        .member ("feedback", &B::feedback)
                                        .member ("delayTime", &B::delayTime)
                                        .member ("delaySpread", &B::delaySpread)
                                        .member ("syncOnTrigger", &B::syncOnTrigger);
                                });
    return *descriptor;
}

// The list pointer goes to the base as it came, with no check for null here.
ShiftWarpelState::ShiftWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Shift)
{
}

ShiftWarpelState::~ShiftWarpelState() = default;

const TypeDescriptor& ShiftWarpelState::getStaticTypeDescriptor()
{
    // The empty callback leaves the module without members of its own; the shifter settings are
    // described on the band.
    static const auto descriptor = buildModuleDescriptor ("ShiftState", [] (auto&) {});
    return *descriptor;
}
} // namespace wr
