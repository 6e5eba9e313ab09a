#include "state/schema/modules/DelayWarpelState.h"

namespace wr
{
DelayWarpelBandState::DelayWarpelBandState() : WarpelBandState (WarpelId::Delay)
{
    overrideDefault (mix, 0.5f);
}

DelayWarpelBandState::~DelayWarpelBandState() = default;

const TypeDescriptor& DelayWarpelBandState::getStaticTypeDescriptor()
{
    using B = DelayWarpelBandState;
    static const auto descriptor =
        buildBandDescriptor<B> ("DelayBandState",
                                [] (auto& builder)
                                {
                                    builder.member ("send", &B::send)
                                        .member ("volume", &B::volume)
                                        .member ("time", &B::time)
                                        .member ("delayTimeCenter", &B::delayTimeCenter)
                                        .member ("modulationIntensity", &B::modulationIntensity)
                                        .member ("feedback", &B::feedback)
                                        .member ("feedbackLp", &B::feedbackLp)
                                        .member ("feedbackHp", &B::feedbackHp)
                                        .member ("pingPong", &B::pingPong)
                                        .member ("stereoOffset", &B::stereoOffset);
                                });
    return *descriptor;
}

DelayWarpelState::DelayWarpelState (WarpelStateList* rootModuleStates)
    : WarpelState (rootModuleStates, WarpelId::Delay)
{
}

DelayWarpelState::~DelayWarpelState() = default;

const TypeDescriptor& DelayWarpelState::getStaticTypeDescriptor()
{
    static const auto descriptor = buildModuleDescriptor ("DelayState", [] (auto&) {});
    return *descriptor;
}
} // namespace wr
