#pragma once

#include "plugin/framework/BandRackWarpelProcessor.h"
#include "plugin/framework/VectorScope.h"

namespace wr
{
/** One band of the Width module: scales the band's side signal by 2 min(w, 1) (0 mono, 0.5 unchanged,
    1 twice as wide) along its width modulation w, then applies the band's gain (-12 ... +12 dB). */
class WidthWarpelModulation : public AudioClient
{
public:
    WidthWarpelModulation (AudioNodeContext* context, StereoBlock& audio, const MonoPort& width,
                           const StateValue<float>& gain);

    void process (int numSamples) override;

    /** The gain factor of a gain setting: 2^((2g - 1) 12 / 6). */
    static float gainFactor (float gain) noexcept;

private:
    StereoBlock& m_audio;
    const MonoPort& m_width;
    const StateValue<float>& m_gain;
};

/** The Width module: a width client per band in the band and dry/wet rack; draws its output into the vector
    scope while the editor shows one of its sections. */
class WidthWarpelProcessor : public BandRackWarpelProcessor<WidthWarpelModulation>
{
public:
    explicit WidthWarpelProcessor (const WarpelProcessorSetup& setup);

    void process (int numSamples) override;
    void releaseResources() override { releaseBandChains(); }

private:
    VectorScopeProcessor m_vectorScope;
};
} // namespace wr
