#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace wr::host
{
/** The formats a built bundle can be loaded as. */
enum class Format
{
    vst3,
    lv2
};

/** Loads plug-in bundles through JUCE's own hosting classes, as a host would: VST3 bundles by path, LV2
    bundles by their URI after the bundle's folder has been searched. */
class PluginLoader
{
public:
    PluginLoader();

    /** The instance, or none with the reason in `error`. */
    std::unique_ptr<juce::AudioPluginInstance> load (Format format, const juce::File& bundle,
                                                     const juce::String& lv2Uri, double sampleRate,
                                                     int blockSize, juce::String& error);

    /** "vst3" or "lv2" (case-insensitive); the bundle's extension decides when the text is empty. */
    static bool parseFormat (const juce::String& text, const juce::File& bundle, Format& format);

private:
    juce::AudioPluginFormatManager m_formats;
};

/** A play head with a steady tempo whose position follows the samples played. */
class SteadyPlayHead : public juce::AudioPlayHead
{
public:
    SteadyPlayHead (double sampleRate, double bpm, bool playing)
        : m_rate (sampleRate), m_bpm (bpm), m_playing (playing)
    {
    }

    juce::Optional<PositionInfo> getPosition() const override;

    /** After each block. */
    void advance (int samples) noexcept
    {
        if (m_playing)
            m_samples += samples;
    }

private:
    double m_rate;
    double m_bpm;
    bool m_playing;
    juce::int64 m_samples = 0;
};

/** Plays `input` through the instance in blocks of `blockSize` and returns the output (as many channels as
    the instance's main output, as long as the input). */
juce::AudioBuffer<float> render (juce::AudioPluginInstance& instance, const juce::AudioBuffer<float>& input,
                                 int blockSize, SteadyPlayHead* playHead);
} // namespace wr::host
