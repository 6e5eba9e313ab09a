/*
 * Sets up the Oscilloscope states and describes their fields. Unlike modules whose settings sit on
 * the band, this one keeps its display settings on the module, and the band adds just its section.
 * Flags in the module descriptor decide how each setting relates to the document.
 */
#include "state/schema/modules/OscilloscopeWarpelState.h"

namespace wr
{
OscilloscopeWarpelBandState::OscilloscopeWarpelBandState() : WarpelBandState (WarpelId::Oscilloscope) {}

OscilloscopeWarpelBandState::~OscilloscopeWarpelBandState() = default;

const TypeDescriptor& OscilloscopeWarpelBandState::getStaticTypeDescriptor()
{
    using B = OscilloscopeWarpelBandState;
    // The lambda captures nothing and is needed only while the descriptor is being built.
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
                                   // What the display draws, and how large, is stored with the
                                   // document but is no edit of it: the audio passes as it came.
                                   const auto* shown = &NoDirtyFlag::instance();
                                   // The flag is given per member, so a display setting added
                                   // without it would not be exempt from counting as an edit. The
                                   // freeze switch takes the transient flag instead, and a new
                                   // state starts unfrozen.
                                   builder.member ("viewMode", &S::viewMode, {shown})
                                       .member ("showSidechain", &S::showSidechain, {shown})
                                       .member ("gain", &S::gain, {shown})
                                       .member ("frozen", &S::frozen, {&TransientFlag::instance()});
                               });
    return *descriptor;
}
} // namespace wr
