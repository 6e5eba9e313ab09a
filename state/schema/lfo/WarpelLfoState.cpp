#include "state/schema/lfo/WarpelLfoState.h"

#include <cmath>

namespace wr
{
WarpelLfoState::WarpelLfoState()
{
    // The pitch offset is in semitones, not normalised.
    pitchOffset.setStoredRange (-36.0f, 36.0f);
}

WarpelLfoState::~WarpelLfoState() = default;

float WarpelLfoState::speedToHz (float speed) noexcept
{
    return 0.02f * std::exp2 (18.0f * speed);
}

const TypeDescriptor& WarpelLfoState::getStaticTypeDescriptor()
{
    using D = ComplexStateModelDescriptor<WarpelLfoState>;
    static const auto descriptor = buildDescriptor<WarpelLfoState, D> (
        "LfoState",
        [] (auto& builder)
        {
            const auto* transient = &TransientFlag::instance();
            builder.member ("wave", &WarpelLfoState::wave)
                .member ("waveData", &WarpelLfoState::waveData, {transient})
                .member ("selectedWaveButton", &WarpelLfoState::selectedWaveButton)
                .member ("automatedWaveButton", &WarpelLfoState::automatedWaveButton, {transient})
                .member ("timingMode", &WarpelLfoState::timingMode)
                .member ("triggerMode", &WarpelLfoState::triggerMode)
                .member ("triggerSource", &WarpelLfoState::triggerSource)
                .member ("length", &WarpelLfoState::length)
                .member ("speed", &WarpelLfoState::speed)
                .member ("pitchOffset", &WarpelLfoState::pitchOffset)
                .member ("smoothing", &WarpelLfoState::smoothing)
                .member ("oneShotEndPhase", &WarpelLfoState::oneShotEndPhase);
        });
    return *descriptor;
}
} // namespace wr
