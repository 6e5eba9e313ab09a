#pragma once

#include "state/model/EnumState.h"
#include "state/model/FloatState.h"
#include "state/plugin/wave/WaveData.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "state/schema/base/SchemaDescriptors.h"
#include "state/schema/lfo/LfoEnums.h"
#include "state/schema/lfo/SelectedWaveId.h"

namespace wr
{
/** The LFO settings of one section: the drawn wave and its rendered form, where the wave came from, how the
   wave is timed and started, the free rate, the pitch transposition, the output smoothing and the phase at
   which a one-shot run ends.

    "waveData" is derived from "wave" for playback and "automatedWaveButton" mirrors "selectedWaveButton"
    for host automation; neither is ever stored. */
class WarpelLfoState : public DescribedComplexStateModel<WarpelLfoState>
{
public:
    WarpelLfoState();
    ~WarpelLfoState() override;

    /** The "LfoState" description; it creates default states. */
    static const TypeDescriptor& getStaticTypeDescriptor();

    /** Free rate in hertz of a speed value: 0.02 * 2^(18 speed), in single precision. */
    static float speedToHz (float speed) noexcept;

    WaveStateModel wave;
    WaveData waveData;
    SimpleStateModel<SelectedWaveId> selectedWaveButton;
    EnumState<Defs::AutomatedWaveButton> automatedWaveButton{Defs::AutomatedWaveButton::None};
    EnumState<LfoTimingMode> timingMode{LfoTimingMode::Beat};
    EnumState<LfoTriggerMode> triggerMode{LfoTriggerMode::Sync};
    EnumState<LfoTriggerSource> triggerSource{LfoTriggerSource::Midi};
    EnumState<Defs::LfoLength> length{Defs::LfoLength::Bar1};
    FloatState speed{0.5f};
    FloatState pitchOffset{0.0f};
    FloatState smoothing{0.4f};
    FloatState oneShotEndPhase{0.984375f};
};
} // namespace wr
