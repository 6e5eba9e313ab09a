#include "HostKit.h"

namespace wr::host
{
PluginLoader::PluginLoader()
{
    m_formats.addFormat (new juce::VST3PluginFormat());
    m_formats.addFormat (new juce::LV2PluginFormat());
}

bool PluginLoader::parseFormat (const juce::String& text, const juce::File& bundle, Format& format)
{
    const auto name = text.isNotEmpty() ? text.toLowerCase()
                                        : bundle.getFileExtension().trimCharactersAtStart (".").toLowerCase();
    if (name == "vst3")
        format = Format::vst3;
    else if (name == "lv2")
        format = Format::lv2;
    else
        return false;
    return true;
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (Format format, const juce::File& bundle,
                                                               const juce::String& lv2Uri, double sampleRate,
                                                               int blockSize, juce::String& error)
{
    const auto formatName = format == Format::vst3 ? juce::String ("VST3") : juce::String ("LV2");
    juce::AudioPluginFormat* pluginFormat = nullptr;
    for (auto* f : m_formats.getFormats())
        if (f->getName() == formatName)
            pluginFormat = f;
    if (pluginFormat == nullptr)
    {
        error = "no " + formatName + " hosting in this build";
        return nullptr;
    }
    if (!bundle.exists())
    {
        error = "no bundle at " + bundle.getFullPathName();
        return nullptr;
    }

    juce::String identifier = bundle.getFullPathName();
    if (format == Format::lv2)
    {
        // LV2 plug-ins are found by URI in the folders searched; search only the bundle's folder.
        const auto uris = pluginFormat->searchPathsForPlugins (
            juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);
        identifier = lv2Uri.isNotEmpty() ? lv2Uri : uris[0];
        if (!uris.contains (identifier))
        {
            error =
                "the LV2 bundle does not hold " + identifier + " (found: " + uris.joinIntoString (", ") + ")";
            return nullptr;
        }
    }

    juce::OwnedArray<juce::PluginDescription> types;
    pluginFormat->findAllTypesForFile (types, identifier);
    if (types.isEmpty())
    {
        error = "no plug-in in " + identifier;
        return nullptr;
    }
    return m_formats.createPluginInstance (*types[0], sampleRate, blockSize, error);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> SteadyPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (m_bpm);
    info.setTimeSignature (TimeSignature{});
    info.setIsPlaying (m_playing);
    info.setTimeInSamples (m_samples);
    info.setTimeInSeconds (static_cast<double> (m_samples) / m_rate);
    info.setPpqPosition (static_cast<double> (m_samples) / m_rate * m_bpm / 60.0);
    return info;
}

juce::AudioBuffer<float> render (juce::AudioPluginInstance& instance, const juce::AudioBuffer<float>& input,
                                 int blockSize, SteadyPlayHead* playHead)
{
    const int total = input.getNumSamples();
    const int channels = std::max (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
    const int outputs = instance.getMainBusNumOutputChannels();
    juce::AudioBuffer<float> output (std::max (1, outputs), total);
    juce::AudioBuffer<float> block (std::max (1, channels), blockSize);
    juce::MidiBuffer midi;
    instance.setPlayHead (playHead);
    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min (blockSize, total - start);
        block.setSize (block.getNumChannels(), n, false, false, true);
        block.clear();
        for (int c = 0; c < std::min (block.getNumChannels(), instance.getMainBusNumInputChannels()); ++c)
            block.copyFrom (c, 0, input, std::min (c, input.getNumChannels() - 1), start, n);
        midi.clear();
        instance.processBlock (block, midi);
        for (int c = 0; c < output.getNumChannels(); ++c)
            output.copyFrom (c, start, block, c, 0, n);
        if (playHead != nullptr)
            playHead->advance (n);
    }
    instance.setPlayHead (nullptr);
    return output;
}
} // namespace wr::host
