#include "state/schema/modules/FilterWarpelState.h"

namespace wr
{
FilterWarpelBandState::FilterWarpelBandState() : WarpelBandState (WarpelId::Filter) {}

FilterWarpelBandState::~FilterWarpelBandState() = default;

const TypeDescriptor& FilterWarpelBandState::getStaticTypeDescriptor()
{
    using B = FilterWarpelBandState;
    static const auto descriptor =
        buildBandDescriptor<B> ("FilterBandState",
                                [] (auto& builder)
                                {
                                    builder.member ("cutoff", &B::cutoff)
                                        .member ("stereoOffset", &B::stereoOffset)
                                        .member ("resonance", &B::resonance)
                                        .member ("safeResonance", &B::safeResonance)
                                        .member ("drive", &B::drive)
                                        .member ("clippingCurve", &B::clippingCurve)
                                        .member ("typeWithoutBypass", &B::typeWithoutBypass);
                                });
    return *descriptor;
}

FilterWarpelState::FilterWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Filter)
{
}

FilterWarpelState::~FilterWarpelState() = default;

const TypeDescriptor& FilterWarpelState::getStaticTypeDescriptor()
{
    static const auto descriptor = buildModuleDescriptor ("FilterState", [] (auto&) {});
    return *descriptor;
}
} // namespace wr
