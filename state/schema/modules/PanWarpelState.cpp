/*
 * Sets up the Pan band and module states and describes the band's pan and Haas fields. Both
 * classes pass WarpelId::Pan to their base, and both descriptors are built on first use and then
 * shared.
 */
#include "state/schema/modules/PanWarpelState.h"

namespace wr
{
PanWarpelBandState::PanWarpelBandState() : WarpelBandState (WarpelId::Pan) {}

PanWarpelBandState::~PanWarpelBandState() = default;

const TypeDescriptor& PanWarpelBandState::getStaticTypeDescriptor()
{
    using B = PanWarpelBandState;
    static const auto descriptor = buildBandDescriptor<B> ("PanBandState",
                                                           [] (auto& builder)
                                                           {
                                                               // Member names are separate strings, so renaming a
                                                               // C++ field leaves the described name as it was. A
                                                               // new field of this class needs its own call here to
                                                               // be described.
                                                               builder.member ("pan", &B::pan)
                                                                   .member ("panMode", &B::panMode)
                                                                   .member ("haasTime", &B::haasTime)
                                                                   .member ("haasMix", &B::haasMix);
                                                           });
    return *descriptor;
}

PanWarpelState::PanWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Pan)
{
}

PanWarpelState::~PanWarpelState() = default;

const TypeDescriptor& PanWarpelState::getStaticTypeDescriptor()
{
    // No members are added: the pan settings are held per band.
    static const auto descriptor = buildModuleDescriptor ("PanState", [] (auto&) {});
    return *descriptor;
}
} // namespace wr
