#pragma once

#include "dsp/bands/Multiband.h"
#include "dsp/block/AudioClient.h"
#include "modulation/envelope/EnvelopeFollowerProcessor.h"

#include <array>
#include <memory>
#include <vector>

namespace wr
{
/** Runs one band's envelope followers, in section order, before the module's own client of that band, so
    that the client reads modulation values the followers have already pushed. The followers add no latency
    and no tail: every query answers for the inner client. What a block reads of the wrapper (the followers'
    document and module, the inner client, the followers' table) sits on its first cache line. */
class alignas (64) EnvelopeFollowerWarpelRackWrapper final : public AudioClient
{
public:
    /** `inner` is the module's band client (not owned); `bandAudio` is the band's block. */
    EnvelopeFollowerWarpelRackWrapper (AudioNodeContext* context, StereoBlock& bandAudio, AudioClient& inner);
    /** Deletes the followers from the last to the first. */
    ~EnvelopeFollowerWarpelRackWrapper() override;

    /** At build time (allocates): appends a follower, which runs after the ones added before it. The
       followers of a wrapper belong to one module of one document. */
    EnvelopeFollowerProcessorWarpelRack&
    addFollower (std::unique_ptr<EnvelopeFollowerProcessorWarpelRack> follower);

    void process (int count) override;
    void reset() override;
    /** The followers only; the inner client's resources are its module's business. */
    void releaseResources() override;
    bool hasTail() const override { return m_inner.hasTail(); }
    bool hasLatency() const override { return m_inner.hasLatency(); }
    int getLatencySamples() const override { return m_inner.getLatencySamples(); }

    /** Whether any active follower of the band still produces an envelope. */
    bool isAnyFollowerBusy() const noexcept;

    int getNumFollowers() const noexcept { return static_cast<int> (m_followers.size()); }
    EnvelopeFollowerProcessorWarpelRack* getFollower (int index) const noexcept;
    AudioClient& getInnerClient() const noexcept { return m_inner; }
    StereoBlock& getBandAudio() const noexcept { return m_bandAudio; }

private:
    /** The followers' document and module (from the first follower): whether the document may watch one of
        them is asked once per block here, not by each follower from the far end of its object. */
    const PluginState* m_document = nullptr;
    int m_moduleId = 0;
    AudioClient& m_inner;
    std::vector<std::unique_ptr<EnvelopeFollowerProcessorWarpelRack>> m_followers;
    StereoBlock& m_bandAudio;
};

using EnvelopeFollowerWrappers = std::array<std::unique_ptr<EnvelopeFollowerWarpelRackWrapper>, 3>;

/** The per-band provider the band mixer takes in place of the module's band clients: band b gives wrapper b.
    Every band must have its wrapper by the time the mixer asks. */
PerBandClientProvider asReferencePerBandProvider (const EnvelopeFollowerWrappers& wrappers);
} // namespace wr
