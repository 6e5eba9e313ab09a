#pragma once

#include "modules/drive/DriveWarpelModulation.h"
#include "plugin/framework/BandRackWarpelProcessor.h"

#include <array>
#include <memory>

namespace wr
{
class LatencyCompensationDelay;
} // namespace wr

namespace wr
{
/** The Drive module: per band a Drive band client behind the band's envelope follower, in the band and
    dry/wet rack. Below 176.4 kHz the bands are oversampled and the module reports their 16 samples of
    latency; the sidechain copy is delayed by the same, half in front of the rack and half behind it. */
class DriveWarpelProcessor : public BandRackWarpelProcessor<DriveWarpelModulation>
{
public:
    /** The display's records of a band, in the order they are kept. */
    enum class Peak
    {
        driveLow,
        driveHigh,
        inputLow,
        inputHigh
    };

    explicit DriveWarpelProcessor (const WarpelProcessorSetup& setup);
    ~DriveWarpelProcessor() override;

    void process (int numSamples) override;
    void resetDsp() override;
    bool hasLatency() const override { return getLatencySamples() > 0; }
    int getLatencySamples() const override;
    int getExtraLatency() const override { return getLatencySamples() / 2; }

    /** Read by the transfer-curve display on the message thread (reader side of the record). */
    AtomicPeakValue& getPeak (int band, Peak which) noexcept
    {
        return m_peaks[static_cast<size_t> (band * 4 + static_cast<int> (which))];
    }

private:
    void runDelay (LatencyCompensationDelay& delay, int numSamples);

    std::array<AtomicPeakValue, 12> m_peaks;
    std::unique_ptr<LatencyCompensationDelay> m_preDelay;
    std::unique_ptr<LatencyCompensationDelay> m_postDelay;
};
} // namespace wr
