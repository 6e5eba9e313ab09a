#pragma once

// The plug-in's parameters as a host shows them, found as a host's saved session names them: through VST3 by
// their index, through LV2 by their IRIs ("<plug-in URI>:p0000" for index 0). JUCE's LV2 hosting lists the
// wrapper's host-bypass port ("enabled", the host's own bypass switch) ahead of them, and no placeholder: the
// LV2 bundle lists only the parameters a host may automate, where the VST3 marks the others as not
// automatable.

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace wr::host
{
/** How many parameters the plug-in has, placeholders included. */
constexpr int pluginParameterCount = 2956;

/** The plug-in's parameter of each index as the host shows it; null where the host shows none. */
inline std::vector<juce::AudioProcessorParameter*> pluginParameters (juce::AudioPluginInstance& instance)
{
    const auto& all = instance.getParameters();
    if (instance.getPluginDescription().pluginFormatName != "LV2")
        return {all.begin(), all.end()};
    std::vector<juce::AudioProcessorParameter*> parameters (static_cast<size_t> (pluginParameterCount));
    for (auto* parameter : all)
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
        {
            const auto id = hosted->getParameterID();
            const auto name = id.fromLastOccurrenceOf (":", false, false);
            const auto index = name.substring (1).getIntValue();
            if (id.startsWith ("des:") && name.length() == 5 && name[0] == 'p' &&
                name.substring (1).containsOnly ("0123456789") && index < pluginParameterCount)
                parameters[static_cast<size_t> (index)] = parameter;
        }
    return parameters;
}
} // namespace wr::host
