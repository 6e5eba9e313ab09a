#include "state/schema/modules/OscilloscopeWarpelState.h"

namespace wr
{
OscilloscopeWarpelBandState::OscilloscopeWarpelBandState() : WarpelBandState (WarpelId::Oscilloscope) {}

OscilloscopeWarpelBandState::~OscilloscopeWarpelBandState() = default;

const TypeDescriptor& OscilloscopeWarpelBandState::getStaticTypeDescriptor()
{
    using B = OscilloscopeWarpelBandState;
    static const auto descriptor = buildBandDescriptor<B> (
        "OscilloscopeBandState", [] (auto& builder) { builder.member ("oscilloscope", &B::oscilloscope); });
    return *descriptor;
}

OscilloscopeWarpelState::OscilloscopeWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Oscilloscope)
{
}

OscilloscopeWarpelState::~OscilloscopeWarpelState() = default;

const TypeDescriptor& OscilloscopeWarpelState::getStaticTypeDescriptor()
{
    using S = OscilloscopeWarpelState;
    static const auto descriptor =
        buildModuleDescriptor ("OscilloscopeState",
                               [] (auto& builder)
                               {
                                   builder.member ("viewMode", &S::viewMode)
                                       .member ("showSidechain", &S::showSidechain)
                                       .member ("gain", &S::gain)
                                       .member ("frozen", &S::frozen, {&TransientFlag::instance()});
                               });
    return *descriptor;
}
} // namespace wr
