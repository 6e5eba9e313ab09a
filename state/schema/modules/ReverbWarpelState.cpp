/*
 * Sets up the Reverb band and module states and describes their fields. The band constructor
 * adjusts an inherited default, and the descriptors, built once each, mark the members that are
 * runtime data and not part of the stored settings.
 */
#include "state/schema/modules/ReverbWarpelState.h"

namespace wr
{
ReverbWarpelBandState::ReverbWarpelBandState() : WarpelBandState (WarpelId::Reverb)
{
    // The mix field is inherited, not declared in this class, so its starting value cannot be
    // given by an in-class initialiser and is set once the base is built.
    overrideDefault (mix, 0.25f);
}

ReverbWarpelBandState::~ReverbWarpelBandState() = default;

const TypeDescriptor& ReverbWarpelBandState::getStaticTypeDescriptor()
{
    using B = ReverbWarpelBandState;
    static const auto descriptor =
        buildBandDescriptor<B> ("ReverbBandState",
                                [] (auto& builder)
                                {
                                    // One flag object serves both shared-object members, the
                                    // impulse response and the pre-delay buffer. The file that
                                    // names the impulse response is described without it.
                                    const auto* transient = &TransientFlag::instance();
                                    builder.member ("send", &B::send)
                                        .member ("volume", &B::volume)
                                        .member ("impulseResponseFile", &B::impulseResponseFile)
                                        .member ("impulseResponse", &B::impulseResponse, {transient})
                                        .member ("stretchFactor", &B::stretchFactor)
                                        .member ("decayTime", &B::decayTime)
                                        .member ("gatedMode", &B::gatedMode)
                                        .member ("delayBuffer", &B::delayBuffer, {transient})
                                        .member ("delaySync", &B::delaySync)
                                        .member ("delayTime", &B::delayTime)
                                        .member ("width", &B::width)
                                        .member ("clearTailAtZeroOutput", &B::clearTailAtZeroOutput);
                                });
    return *descriptor;
}

ReverbWarpelState::ReverbWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Reverb)
{
}

ReverbWarpelState::~ReverbWarpelState() = default;

const TypeDescriptor& ReverbWarpelState::getStaticTypeDescriptor()
{
    static const auto descriptor = buildModuleDescriptor (
        "ReverbState",
        [] (auto& builder)
        {
            // This switch exists once per module, not once per band. Being transient, it begins at
            // its in-class default of true in each new state.
            builder.member ("normalizeUserImpulseResponses",
                            &ReverbWarpelState::normalizeUserImpulseResponses, {&TransientFlag::instance()});
        });
    return *descriptor;
}
} // namespace wr
