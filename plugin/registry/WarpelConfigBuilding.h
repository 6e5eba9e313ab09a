#pragma once

#include "plugin/registry/WarpelConfig.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "state/schema/split/BandSplitEnums.h"
#include "texts/Texts.h"

#include <initializer_list>
#include <memory>

namespace wr
{
class FloatState;
class LimitedIntState;
class WarpelParameterCreator;

/** Helpers the module configurations are built with. */
namespace WarpelConfigBuilding
{
    /** A text of the catalogue, named by its member. */
    using TextMember = TextEntry Texts::*;

    /** A section named `name` (and labelled so), shown with the value formatter, the labels and the factory
        waves given, holding the two per-section values given, with the shared LFO tips and the follower's
       mode selector, filters and shift shown; every other field keeps its default, and the module's
       description fills in its identity and host parameter word. An empty name stands for the module's name
       (and, while the label is empty too, for its label). */
    WarpelSectionConfig makeSection (const juce::String& name = {},
                                     std::function<juce::String (float)> valueFormatter = {},
                                     const juce::StringArray& labels = {},
                                     std::vector<WarpelFactoryWave> factoryWaves = {},
                                     float firstValue = 0.0f, int32_t intValue = 0);

    /** A section as makeSection makes it, whose LFO is smoothed (0.4 to start with) and which has an envelope
        follower with every host parameter but the makeup, whose threshold and amount tips are given: what
        most sections are. */
    WarpelSectionConfig makeEnvelopeSection (const juce::String& name,
                                             std::function<juce::String (float)> valueFormatter,
                                             const juce::StringArray& labels,
                                             std::vector<WarpelFactoryWave> factoryWaves,
                                             TextMember threshold, TextMember amount, float firstValue = 0.0f,
                                             int32_t intValue = 0);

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

    /** Waves of the resources given, in order, named `namePrefix` + n + `nameSuffix` for n from
     * `firstNumber`. */
    WaveEntries numbered (std::initializer_list<const char*> resources, const juce::String& namePrefix,
                          int firstNumber, const juce::String& nameSuffix = {});

    /** The first list followed by the second. */
    template <class T> std::vector<T> join (std::vector<T> first, const std::vector<T>& second)
    {
        first.insert (first.end(), second.begin(), second.end());
        return first;
    }

    /** The waves given, each name followed by `nameSuffix`. */
    WaveEntries waves (WaveEntries entries, const juce::String& nameSuffix = {});

    /** The seven basic shapes most modules offer first: "Sine", "Sine-like", "Ramp up", "Ramp down",
       "Square", "Triangle" and the ADSR envelope. */
    WaveEntries basicWaves();

    /** The name of the ADSR envelope waves. */
    extern const char* const adsrName;

    /** A factory-wave group of the leading entries followed by the others; exactly nine in all, anything else
        is a programming error. */
    WarpelFactoryWave makeGroup (const juce::String& name, const WaveEntries& leading,
                                 const WaveEntries& others = {});

    /** One numbered series of waves over two groups, `name` + " 1" and `name` + " 2": each holds the leading
        entries followed by the next half of the series, whose waves are named `name` + " " + n for n from 1.
       The series is the resources given, or the resources `resourcePrefix` + r for r from `firstResource`; a
        series that does not fill both groups exactly is a programming error. */
    std::array<WarpelFactoryWave, 2> twoGroups (const juce::String& name, const WaveEntries& leading,
                                                std::initializer_list<const char*> resources);
    std::array<WarpelFactoryWave, 2> twoGroups (const juce::String& name, const WaveEntries& leading,
                                                const juce::String& resourcePrefix, int firstResource);

    /** The three labels of a percentage axis: "100%", "50%" and "0%". */
    juce::StringArray makePercentLabels();

    /** The three labels of a frequency axis: 1024 f0 over "[Hz]", 32 f0 and f0, f0 being the base frequency
       of the normalised scale. */
    juce::StringArray makeFrequencyLabels();

    /** One of a band's host parameters (or placeholders, or smoothed ports), in host order; see eachBand. */
    struct BandPort
    {
        enum class Kind
        {
            floatParameter,         ///< a float parameter
            smoothedFloatParameter, ///< a float parameter whose value the band client reads smoothed
            intParameter,           ///< a choice or switch
            smoothedValue,          ///< no parameter: the value only reaches the DSP smoothed
            reserved                ///< `count` placeholders
        };

        Kind kind;
        const char* suffix = nullptr;
        FloatState* floatValue = nullptr;
        LimitedIntState* intValue = nullptr;
        int count = 0;
        /** How a float parameter's value reads, as the module's panel shows it. */
        ValueReading unit;
        /** The caption of the panel's control where it is not `suffix` (null: `suffix`). */
        const char* label = nullptr;
    };
    using BandPorts = std::vector<BandPort>;

    /** A band's ports in host order, as `eachBand` wants them. */
    template <class... Ports> BandPorts portsInOrder (Ports... ports)
    {
        return {ports...};
    }

    /** A float parameter that reads as `unit` says. */
    BandPort parameter (const char* suffix, FloatState& value, ValueReading unit);
    BandPort smoothedParameter (const char* suffix, FloatState& value, ValueReading unit);
    /** A choice whose item reads as `items` names it (none: shown by no text, as a picture). */
    BandPort choice (const char* suffix, LimitedIntState& value, ValueReading items = {});
    BandPort smoothedValue (FloatState& value);
    BandPort reserved (int count);
    /** `port` as a panel captions it `label`: a load's report names it so, the host's name after. */
    BandPort labelled (BandPort port, const char* label);

