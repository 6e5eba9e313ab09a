#pragma once

#include "plugin/registry/WarpelConfig.h"
#include "texts/Texts.h"

#include <initializer_list>
#include <memory>

namespace wr
{
class FloatState;
class WarpelParameterCreator;

/** Helpers the module configurations are built with. */
namespace WarpelConfigBuilding
{
    /** A text of the catalogue, named by its member. */
    using TextMember = TextEntry Texts::*;

    /** A section with its identity and names; every other field keeps its default. */
    WarpelSectionConfig makeSection (WarpelId id, int sectionIndex, const juce::String& parameterName,
                                     const juce::String& name, const juce::String& label);

    /** A section whose LFO is smoothed (0.4 to start with) and whose envelope follower has every host
        parameter but the makeup (mode selector, filters and shift): what most sections are. */
    WarpelSectionConfig makeEnvelopeSection (WarpelId id, int sectionIndex, const juce::String& parameterName,
                                             const juce::String& name, const juce::String& label,
                                             TextMember threshold, TextMember amount);

    /** The tips of a section: the four shared LFO tips, then the envelope's threshold and amount tips, or the
        empty text twice for a section without them. */
    std::array<const TextEntry*, 6> makeTips (TextMember threshold = nullptr, TextMember amount = nullptr);

    using WaveEntries = std::vector<WarpelFactoryWave::Entry>;

    /** The factory wave of the embedded resource `resource` + ".wave", offered as `name`. A resource that
       does not exist is a programming error (the build generates every one the configurations name). */
    WarpelFactoryWave::Entry wave (const juce::String& resource, const juce::String& name = {});

    /** `count` numbered waves: resource `resourcePrefix` + n for n from `firstResource`, named `namePrefix` +
        m + `nameSuffix` for m from `firstName`. */
    WaveEntries numberedWaves (const juce::String& resourcePrefix, int firstResource,
                               const juce::String& namePrefix, int firstName, int count,
                               const juce::String& nameSuffix = {});

    /** Waves given as (resource, name) pairs, each name followed by `nameSuffix`. */
    WaveEntries waves (std::initializer_list<std::pair<const char*, const char*>> resourcesAndNames,
                       const juce::String& nameSuffix = {});

    /** The seven basic shapes most modules offer first: "Sine", "Sine-like", "Ramp up", "Ramp down",
       "Square", "Triangle" and the ADSR envelope. */
    WaveEntries basicWaves();

    /** The name of the ADSR envelope waves. */
    extern const char* const adsrName;

    /** A factory-wave group of the leading entries followed by the others; exactly nine in all, anything else
        is a programming error. */
    WarpelFactoryWave makeGroup (const juce::String& name, const WaveEntries& leading,
                                 const WaveEntries& others = {});

    /** The three labels of a frequency axis: 1024 f0 over "[Hz]", 32 f0 and f0, f0 being the base frequency
       of the normalised scale. */
    juce::StringArray makeFrequencyLabels();

    /** A band's float host parameter whose value the band client reads through a smoothed port: the parameter
        under the band's name with `suffix`, then the smoothed value. */
    void addSmoothedFloatParameter (WarpelParameterCreator& creator, int band, const juce::String& suffix,
                                    FloatState& value);

    /** A module record with its identity and names; the caller fills the rest. */
    std::unique_ptr<WarpelConfig> makeConfig (WarpelId id, const juce::String& key,
                                              const juce::String& legacyName, const juce::String& hostName,
                                              const juce::String& name, const juce::String& shortName,
                                              TextMember description);
} // namespace WarpelConfigBuilding
} // namespace wr
