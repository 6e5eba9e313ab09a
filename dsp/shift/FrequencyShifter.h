#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/block/AudioClient.h"
#include "dsp/core/SamplerateListener.h"
#include "dsp/fft/AlignedBuffer.h"
#include "state/model/SimpleStateModel.h"
#include "state/schema/modules/ModuleStateEnums.h"

#include <array>
#include <cstdint>

namespace wr
{
// Settings of the shifter that its module holds constant; their meanings are not settled yet, so they name
// no values.
enum class FrequencyShifterSpreadMode : std::int32_t
{
};
enum class FrequencyShifterModWave : std::int32_t
{
};
enum class FrequencyShifterTransitionBandwidth : std::int32_t
{
};
namespace Defs
{
    enum class DelayTimeWith0 : std::int32_t
    {
    };
} // namespace Defs

/** The 90-degree network of a shifter: two chains of first-order all-pass stages over `NC` coefficients
    (`computeHilbertCoefficients`). A stage holds four coefficients and four memories, 16-byte aligned, so
    that one stage is one four-lane vector operation; stage 0 carries memories only. Coefficient i sits in
    stage 1 + i / 4 at lane (i XOR 1) AND 3, in both chains alike: c1, c0, c3, c2, then c5, c4, c7, c6, ... */
template <int NC> struct HilbertNetwork
{
    static constexpr int numStages = 1 + (NC + 3) / 4;

    struct alignas (16) Stage
    {
        std::array<float, 4> coefficients{};
        std::array<float, 4> memories{};
    };

    /** Fills both chains with the design's coefficients, each rounded to the nearest float. */
    HilbertNetwork();

    /** The stored coefficient i (0 ... NC - 1) of a chain. */
    float coefficient (int chain, int i) const noexcept
    {
        return chains[static_cast<size_t> (chain)][static_cast<size_t> (1 + i / 4)]
            .coefficients[static_cast<size_t> ((i ^ 1) & 3)];
    }

    /** Zeroes every stage's memories; the coefficients stay. */
    void clearMemories() noexcept;

    std::array<std::array<Stage, numStages>, 2> chains{};
    float trailingFloat = 0.0f;
    int trailingInt = 0;
};

/** One channel of a shifter: the main network of N coefficients, a short one of at most 8, and the
    channel's running state. */
template <int N> struct FrequencyShifterChannel
{
    static constexpr int shortCount = N < 8 ? N : 8;

    HilbertNetwork<N> main;
    HilbertNetwork<shortCount> shortNetwork;
    float factor = 0.7f;
    std::array<float, 4> running{};
    bool flag = true;

    /** Clears the networks' memories and the first three running values. */
    void reset() noexcept;
};

/** A delay line of a power-of-two size, 16-byte aligned, sized for at least three seconds plus one block at
    the current sample rate. */
struct ShifterDelayLine
{
    /** Makes the line hold int (rate x 3) + 511 samples, rounded up to the next power of two, zeroed, writing
        from the start again. Keeps its storage when the size stays; allocates otherwise. */
    void resize (double sampleRate);
    /** Zeroes the contents; size and write position stay. */
    void clear() noexcept { buffer.clear(); }

    /** The smallest power of two above int (rate x 3) + 511; 1 where that is not a positive int (an absurd
        or non-finite rate). */
    static int sizeFor (double sampleRate) noexcept;

    int size = 0;
    int mask = 0;
    AlignedBuffer<float, 16> buffer;
    int writePosition = 0;
};

/** What a shifter is bound to, fixed at construction: the band's settings and control signals. */
struct FrequencyShifterInputs
{
    const StateValue<Defs::FrequencyShifterShiftRange>& shiftRange;
    const MonoPort& shift;
    const StateValue<FrequencyShifterSpreadMode>& spreadMode;
    const MonoPort& spread;
    const StateValue<FrequencyShifterModWave>& modulationWave;
    const StateValue<bool>& firstSwitch;
    const StateValue<float>& delayTime;
    const StateValue<Defs::DelayTimeWith0>& noteDelayTime;
    const StateValue<float>& delaySpread;
    const MonoPort& firstConstant;
    const MonoPort& feedback;
    const StateValue<bool>& secondSwitch;
    const MonoPort& secondConstant;
    const MonoPort& thirdConstant;
    const StateValue<bool>& antiAlias;
    const StateValue<FrequencyShifterTransitionBandwidth>& transitionBandwidth;
    const MonoPort& fourthConstant;
};

/** What every shifter size has in common: a band client with two oscillator phases (0 ... 1), left and
    right, that its owner may set. */
class FrequencyShifter : public AudioClient
{
public:
    using AudioClient::AudioClient;

    /** The all-pass coefficients of the main networks. */
    virtual int getNumCoefficients() const noexcept = 0;

    /** Both oscillators restart their cycle. */
    void syncPhases() noexcept { m_phases = {}; }
    std::array<float, 2>& getPhases() noexcept { return m_phases; }

protected:
    std::array<float, 2> m_phases{};
};

/** The stereo frequency shifter of N all-pass coefficients (N = 4, 8, ..., 256) of one band: per channel its
    90-degree networks, a delay line and an oscillator phase. It follows the sample rate (the lines are sized
    there, never on the audio thread), can be reset and have its phases synchronised; the shifting itself is
    not built yet, so `process` leaves the band's block as it is.

    Construction, destruction and sample-rate changes where the rate is set; everything else on the audio
    thread, without allocating. */
template <int N>
class FrequencyShifterStereo : public FrequencyShifter, public SamplerateBroadcaster::Listener
{
public:
    /** Binds the band's block and inputs; the owner then registers the shifter with `AudioMath`, which sizes
        its lines for the current rate. */
    FrequencyShifterStereo (AudioNodeContext* context, StereoBlock& block,
                            const FrequencyShifterInputs& inputs);
    ~FrequencyShifterStereo() override;

    int getNumCoefficients() const noexcept override { return N; }
    void process (int) override {}
    /** Clears the networks' memories, the lines' contents and both phases; sizes and coefficients stay. */
    void reset() override;
    /** Resizes (where the size changes) and clears both lines. */
    void sampleRateChanged (double sampleRate) override;

    const StereoBlock& getBlock() const noexcept { return m_block; }
    const FrequencyShifterInputs& getInputs() const noexcept { return m_inputs; }
    const FrequencyShifterChannel<N>& getChannel (int c) const noexcept
    {
        return m_channels[static_cast<size_t> (c)];
    }
    const ShifterDelayLine& getLine (int c) const noexcept { return m_lines[static_cast<size_t> (c)]; }

private:
    StereoBlock& m_block;
    FrequencyShifterInputs m_inputs;
    std::array<FrequencyShifterChannel<N>, 2> m_channels;
    std::array<ShifterDelayLine, 2> m_lines;
};

extern template struct HilbertNetwork<4>;
extern template struct HilbertNetwork<8>;
extern template struct HilbertNetwork<16>;
extern template struct HilbertNetwork<32>;
extern template struct HilbertNetwork<64>;
extern template struct HilbertNetwork<128>;
extern template struct HilbertNetwork<256>;
extern template class FrequencyShifterStereo<4>;
extern template class FrequencyShifterStereo<8>;
extern template class FrequencyShifterStereo<16>;
extern template class FrequencyShifterStereo<32>;
extern template class FrequencyShifterStereo<64>;
extern template class FrequencyShifterStereo<128>;
extern template class FrequencyShifterStereo<256>;
} // namespace wr
