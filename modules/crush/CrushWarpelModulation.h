#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/block/AudioClient.h"
#include "modules/crush/CrushDsp.h"
#include "state/model/SimpleStateModel.h"

namespace wr
{
/** One band of the Crush module: bit reduction (averaged staircase with push and optional dither), level
    compensation, sample-rate reduction (optional pre-filter, jitter), treble and a 10 Hz DC blocker, in
    place on the band's block. Audio thread only; allocates nothing. */
class CrushWarpelModulation : public AudioClient
{
public:
    /** The band's block and its seven inputs; everything is owned elsewhere and outlives the client. */
    struct Ports
    {
        StereoBlock& audio;
        const MonoPort& bits;
        const MonoPort& push;
        const StateValue<bool>& dither;
        const MonoPort& decimate;
        const MonoPort& jitter;
        const StateValue<bool>& preFilter;
        const MonoPort& treble;
    };

    CrushWarpelModulation (AudioNodeContext* context, const Ports& ports);

    void process (int numSamples) override;
    void reset() override;

private:
    struct Channel
    {
        CrushDsp::StaircaseQuantiser quantiser;
        CrushDsp::SampleRateReducer reducer;
        CrushDsp::OnePole treble;
        CrushDsp::OnePole dcBlocker;
    };

    /** A non-finite input or parameter leaves the filters' history at NaN; they start from silence again
        at the next block instead of staying silent for good. */
    void recoverFromNonFiniteState() noexcept;

    Ports m_ports;
    Channel m_channels[2];
};
} // namespace wr
