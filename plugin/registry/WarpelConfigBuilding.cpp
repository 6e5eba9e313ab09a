#include "plugin/registry/WarpelConfigBuilding.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "plugin/registry/WarpelRegistry.h"

#include "resources/EmbeddedResourceList.h"
#include "resources/constants/FrequencyScale.h"

#include <map>
#include <stdexcept>

namespace wr
{
namespace WarpelConfigBuilding
{
    void addSmoothedFloatParameter (WarpelParameterCreator& creator, int band, const juce::String& suffix,
                                    FloatState& value)
    {
        creator.addFloatParameter (getBandParameterName (creator.getConfig(), band, suffix), value);
        creator.addSmoothedValue (band, value);
    }

    WarpelSectionConfig makeSection (WarpelId id, int sectionIndex, const juce::String& parameterName,
                                     const juce::String& name, const juce::String& label)
    {
        WarpelSectionConfig section;
        section.warpelId = id;
        section.sectionIndex = sectionIndex;
        section.parameterName = parameterName;
        section.name = name;
        section.label = label;
        return section;
    }

    WarpelSectionConfig makeEnvelopeSection (WarpelId id, int sectionIndex, const juce::String& parameterName,
                                             const juce::String& name, const juce::String& label,
                                             TextMember threshold, TextMember amount)
    {
        auto section = makeSection (id, sectionIndex, parameterName, name, label);
        section.lfoSmoothing = true;
        section.defaultLfoSmoothing = 0.4f;
        section.tips = makeTips (threshold, amount);
        section.followerModeShown = section.envelopeFilters = section.envelopeShift = true;
        section.hasEnvelope = true;
        return section;
    }

    std::array<const TextEntry*, 6> makeTips (TextMember threshold, TextMember amount)
    {
        auto& texts = Texts::get();
        return {&texts.lfoLength,
                &texts.lfoSpeedFrequency,
                &texts.lfoSpeedPeriod,
                &texts.lfoPitchOffset,
                &(texts.*(threshold != nullptr ? threshold : &Texts::emptyText)),
                &(texts.*(amount != nullptr ? amount : &Texts::emptyText))};
    }

    WarpelFactoryWave::Entry wave (const juce::String& resource, const juce::String& name)
    {
        // Looked up once per configuration build, by file name, in the list of embedded waves.
        static const std::map<juce::String, const BinaryObject*> byName = []
        {
            std::map<juce::String, const BinaryObject*> map;
            for (const auto* object : EmbeddedResourceList::wave)
                map[object->name] = object;
            return map;
        }();

        const auto found = byName.find (resource + ".wave");
        if (found == byName.end())
            throw std::logic_error ("no embedded factory wave \"" + resource.toStdString() + ".wave\"");
        return {found->second, name};
    }

    WaveEntries numberedWaves (const juce::String& resourcePrefix, int firstResource,
                               const juce::String& namePrefix, int firstName, int count,
                               const juce::String& nameSuffix)
    {
        WaveEntries entries;
        for (int k = 0; k < count; ++k)
            entries.push_back (wave (resourcePrefix + juce::String (firstResource + k),
                                     namePrefix + juce::String (firstName + k) + nameSuffix));
        return entries;
    }

    WaveEntries waves (std::initializer_list<std::pair<const char*, const char*>> resourcesAndNames,
                       const juce::String& nameSuffix)
    {
        WaveEntries entries;
        for (const auto& [resource, name] : resourcesAndNames)
            entries.push_back (wave (resource, juce::String (name) + nameSuffix));
        return entries;
    }

    const char* const adsrName = "ADSR envelope (useful if you set the LFO to 1-Shot mode)";

    WaveEntries basicWaves()
    {
        return waves ({{"basics_sine", "Sine"},
                       {"basics_sine_full", "Sine-like"},
                       {"basics_ramp_up", "Ramp up"},
                       {"basics_ramp_down", "Ramp down"},
                       {"basics_square", "Square"},
                       {"basics_triangle", "Triangle"},
                       {"basics_adsr", adsrName}});
    }

    WarpelFactoryWave makeGroup (const juce::String& name, const WaveEntries& leading,
                                 const WaveEntries& others)
    {
        if (leading.size() + others.size() != static_cast<size_t> (WarpelFactoryWave::numWaves))
            throw std::logic_error ("factory wave group \"" + name.toStdString() + "\" must hold nine waves");

        WarpelFactoryWave group;
        group.name = name;
        auto next = std::copy (leading.begin(), leading.end(), group.waves.begin());
        std::copy (others.begin(), others.end(), next);
        return group;
    }

    juce::StringArray makeFrequencyLabels()
    {
        using wr::FrequencyScale::lowestHz;
        const auto label = [] (double f)
        { return ValueFormatters::formatWithKiloSuffix (static_cast<float> (f)); };
        return {label (lowestHz * 1024.0) + "\n[Hz]", label (lowestHz * 32.0), label (lowestHz)};
    }

    std::unique_ptr<WarpelConfig> makeConfig (WarpelId id, const juce::String& key,
                                              const juce::String& legacyName, const juce::String& hostName,
                                              const juce::String& name, const juce::String& shortName,
                                              TextMember description)
    {
        auto config = std::make_unique<WarpelConfig>();
        config->warpelId = id;
        config->key = key;
        config->legacyName = legacyName;
        config->hostName = hostName;
        config->name = name;
        config->listName = name;
        config->shortName = shortName;
        config->description = description != nullptr ? &(Texts::get().*description) : nullptr;
        return config;
    }
} // namespace WarpelConfigBuilding
} // namespace wr
