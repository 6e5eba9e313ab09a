#include "modules/noise/NoiseWarpelModulation.h"

#include "dsp/core/AudioMath.h"
#include "plugin/services/NoiseWarpelNoiseDefinition.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wr
{
namespace
{
    /** A port's value at sample i, whether it is constant or per sample. */
    inline float valueAt (const MonoPort& port, int i) noexcept
    {
        return port.channel()[port.perSample ? i : 0];
    }

    /** The definition's samples when there are any to play. */
    const NoiseWarpelNoiseDefinition::Samples*
    playableSamples (const NoiseWarpelNoiseDefinition& definition) noexcept
    {
        const auto* samples = definition.getSamples();
        return samples != nullptr && !samples->channels.empty() && samples->channels[0].length > 0 ? samples
                                                                                                   : nullptr;
    }

    /** Takes each noise sample from `source (i)`, scales it by every factor in turn and hands it to
        `sink (i, x)`, in one pass. */
    template <int count, class Source, class Sink>
    inline __attribute__ ((always_inline)) void scaleEach (const Source& source, const Sink& sink,
                                                           const float* factors, int n) noexcept
    {
        float f[count > 0 ? count : 1];
        for (int k = 0; k < count; ++k)
            f[k] = factors[k];
        for (int i = 0; i < n; ++i)
        {
            float x = source (i);
            for (int k = 0; k < count; ++k)
                x *= f[k];
            sink (i, x);
        }
    }

    /** `scaleEach` by `count` factors, at most `maxCount`. */
    template <int maxCount, class Source, class Sink>
    inline __attribute__ ((always_inline)) void
    scaleEachUpTo (const Source& source, const Sink& sink, const float* factors, int count, int n) noexcept
    {
        if constexpr (maxCount > 0)
            if (count < maxCount)
                return scaleEachUpTo<maxCount - 1> (source, sink, factors, count, n);
        scaleEach<maxCount> (source, sink, factors, n);
    }

    /** Each of `n` recorded samples scaled by every factor in turn (the first brings in the 2^-15), handed to
        `sink (i, x)`. */
    template <class Sink>
    inline __attribute__ ((always_inline)) void convertAndScale (const std::int16_t* in, const float* factors,
                                                                 int count, const Sink& sink, int n) noexcept
    {
        scaleEachUpTo<NoiseWarpelModulation::maxFactors + 1> (
            [in] (int i) { return static_cast<float> (in[i]); }, sink, factors, count, n);
    }

// The one pass that a recording played at the host rate costs, in the widest vectors the processor has. Each
// lane does the scalar operations in their order (floating-point contraction stays off), so every width gives
// the same samples. Only the output is written: the noise block is made from the same recorded samples when
// it is read. With `alsoOut` (a second output channel that plays the same recorded channel) each sample is
// converted and scaled once and added to both. Sanitizer builds take the default width only (CMakeLists.txt
// says why).
#if defined(__x86_64__) && !defined(WR_SANITIZED_BUILD)
    __attribute__ ((target_clones ("arch=x86-64-v4", "avx2", "default")))
#endif
    void
    convertScaleAndAdd (const std::int16_t* in, const float* factors, int count, float* __restrict__ out,
                        float* __restrict__ alsoOut, int n) noexcept
    {
        if (alsoOut == nullptr)
            convertAndScale (
                in, factors, count, [out] (int i, float x) { out[i] += x; }, n);
        else
            convertAndScale (
                in, factors, count,
                [out, alsoOut] (int i, float x)
                {
                    out[i] += x;
                    alsoOut[i] += x;
                },
                n);
    }

    bool makesSound (const NoiseWarpelNoiseDefinition* definition) noexcept
    {
        if (definition == nullptr)
            return false;
        return definition->isGenerated() ? definition->getGeneratedKind() != NoiseWarpelNoiseDefinition::off
                                         : playableSamples (*definition) != nullptr;
    }
} // namespace

NoiseWarpelModulation::NoiseWarpelModulation (AudioNodeContext* context, const Ports& ports,
                                              const NoisePositionProvider& position)
    : AudioClient (context), m_ports (ports), m_position (position), m_generator (this, &m_noise)
{
    m_generator.reset (position.getNoiseSeed());
    m_definitionListener.reset (ports.definition.addValueListener (false, [this] (const Definition::Pointer&)
                                                                   { m_definitionChanged = true; }));
}

NoiseWarpelModulation::~NoiseWarpelModulation() = default;

float NoiseWarpelModulation::trimFactor (float gain) noexcept
{
    const float t = 60.0f * gain - 48.0f;
    return 0.5f * std::exp2 (t / 6.0f);
}

bool NoiseWarpelModulation::followerPlays() const noexcept
{
    return m_ports.followerActive.m_value &&
           m_ports.followerMode.m_value != EnvelopeFollowerWarpelRackMode::Add;
}

inline const NoiseWarpelModulation::Playback& NoiseWarpelModulation::playback (const AudioMath& math) noexcept
{
    // The audio side's node keeps its reference for as long as the block runs: no reference is taken here.
    const auto* definition = m_ports.definition.m_value.get();
    const bool mono = m_ports.isMono.m_value;
    const double hostRate = math.getSampleRate();
    if (m_definitionChanged || definition != m_playback.definition || mono != m_playback.mono ||
        hostRate != m_playback.hostRate)
        refreshPlayback (definition, mono, hostRate);
    return m_playback;
}

void NoiseWarpelModulation::refreshPlayback (const NoiseWarpelNoiseDefinition* definition, bool mono,
                                             double hostRate) noexcept
{
    m_definitionChanged = false;
    Playback playback;
    playback.definition = definition;
    playback.mono = mono;
    playback.hostRate = hostRate;
    playback.sounds = makesSound (definition);
    if (playback.sounds)
    {
        playback.generated = definition->isGenerated();
        playback.basic = definition->isBasic();
        if (!playback.generated)
        {
            const auto& samples = *playableSamples (*definition);
            const auto& channels = samples.channels;
            const bool stereo = !mono && channels.size() > 1;
            playback.loop = {channels[0].data(), (stereo ? channels[1] : channels[0]).data(),
                             channels[0].length, samples.peak};
            playback.ratio = samples.sampleRate / hostRate;
            playback.atHostRate = std::abs (playback.ratio - 1.0) < 1e-12;
        }
    }
    m_playback = playback;
}

bool NoiseWarpelModulation::hasTail() const
{
    return makesSound (m_ports.definition.m_value.get()) && m_context->getAudioMath().isPlaying() &&
           !followerPlays();
}

void NoiseWarpelModulation::reset()
{
    m_filter.reset();
}

void NoiseWarpelModulation::process (int n)
{
    m_noiseDue = false;
    const AudioMath& math = m_context->getAudioMath();
    const Playback& playback = this->playback (math);
    if (!playback.sounds || !(math.isPlaying() || followerPlays()))
    {
        m_noise.setConstant (0.0f, 0.0f);
        reset();
    }
    else
    {
        const bool copies = copiesFrames (playback);
        float factors[maxFactors];
        const int count = copies ? copiedLevel (playback.loop.gain) : constantLevel (factors);
        // With a constant level and the filters open, nothing between the level and the add changes the
        // noise: both run in one pass, and a recording at the host rate is read in that pass too.
        if (count >= 0 && n > 0 && !m_ports.solo.m_value &&
            NoiseToneFilter::passesUnchanged (m_ports.lpCutoff, m_ports.hpCutoff))
        {
            StereoBlock& output = m_ports.output;
            output.expand (n);
            if (copies)
                copyAndAdd (playback.loop, n);
            else
            {
                m_noise.perSample = true;
                render (playback, n);
                for (int c = 0; c < 2; ++c)
                {
                    float* noise = m_noise.channel (c);
                    float* out = output.channel (c);
                    scaleEachUpTo<maxFactors> ([noise] (int i) { return noise[i]; },
                                               [noise, out] (int i, float x)
                                               {
                                                   noise[i] = x;
                                                   out[i] += x;
                                               },
                                               factors, count, n);
                }
                m_filter.follow (m_noise.left[n - 1], m_noise.right[n - 1]);
            }
            return;
        }
        m_noise.perSample = true;
        render (playback, n);
        applyLevel (n);
        m_filter.process (m_noise, n, m_ports.lpCutoff, m_ports.hpCutoff, 1.0f / math.getSampleRateFloat());
    }
    writeOutput (n);
}

void NoiseWarpelModulation::render (const Playback& playback, int n) noexcept
{
    if (playback.generated)
        m_generator.process (m_ports.isMono.m_value, n);
    else
        renderSamples (playback, n);
}

bool NoiseWarpelModulation::neutralPitch() const noexcept
{
    return !m_ports.pitch.perSample && m_ports.pitch.channel()[0] == 0.5f;
}

bool NoiseWarpelModulation::copiesFrames (const Playback& playback) const noexcept
{
    return !playback.generated && playback.atHostRate && (playback.basic || neutralPitch());
}

void NoiseWarpelModulation::copyAndAdd (const NoiseLoop& loop, int n) noexcept
{
    // The copy reads from the module's position, whatever the read position was.
    StereoBlock& output = m_ports.output;
    const std::int64_t start = m_position.getNoisePosition();
    const float* factors = m_copied.factors;
    const int count = m_copied.count;
    // A band in mono (or a recording of one channel) reads one channel for both sides: each of its samples is
    // converted and scaled once.
    const bool oneChannel = loop.left == loop.right;
    m_resampler.forEachRun (loop, start, n,
                            [&] (const std::int16_t* left, const std::int16_t* right, int done, int run)
                            {
                                if (oneChannel)
                                    convertScaleAndAdd (left, factors, count, output.left + done,
                                                        output.right + done, run);
                                else
                                    for (int c = 0; c < 2; ++c)
                                        convertScaleAndAdd (c == 0 ? left : right, factors, count,
                                                            output.channel (c) + done, nullptr, run);
                            });
    // The filters follow the block's last noise frame, the frame before the read position.
    const auto last = static_cast<std::int32_t> (m_resampler.getPosition()) - 1;
    const auto lastOf = [factors, count, last] (const std::int16_t* channel)
    {
        float x = static_cast<float> (channel[last]);
        for (int k = 0; k < count; ++k)
            x *= factors[k];
        return x;
    };
    m_filter.follow (lastOf (loop.left), lastOf (loop.right));
    m_copied.start = start;
    m_copied.n = n;
    m_noiseDue = true;
}

int NoiseWarpelModulation::copiedLevel (float gain) noexcept
{
    const MonoPort& volume = m_ports.volume;
    const MonoPort& gainSetting = m_ports.gain;
    if (volume.perSample || gainSetting.perSample)
        return -1;
    // The factors change only with what they are made of: most blocks find them made. The recording's own
    // gain comes first, as in the resampler's sample value.
    const float key[] = {gain, boost(), volume.channel()[0], gainSetting.channel()[0]};
    if (!m_copied.knowsLevel || std::memcmp (key, m_copied.levelKey, sizeof key) != 0)
        recordLevel (key);
    return m_copied.count;
}

void NoiseWarpelModulation::recordLevel (const float (&key)[4]) noexcept
{
    float factors[maxFactors];
    recordFactors (factors, constantLevel (factors, key[0]));
    std::memcpy (m_copied.levelKey, key, sizeof key);
    m_copied.knowsLevel = true;
}

void NoiseWarpelModulation::recordFactors (const float* factors, int count) noexcept
{
    // A sample times 2^-15 is exact, and so is 2^-15 times a factor whose product with it is a normal
    // number (or 0, an infinity or no number): the sample times that product then rounds as the sample value
    // times the factor did, and the pass saves a multiplication. Otherwise 2^-15 stays a factor of its own.
    float* to = m_copied.factors;
    if (count > 0 && NoiseResampler::scalesExactly (factors[0]))
    {
        *to++ = NoiseResampler::sampleScale * factors[0];
        ++factors;
        --count;
    }
    else
        *to++ = NoiseResampler::sampleScale;
    std::copy (factors, factors + count, to);
    m_copied.count = static_cast<int> (to - m_copied.factors) + count;
}

const StereoBlock& NoiseWarpelModulation::getNoise() const noexcept
{
    if (m_noiseDue)
    {
        // The copied pass wrote only the output (not even the noise block's flag): its noise is made now from
        // the frames it read.
        const CopiedBlock& copied = m_copied;
        NoiseResampler reader;
        reader.forEachRun (m_playback.loop, copied.start, copied.n,
                           [&] (const std::int16_t* left, const std::int16_t* right, int done, int run)
                           {
                               for (int c = 0; c < 2; ++c)
                               {
                                   float* noise = m_noise.channel (c) + done;
                                   convertAndScale (
                                       c == 0 ? left : right, copied.factors, copied.count,
                                       [noise] (int i, float x) { noise[i] = x; }, run);
                               }
                           });
        m_noise.perSample = true;
        m_noiseDue = false;
    }
    return m_noise;
}

void NoiseWarpelModulation::renderSamples (const Playback& playback, int n) noexcept
{
    const NoiseLoop& loop = playback.loop;
    const double ratio = playback.ratio;
    const MonoPort& pitch = m_ports.pitch;
    const bool neutralPitch = this->neutralPitch();
    float* left = m_noise.left;
    float* right = m_noise.right;

    m_resampler.setPosition (m_resampler.getPosition(), loop.length);
    if (copiesFrames (playback))
    {
        m_resampler.copy (loop, m_position.getNoisePosition(), n, left, right);
        return;
    }

    // At the neutral pitch every band reads where the module's position says, so split bands stay aligned.
    if (neutralPitch)
        m_resampler.setPosition (static_cast<double> (m_position.getNoisePosition()) * ratio, loop.length);
    if (playback.basic || !pitch.perSample)
    {
        const double step =
            static_cast<double> (NoiseResampler::pitchFactor (playback.basic ? 0.5f : pitch.channel()[0])) *
            ratio;
        for (int i = 0; i < n; ++i)
            m_resampler.process (loop, step, left[i], right[i]);
        return;
    }
    for (int i = 0; i < n; ++i)
        m_resampler.process (loop,
                             static_cast<double> (NoiseResampler::pitchFactor (pitch.channel()[i])) * ratio,
                             left[i], right[i]);
}

float NoiseWarpelModulation::boost() const noexcept
{
    const bool follows = m_ports.followerActive.m_value &&
                         m_ports.followerMode.m_value == EnvelopeFollowerWarpelRackMode::Multiply;
    return follows ? 4.0f : 1.0f;
}

float NoiseWarpelModulation::constantTrim (float gain) noexcept
{
    // A setting that is no number never matches, so its factor is always worked out afresh.
    if (!(gain == m_trimGain))
    {
        m_trimGain = gain;
        m_trim = trimFactor (gain);
    }
    return m_trim;
}

int NoiseWarpelModulation::constantLevel (float (&factors)[maxFactors], float first) noexcept
{
    const MonoPort& volume = m_ports.volume;
    const MonoPort& gain = m_ports.gain;
    if (volume.perSample || gain.perSample)
        return -1;
    // The product is formed factor by factor; a factor of exactly 1 leaves every (normal or NaN) sample as it
    // is, so only the others are applied, still in their order.
    int count = 0;
    for (const float f : {first, boost(), volume.channel()[0], constantTrim (gain.channel()[0])})
        if (f != 1.0f)
            factors[count++] = f;
    return count;
}

void NoiseWarpelModulation::applyLevel (int n) noexcept
{
    const MonoPort& volume = m_ports.volume;
    const MonoPort& gain = m_ports.gain;
    const float boost = this->boost();
    float factors[maxFactors];
    if (const int count = constantLevel (factors); count >= 0)
    {
        for (float* x : {m_noise.left, m_noise.right})
            for (int k = 0; k < count; ++k)
                juce::FloatVectorOperations::multiply (x, factors[k], n);
        return;
    }
    const float constantTrim = gain.perSample ? 0.0f : this->constantTrim (gain.channel()[0]);
    for (int i = 0; i < n; ++i)
    {
        const float v = valueAt (volume, i);
        const float trim = gain.perSample ? trimFactor (gain.channel()[i]) : constantTrim;
        m_noise.left[i] = m_noise.left[i] * boost * v * trim;
        m_noise.right[i] = m_noise.right[i] * boost * v * trim;
    }
}

void NoiseWarpelModulation::writeOutput (int n) noexcept
{
    StereoBlock& output = m_ports.output;
    if (m_ports.solo.m_value)
    {
        if (m_noise.perSample)
            output.copyFrom (m_noise, n);
        else
            output.setConstant (m_noise.left[0], m_noise.left[0]);
        return;
    }
    if (!m_noise.perSample)
        return;
    output.expand (n);
    for (int i = 0; i < n; ++i)
    {
        output.left[i] += m_noise.left[i];
        output.right[i] += m_noise.right[i];
    }
}
} // namespace wr
