/*
 * Ties the Time band and module states to WarpelId::Time and describes the band's fields under
 * fixed string keys.
 */
#include "state/schema/modules/TimeWarpelState.h"

namespace wr
{
TimeWarpelBandState::TimeWarpelBandState() : WarpelBandState (WarpelId::Time) {}

TimeWarpelBandState::~TimeWarpelBandState() = default;

const TypeDescriptor& TimeWarpelBandState::getStaticTypeDescriptor()
{
    using B = TimeWarpelBandState;
    // Built on the first call and reused by later ones, so callers may hold the returned
    // reference.
    static const auto descriptor = buildBandDescriptor<B> (
        "TimeBandState",
        [] (auto& builder)
        {
            // Key and member pointer are separate: renaming a field leaves its key unchanged,
            // while editing the string changes the described name.
            builder.member ("time", &B::time)
                .member ("delayTimeMax", &B::delayTimeMax)
                .member ("stepMode", &B::stepMode)
                .member ("ringBufferContainer", &B::ringBufferContainer, {&TransientFlag::instance()});
        });
    return *descriptor;
}

TimeWarpelState::TimeWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Time)
{
}

TimeWarpelState::~TimeWarpelState() = default;

const TypeDescriptor& TimeWarpelState::getStaticTypeDescriptor()
{
    static const auto descriptor = buildModuleDescriptor ("TimeState", [] (auto&) {});
    return *descriptor;
}
} // namespace wr
