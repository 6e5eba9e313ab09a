#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/block/AudioClient.h"

#include <memory>

namespace wr
{
class SampleDelay;

/** How a band's dry and processed signals are mixed. */
enum class DryWetLaw : int
{
    crossfade = 0,    ///< wet m + dry (1 - m)
    fullAtCentre = 1, ///< both at full level at m = 0.5
};

/** The per-band mixer: keeps a copy of the band's input, lets the band's effect client process the band in
    place, delays the dry copy by the client's latency and mixes the two by the band's mix scaled by the
    master mix.

    Final, so that the scope tap in front of it calls `process` directly; and it starts a cache line, which
    holds everything a fully wet block reads of it (client, mixes, dry delay). */
class alignas (64) DryWet final : public AudioClient
{
public:
    /** Longest latency a band client may report; its dry path is delayed by as much. */
    static constexpr int maximumLatency = 16;

    /** `wet` is the client's own block. A dry delay exists when the client reports latency now. */
    DryWet (AudioNodeContext* context, AudioClient& client, StereoBlock& wet, const MonoPort& mix,
            const MonoPort& masterMix, DryWetLaw law);
    ~DryWet() override;

    void process (int numSamples) override;
    /** Resets the client and zeroes the dry delay. */
    void reset() override;
    bool hasLatency() const override { return m_client.hasLatency(); }
    int getLatencySamples() const override { return m_client.getLatencySamples(); }

    /** Mixes the processed block (in `wet`) with a dry block. */
    void mix (const StereoBlock& dry, int numSamples) noexcept;

    bool hasDryDelay() const noexcept { return m_dryDelay != nullptr; }

private:
    /** True when the effective mix is exactly 1 in every sample: the output is the processed band itself. */
    bool isWetOnly() const noexcept;

    AudioClient& m_client;
    const MonoPort& m_mix;
    const MonoPort& m_masterMix;
    std::unique_ptr<SampleDelay> m_dryDelay;
    StereoBlock& m_wet;
    DryWetLaw m_law;
    MonoPort m_effectiveMix;
    /** The band's input kept for the mix; a member, so no block clears a fresh one. */
    StereoBlock m_dry;
};
} // namespace wr
