#pragma once

// How wr-render plays a file through a processor: the transport it reports, the blocks it runs and the
// checksum it prints. Header only and written against juce::AudioProcessor, so that the tool (a host, with
// JUCE's hosting) and the tests that render the same file through the plug-in's processor built in (with the
// plug-in's JUCE) run the very same steps: a difference between the two is the plug-in's, not the harness's.

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace wr::host
{
/** A play head with a steady tempo whose position follows the samples played. */
class SteadyPlayHead : public juce::AudioPlayHead
{
public:
    /** When the host tells the position: VST3 hosts (and a processor's own callers) in every block; LV2 hosts
        only when the transport changes, which for a steady transport is its first block (JUCE's LV2 hosting
        sends a position in a block where the play head has one). */
    enum class Reports
    {
        everyBlock,
        atChanges
    };

    SteadyPlayHead (double sampleRate, double bpm, bool playing, Reports reports = Reports::everyBlock)
        : m_rate (sampleRate), m_bpm (bpm), m_playing (playing), m_reports (reports)
    {
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (m_reports == Reports::atChanges && m_advanced)
            return {};
        PositionInfo info;
        info.setBpm (m_bpm);
        info.setTimeSignature (TimeSignature{});
        info.setIsPlaying (m_playing);
        info.setTimeInSamples (m_samples);
        info.setTimeInSeconds (static_cast<double> (m_samples) / m_rate);
        info.setPpqPosition (static_cast<double> (m_samples) / m_rate * m_bpm / 60.0);
        return info;
    }

    /** After each block. */
    void advance (int samples) noexcept
    {
        m_advanced = true;
        if (m_playing)
            m_samples += samples;
    }

private:
    double m_rate;
    double m_bpm;
    bool m_playing;
    Reports m_reports;
    bool m_advanced = false;
    juce::int64 m_samples = 0;
};

/** Plays `input` through the processor in blocks of `blockSize` and returns the output (as many channels as
    the processor's main output, as long as the input). The input's channels go to the main input (its last
    channel repeated where the processor has more); other inputs get silence. */
inline juce::AudioBuffer<float> render (juce::AudioProcessor& processor,
                                        const juce::AudioBuffer<float>& input, int blockSize,
                                        SteadyPlayHead* playHead)
{
    const int total = input.getNumSamples();
    const int channels =
        std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    const int outputs = processor.getMainBusNumOutputChannels();
    juce::AudioBuffer<float> output (std::max (1, outputs), total);
    juce::AudioBuffer<float> block (std::max (1, channels), blockSize);
    juce::MidiBuffer midi;
    processor.setPlayHead (playHead);
    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min (blockSize, total - start);
        block.setSize (block.getNumChannels(), n, false, false, true);
        block.clear();
        for (int c = 0; c < std::min (block.getNumChannels(), processor.getMainBusNumInputChannels()); ++c)
            block.copyFrom (c, 0, input, std::min (c, input.getNumChannels() - 1), start, n);
        midi.clear();
        processor.processBlock (block, midi);
        for (int c = 0; c < output.getNumChannels(); ++c)
            output.copyFrom (c, start, block, c, 0, n);
        if (playHead != nullptr)
            playHead->advance (n);
    }
    processor.setPlayHead (nullptr);
    return output;
}

/** FNV-1a (64 bits) over the samples' bits, frame by frame (each channel's sample in turn), each sample's
   four bytes least significant first: two renders with the same checksum are, for any practical purpose, the
   same bit for bit. Written as 16 hex digits. */
inline juce::String checksum (const juce::AudioBuffer<float>& buffer)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int c = 0; c < buffer.getNumChannels(); ++c)
        {
            const float sample = buffer.getSample (c, i);
            std::uint32_t bits;
            std::memcpy (&bits, &sample, sizeof (bits));
            for (int b = 0; b < 4; ++b)
            {
                hash ^= (bits >> (8 * b)) & 0xffu;
                hash *= 0x100000001b3ull;
            }
        }
    return juce::String::toHexString (static_cast<juce::int64> (hash)).paddedLeft ('0', 16);
}
} // namespace wr::host
