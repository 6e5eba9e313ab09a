#pragma once

#include "plugin/framework/BandRackWarpelProcessor.h"

#include <memory>

namespace wr
{
class LatencyCompensationDelay;

/** One band of the Volume module: multiplies the band by its volume modulation (a linear amplitude, 0 silent
    ... 1 full) and by its gain (48 g - 24 dB), sample by sample. */
class VolumeWarpelModulation : public AudioClient
{
public:
    VolumeWarpelModulation (AudioNodeContext* context, StereoBlock& audio, const MonoPort& volume,
                            const MonoPort& gain);

    void process (int numSamples) override;

    /** The amplitude factor of a volume modulation v and a gain setting g. */
    static float factor (float volume, float gain) noexcept { return gainFactor (gain) * volume; }
    static float gainFactor (float gain) noexcept;

private:
    StereoBlock& m_audio;
    const MonoPort& m_volume;
    const MonoPort& m_gain;
};

/** The Volume module: per band a volume client in the band and dry/wet rack. While trigger smoothing is on
    and one of its LFOs is retriggered, it delays its signal by 6 ms so that the cubic trigger smoother can
    bend the modulation into the restarted wave before the trigger is heard. */
class VolumeWarpelProcessor : public BandRackWarpelProcessor<VolumeWarpelModulation>
{
public:
    explicit VolumeWarpelProcessor (const WarpelProcessorSetup& setup);
    ~VolumeWarpelProcessor() override;

    void process (int numSamples) override;
    void releaseResources() override { releaseBandChains(); }
    bool hasLatency() const override { return getLatencySamples() > 0; }
    int getLatencySamples() const override;
    void resetDsp() override;
    int getExtraLatency() const override { return getLatencySamples(); }

private:
    std::unique_ptr<LatencyCompensationDelay> m_workingDelay;
    std::unique_ptr<LatencyCompensationDelay> m_sidechainDelay;
};
} // namespace wr
