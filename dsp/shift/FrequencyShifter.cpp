/*
 * Sets up and resets the storage of the frequency shifter: network coefficients at construction,
 * delay lines whenever the sample rate changes. The lines have size 0 until `sampleRateChanged`
 * first runs. A reset empties the signal memories but leaves sizes and coefficients alone, so it
 * needs no new sample-rate call.
 */
#include "dsp/shift/FrequencyShifter.h"

#include "dsp/shift/HalfBandAllPass.h"

namespace wr
{
// The design is calculated in double and narrowed on storing. Coefficient 5, for example, goes to
// stage 2, lane 0; stage 0 is skipped and keeps zero coefficients.
template <int NC> HilbertNetwork<NC>::HilbertNetwork()
{
    std::array<double, NC> design{};
    computeHilbertCoefficients (design.data(), NC);
    for (auto& chain : chains)
        for (int i = 0; i < NC; ++i)
            chain[static_cast<size_t> (1 + i / 4)].coefficients[static_cast<size_t> ((i ^ 1) & 3)] =
                static_cast<float> (design[static_cast<size_t> (i)]);
}

template <int NC> void HilbertNetwork<NC>::clearMemories() noexcept
{
    for (auto& chain : chains)
        for (auto& stage : chain)
            stage.memories = {};
}

template <int N> void FrequencyShifterChannel<N>::reset() noexcept
{
    main.clearMemories();
    shortNetwork.clearMemories();
    running[0] = running[1] = running[2] = 0.0f;
}

// At 48 kHz this is 144000 + 511 = 144511, giving 262144. A sum that is already a power of two is
// doubled. NaN fails both comparisons and so takes the early return.
int ShifterDelayLine::sizeFor (double sampleRate) noexcept
{
    const double samples = sampleRate * 3.0;
    if (!(samples > -511.0 && samples < 1073741312.0)) // the power of two would not fit an int
        return 1;
    // The next power of two above a: its bits smeared to the right, plus one.
    auto a = static_cast<std::uint32_t> (static_cast<int> (samples) + 511);
    a |= a >> 1;
    a |= a >> 2;
    a |= a >> 4;
    a |= a >> 8;
    a |= a >> 16;
    return static_cast<int> (a + 1);
}

void ShifterDelayLine::resize (double sampleRate)
{
    const int wanted = sizeFor (sampleRate);
    if (buffer.size() != wanted || wanted == 0)
        buffer.resize (wanted);
    else
        buffer.clear();
    size = wanted;
    // Valid as a wrap mask because the size is a power of two: position AND mask stays within 0
    // ... size - 1.
    mask = wanted - 1;
    writePosition = 0;
}

template <int N>
FrequencyShifterStereo<N>::FrequencyShifterStereo (AudioNodeContext* context, StereoBlock& block,
                                                   const FrequencyShifterInputs& inputs)
    : FrequencyShifter (context), m_block (block), m_inputs (inputs)
{
}

template <int N> FrequencyShifterStereo<N>::~FrequencyShifterStereo() = default;

template <int N> void FrequencyShifterStereo<N>::reset()
{
    for (auto& channel : m_channels)
        channel.reset();
    // The write position may stay where it is, since every sample in the line is now zero.
    for (auto& line : m_lines)
        line.clear();
    m_phases = {};
}

template <int N> void FrequencyShifterStereo<N>::sampleRateChanged (double sampleRate)
{
    for (auto& line : m_lines)
        line.resize (sampleRate);
}

// The member templates are defined in this source file, so each size has to be instantiated here
// and match the extern declarations in the header; a new size needs an entry in both places.
template struct HilbertNetwork<4>;
template struct HilbertNetwork<8>;
template struct HilbertNetwork<16>;
template struct HilbertNetwork<32>;
template struct HilbertNetwork<64>;
template struct HilbertNetwork<128>;
template struct HilbertNetwork<256>;

template class FrequencyShifterStereo<4>;
template class FrequencyShifterStereo<8>;
template class FrequencyShifterStereo<16>;
template class FrequencyShifterStereo<32>;
template class FrequencyShifterStereo<64>;
template class FrequencyShifterStereo<128>;
template class FrequencyShifterStereo<256>;
} // namespace wr
