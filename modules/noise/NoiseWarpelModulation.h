#pragma once

#include "dsp/block/AudioClient.h"
#include "dsp/noise/GaussianNoiseGenerator.h"
#include "dsp/noise/NoiseResampler.h"
#include "dsp/noise/NoiseToneFilter.h"
#include "state/model/BoolState.h"
#include "state/model/EnumState.h"
#include "state/model/StateValueListener.h"
#include "state/schema/envelope/EnvelopeFollowerEnums.h"
#include "state/sync/TransferState.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace wr
{
class AudioMath;
class NoiseWarpelNoiseDefinition;

/** Where the Noise module's bands read their recording: the samples the module has played since it was
    built, counted from a random start, and that start, which also seeds the bands' white noise. */
class NoisePositionProvider
{
public:
    virtual ~NoisePositionProvider() = default;
    virtual std::int64_t getNoisePosition() const noexcept = 0;
    virtual std::int32_t getNoiseSeed() const noexcept = 0;
};

/** One band of the Noise module: plays white noise or a looped recording (at a pitch of a quarter to four
    times its rate), scales it by the volume modulation and the trim gain, filters it and adds it to the
    band, or with the noise-only switch puts it in place of the band.

    Noise sounds only while the transport plays, unless the volume section's follower is active in its
    "Follow" mode (the noise then follows the input, four times louder before the volume). */
class NoiseWarpelModulation : public AudioClient
{
public:
    using Definition = TransferState<const NoiseWarpelNoiseDefinition>;

    struct Ports
    {
        StereoBlock& output;
        Definition& definition;
        const BoolState& isMono;
        const MonoPort& volume;
        const MonoPort& pitch;
        const MonoPort& gain;
        const BoolState& solo;
        const MonoPort& hpCutoff;
        const MonoPort& lpCutoff;
        const BoolState& followerActive;
        const EnumState<EnvelopeFollowerWarpelRackMode>& followerMode;
    };

    /** The white noise starts from the provider's seed, so every band of one module generates the same. */
    NoiseWarpelModulation (AudioNodeContext* context, const Ports& ports,
                           const NoisePositionProvider& position);
    ~NoiseWarpelModulation() override;

    void process (int numSamples) override;
    /** Clears the filters; the read position and the white noise run on. */
    void reset() override;
    bool hasTail() const override;

    /** The most factors a constant level applies in turn: a copied recording's own gain, then the follower's
        boost, the volume and the trim. */
    static constexpr int maxFactors = 4;

    /** The trim gain of a gain setting g: 0.5 x 2^((60 g - 48) / 6), 1/512 ... 2. */
    static float trimFactor (float gain) noexcept;

    double getReadPosition() const noexcept { return m_resampler.getPosition(); }
    /** The block's noise as it was added (or put in place of the band), scaled and filtered. A recording
        copied at the host rate is read again for it, so it is read before the band's definition changes. */
    const StereoBlock& getNoise() const noexcept;
    const NoiseToneFilter& getFilter() const noexcept { return m_filter; }

private:
    /** What the band plays of its definition: worked out again only when the definition, the band's mono
        switch or the host rate changes, not in every block. */
    struct Playback
    {
        const NoiseWarpelNoiseDefinition* definition = nullptr;
        bool mono = false;
        double hostRate = 0.0;
        /** Whether the definition makes a sound. */
        bool sounds = false;
        bool generated = false;
        bool basic = false;
        /** For a recording: the loop in the band's mono or stereo, its rate over the host's, and whether
            that is 1. */
        NoiseLoop loop;
        double ratio = 1.0;
        bool atHostRate = false;
    };

    /** The playback of the band's definition, worked out again first when anything it depends on changed. */
    const Playback& playback (const AudioMath& math) noexcept;
    __attribute__ ((noinline)) void refreshPlayback (const NoiseWarpelNoiseDefinition* definition, bool mono,
                                                     double hostRate) noexcept;
    bool followerPlays() const noexcept;
    /** The noise of the block, unscaled, into the noise block. */
    void render (const Playback& playback, int n) noexcept;
    void renderSamples (const Playback& playback, int n) noexcept;
    bool neutralPitch() const noexcept;
    /** Whether the recording plays at the host rate and its own pitch, frame for frame. */
    bool copiesFrames (const Playback& playback) const noexcept;
    /** Adds the recording's frames, scaled by the copied pass's factors in turn, onto the output in one pass,
        and records what it read for `getNoise`. */
    void copyAndAdd (const NoiseLoop& loop, int n) noexcept;
    /** The copied pass's factors for a recording of this gain, into `m_copied`, and their count, or -1 when
        the volume or the trim changes within the block. */
    int copiedLevel (float gain) noexcept;
    /** Works the copied pass's factors out from what they are made of (`CopiedBlock::levelKey`). */
    __attribute__ ((noinline)) void recordLevel (const float (&key)[4]) noexcept;
    /** The copied pass's factors: 2^-15, then the level's, into `m_copied`. */
    void recordFactors (const float* factors, int count) noexcept;
    /** The follower's boost: 4 while it multiplies, else 1. */
    float boost() const noexcept;
    /** The constant level's factors other than 1 (`first`, boost, volume, trim, in that order) and their
        count, or -1 when the volume or the trim changes within the block. */
    int constantLevel (float (&factors)[maxFactors], float first = 1.0f) noexcept;
    /** The trim factor of a constant gain setting, worked out again only when the setting changes. */
    float constantTrim (float gain) noexcept;
    void applyLevel (int n) noexcept;
    void writeOutput (int n) noexcept;

    /** Where the last copied pass read (in the playback's loop, which stays until the next block) and the
        factors it scaled each recorded sample by. */
    struct CopiedBlock
    {
        std::int64_t start = 0;
        int n = 0;
        float factors[maxFactors + 1] = {};
        int count = 0;
        /** What the factors were made of: the recording's gain, the boost, the volume, the trim setting. */
        float levelKey[4] = {};
        bool knowsLevel = false;
    };

    // What a steady block reads and writes comes first, in a few neighbouring cache lines: the ports, the
    // flags, the playback, the copied pass, the read position and the filters' states (the filter's own
    // sample buffers follow its states). The white noise generator and the noise block, which a copied
    // recording leaves alone, come last.
    Ports m_ports;
    const NoisePositionProvider& m_position;
    /** Set when the definition state reports a new definition (which may sit where a freed one sat). */
    bool m_definitionChanged = true;
    /** Whether the noise block still has to be made from `m_copied`. */
    mutable bool m_noiseDue = false;
    Playback m_playback;
    CopiedBlock m_copied;
    NoiseResampler m_resampler;
    NoiseToneFilter m_filter;
    float m_trimGain = std::numeric_limits<float>::quiet_NaN();
    float m_trim = 0.0f;
    mutable StereoBlock m_noise;
    GaussianNoiseGenerator m_generator;
    std::unique_ptr<StateValueListener> m_definitionListener;
};
} // namespace wr