    /** Adds one band's ports; host parameters are named by module, band and suffix ("Crush Low Bits Push").
     */
    void addBandPorts (WarpelParameterCreator& creator, int band, const BandPorts& ports);

    /** The parameter creator of a module whose every band lists the same ports of its band state `TBand`. */
    template <class TBand> WarpelConfig::ParameterCreator eachBand (BandPorts (*ports) (TBand&))
    {
        return [ports] (WarpelParameterCreator& creator)
        {
            for (int b = 0; b < Defs::kNumBands; ++b)
                addBandPorts (creator, b, ports (creator.getBand<TBand> (b)));
        };
    }

    /** The processor factory of a module whose processor is a `TProcessor`. */
    template <class TProcessor> WarpelConfig::ProcessorFactory processor()
    {
        return [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<TProcessor> (setup)); };
    }

    /** Which trigger smoother each section (or the module's output) gets. */
    enum class TriggerSmoothing
    {
        none,
        modulation, ///< a linear modulation trigger smoother per section
        cubic,      ///< a cubic and a linear modulation trigger smoother per section
        audio       ///< an audio trigger smoother on the module's output
    };

    /** A module as its configuration file describes it (`describe<Name>Module()`), from which `buildConfig`
        makes its record: its identity, one name from which its other names derive, its sections and their
        band ports, its processor; the fields after the constructor's hold what only some modules differ in.
     */
    struct WarpelDescription
    {
        WarpelDescription (WarpelId id, const juce::String& name, TextMember description,
                           TriggerSmoothing smoothing, std::vector<WarpelSectionConfig> sections,
                           WarpelConfig::ParameterCreator createParameters,
                           WarpelConfig::ProcessorFactory createProcessor,
                           const std::array<uint32_t, 7>& colours);

        /** A tool: listed among the browser's tools, without trigger smoothing, host parameters of its own or
            favourite waves, in the tools' colours; `parameterFlags` says which of the framework's parameters
           it has. */
        static WarpelDescription tool (WarpelId id, const juce::String& name, const juce::String& shortName,
                                       TextMember description, WarpelSectionConfig section,
                                       WarpelConfig::ProcessorFactory createProcessor,
                                       int32_t parameterFlags);

        WarpelId id;

        /** The one name ("Pan"): the key is it in lower case ("pan"); the stand-alone and on/off host names
            are it followed by "Warpel" ("PanWarpel"), a tool's are the name itself; the name in host
            parameter names and lists, and the short name, are the name itself. */
        juce::String name;
        TextMember description;
        TriggerSmoothing smoothing;

        /** In order; each one's id, index and host parameter word are filled in (the word: none in a module
            of one section, else the section's name followed by a space, unless given). */
        std::vector<WarpelSectionConfig> sections;

        /** The module's own host parameters (`eachBand`); empty for none. */
        WarpelConfig::ParameterCreator createParameters;
        WarpelConfig::ProcessorFactory createProcessor;
        std::array<uint32_t, 7> colours;

        WarpelConfig::DocumentListenerFactory createDocumentListener;
        WarpelConfig::DocumentServicesFactory createDocumentServices = nullptr;
        WarpelConfig::UserSideServicesFactory createUserSideServices = nullptr;
        WarpelConfig::LoadedDocumentPreparer prepareLoadedDocument = nullptr;
        UserSoundFiles userSoundFiles = UserSoundFiles::none;
        std::vector<WarpelQuickPreset> quickPresets;

        /** The band's own value ports, declared beside the description (`bandPortSources` of the module's
            `OwnPortList`); null for none. */
        BandPortDeclaration bandPorts = nullptr;

        /** A tool is listed among the browser's tools and has no favourite waves. */
        bool isTool = false;
        bool holdsModulation = false;
        bool enabled = true;
        bool dryWetCaption = false;
        int32_t audioTriggerSmoothingValue = 0;
        int32_t mainSectionIndex = 0;
        int32_t parameterFlags = WarpelParameterFlags::standard;

        /** Where the derived names do not hold; empty: derived. */
        juce::String legacyName;
        juce::String shortName;

        /** See the fields of the same names in `WarpelConfig`. */
        bool listedInPresetFilter = true;
        bool hasConstantLatency = false;
        bool latencyFollowsLfoTriggers = false;
        bool drawsVectorScope = false;
        juce::StringArray fixedTimeLabels;

        /** The tips that name what the module is (see `WarpelConfig`); a module's by default. */
        TextMember onOffButtonTip = &Texts::warpelRackWarpelButtonOnOffWarpel;
        TextMember removeButtonTip = &Texts::warpelRackWarpelButtonRemoveWarpel;
        std::array<TextMember, 3> triggerButtonTips{&Texts::lfoSyncButton, &Texts::lfoMidiButton,
                                                    &Texts::lfoAudioButton};
        TextMember loopButtonTip = &Texts::lfoLoopButtonWarpelRack;
    };

    /** The record a module's description stands for; the registry builds each module's once. */
    std::unique_ptr<const WarpelConfig> buildConfig (WarpelDescription module);
} // namespace WarpelConfigBuilding
} // namespace wr
