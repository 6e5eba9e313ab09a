#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/block/AudioBlock.h"
#include "dsp/primitives/Rbj.h"
#include "dsp/primitives/TptOnePoleStereo.h"
#include "state/model/SimpleStateModel.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
/** One crossover stage, low-pass or high-pass, at one split frequency, filtering its block in place with the
    slope read from the module's band-split state every block:
    - 0: one first-order one-pole (6 dB/octave);
    - 1: two one-poles and a first-order all-pass at the same frequency (12 dB/octave; the high-pass output
      is inverted so that low-pass + high-pass is an all-pass);
    - 2: two Butterworth biquads, a fourth-order Linkwitz-Riley stage (24 dB/octave);
    any other value leaves the block untouched. */
class CrossoverFilter : public AudioNode
{
public:
    enum Kind
    {
        lowPass = 0,
        highPass = 1
    };

    struct Ports
    {
        const StateValue<CrossoverFilterSlope>& slope;
        const MonoPort& frequency;
        StereoBlock& signal;
    };

    CrossoverFilter (AudioNodeContext* context, int kind, const Ports& ports);

    void process (int numSamples) noexcept;
    /** Zeroes the state of all five stages; the slope in use stays. */
    void clearHistory() noexcept;

    /** For a pass that runs several 24 dB stages sample by sample: when the slope is 2 and the cutoff holds
        still, readies both biquads (clearing them when the slope just changed) and returns true. */
    bool prepareSteadyFourthOrder() noexcept;

    Rbj& getFirstBiquad() noexcept { return m_biquad1; }
    Rbj& getSecondBiquad() noexcept { return m_biquad2; }

private:
    const StateValue<CrossoverFilterSlope>& m_slope;
    const MonoPort& m_frequency;
    int m_kind;
    TptOnePoleStereo m_stage1, m_stage2, m_stage3;
    Rbj m_biquad1, m_biquad2;
    int m_activeSlope = 0;
};
} // namespace wr
