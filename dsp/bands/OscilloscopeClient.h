#pragma once

#include "dsp/bands/DryWet.h"

#include <memory>

namespace wr
{
class AbstractOscilloscopeProcessor;
class SampleDelay;

/** The audio-side tap of one band that feeds the oscilloscope behind a module's wave: while its taps are on
    it writes the band's input (layer 0), the band's output after the mixer (layer 1) and the module's
    side-chain copy (layer 2), the two inputs delayed by the band chain's latency so that all three traces
    line up. Otherwise it only runs the band's mixer. Final, so that the rack calls `process` directly. */
class OscilloscopeClient final : public AudioClient
{
public:
    /** `scope` may be null (no oscilloscope: nothing is written). Delays exist when the mixer reports
        latency now. */
    OscilloscopeClient (AudioNodeContext* context, StereoBlock& bandBlock, StereoBlock& sideBlock,
                        DryWet& mixer, AbstractOscilloscopeProcessor* scope);
    ~OscilloscopeClient() override;

    void process (int numSamples) override;
    void reset() override;

    /** Set by the owner before every block, both to the same value. */
    void setTaps (bool on) noexcept { m_tapInput = m_tapOutput = on; }
    bool isTapping() const noexcept { return m_tapInput; }

private:
    void write (int layer, const StereoBlock& block, int numSamples) noexcept;

    StereoBlock& m_bandBlock;
    StereoBlock& m_sideBlock;
    DryWet& m_mixer;
    AbstractOscilloscopeProcessor* m_scope;
    bool m_tapInput = false;
    bool m_tapOutput = false;
    std::unique_ptr<SampleDelay> m_inputDelay, m_sideDelay;
};
} // namespace wr
