/*
 * Turns a compact module description into the finished `WarpelConfig`, and supplies the helpers
 * with which descriptions are written. Section helpers take wave groups, which are assembled from
 * embedded waves by file name, and tips, which are pointers into the shared `Texts` object.
 * `buildConfig` then consumes the description: it derives the names left open, completes the
 * sections and looks up the icons. Band ports take a separate path: small factories describe them
 * as plain records, and `addBandPorts` later replays those records, in order, into a parameter
 * creator. A missing wave or a wrongly sized wave group throws, while a missing icon just leaves a
 * null pointer.
 */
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
    // Builds a section whose label equals its name. Both may be empty: `buildConfig` then fills in
    // the module's name. Identity, index and host parameter word are also left for `buildConfig`,
    // since they depend on the module the section ends up in.
    WarpelSectionConfig makeSection (const juce::String& name,
                                     std::function<juce::String (float)> valueFormatter,
                                     const juce::StringArray& labels,
                                     std::vector<WarpelFactoryWave> factoryWaves, float firstValue,
                                     int32_t intValue)
    {
        WarpelSectionConfig section;
        section.name = name;
        section.label = name;
        section.valueFormatter = std::move (valueFormatter);
        section.labels = labels;
        section.factoryWaves = std::move (factoryWaves);
        section.firstValue = firstValue;
        section.intValue = intValue;
        section.tips = makeTips();
        // These describe the follower's controls only. `hasEnvelopeFollower` keeps its default of
        // false here, and `makeEnvelopeSection` is the helper that turns it on.
        section.followerModeShown = section.envelopeFilters = section.envelopeShift = true;
        return section;
    }

    WarpelSectionConfig
    makeEnvelopeSection (const juce::String& name, std::function<juce::String (float)> valueFormatter,
                         const juce::StringArray& labels, std::vector<WarpelFactoryWave> factoryWaves,
                         TextMember threshold, TextMember amount, float firstValue, int32_t intValue)
    {
        // The formatter and the waves are moved on, so both parameters are spent after this call;
        // later steps may only touch `section`.
        auto section = makeSection (name, std::move (valueFormatter), labels, std::move (factoryWaves),
                                    firstValue, intValue);
        section.lfoSmoothing = true;
        section.defaultLfoSmoothing = 0.4f;
        // Replaces the whole tip array set by `makeSection`, so that the last two entries name
        // this section's own threshold and amount.
        section.tips = makeTips (threshold, amount);
        section.hasEnvelopeFollower = true;
        return section;
    }

    // The order of the result is fixed by `WarpelSectionConfig::tips`: four LFO tips shared by the
    // sections, then threshold and amount. The pointers refer to entries inside the `Texts`
    // object, not to copies, so they follow whatever text is loaded there.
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

    // Pairs an embedded wave, given by file name without extension, with the name shown for it.
    // The map is filled on the first call and kept for the rest of the run; initialisation of a
    // local static is thread-safe, which matters because configurations may be built on any
    // thread.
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

        // The extension is added here, so "basics_sine" is looked up as "basics_sine.wave". An
        // unknown name throws instead of yielding a null wave, which makes a misspelt entry show
        // up as soon as its configuration is built.
        const auto found = byName.find (resource + ".wave");
        if (found == byName.end())
            throw std::logic_error ("no embedded factory wave \"" + resource.toStdString() + ".wave\"");
        return {found->second, name};
    }

    // Resource and display numbers advance together but start independently: prefix "x_" from 3,
    // name "X " from 1 and count 2 give "x_3" as "X 1" and "x_4" as "X 2". Numbers are written
    // without leading zeros, and a count of zero or less gives an empty list.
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

    // For resources whose file names are not consecutive: they keep the order given, and just the
    // display names are numbered.
    WaveEntries numbered (std::initializer_list<const char*> resources, const juce::String& namePrefix,
                          int firstNumber, const juce::String& nameSuffix)
    {
        WaveEntries entries;
        int number = firstNumber;
        for (const auto* resource : resources)
            entries.push_back (wave (resource, namePrefix + juce::String (number++) + nameSuffix));
        return entries;
    }

    // Works on its own copy of the list, so a shared list such as `basicWaves()` can be given
    // different suffixes.
    WaveEntries waves (WaveEntries entries, const juce::String& nameSuffix)
    {
        for (auto& entry : entries)
            entry.name += nameSuffix;
        return entries;
    }

    const char* const adsrName = "ADSR envelope (useful if you set the LFO to 1-Shot mode)";

    WaveEntries basicWaves()
    {
        return {wave ("basics_sine", "Sine"),       wave ("basics_sine_full", "Sine-like"),
                wave ("basics_ramp_up", "Ramp up"), wave ("basics_ramp_down", "Ramp down"),
                wave ("basics_square", "Square"),   wave ("basics_triangle", "Triangle"),
                wave ("basics_adsr", adsrName)};
    }

    // Joins two lists into one full group, `leading` first. The sizes are checked before copying
    // because `std::copy` does not check the bounds of its destination, and too few waves would
    // leave entries unset. With the seven basic waves in front, exactly two others fit.
    WarpelFactoryWave makeGroup (const juce::String& name, const WaveEntries& leading,
                                 const WaveEntries& others)
    {
        if (leading.size() + others.size() != static_cast<size_t> (WarpelFactoryWave::numWaves))
            throw std::logic_error ("factory wave group \"" + name.toStdString() + "\" must hold nine waves");

        WarpelFactoryWave group;
        group.name = name;
        // `std::copy` returns the position after the last wave written, which is where the second
        // list continues.
        auto next = std::copy (leading.begin(), leading.end(), group.waves.begin());
        std::copy (others.begin(), others.end(), next);
        return group;
    }

    namespace
    {
        // Both groups repeat `leading` and share out `series`: with seven leading waves and a
        // series of four, each group ends with two of the series. An odd series splits unevenly,
        // so `makeGroup` throws for at least one half.
        std::array<WarpelFactoryWave, 2> splitInTwo (const juce::String& name, const WaveEntries& leading,
                                                     const WaveEntries& series)
        {
            const auto half = series.begin() + static_cast<std::ptrdiff_t> (series.size() / 2);
            return {makeGroup (name + " 1", leading, WaveEntries (series.begin(), half)),
                    makeGroup (name + " 2", leading, WaveEntries (half, series.end()))};
        }
    } // namespace

    // The display numbers run on across both groups, so with four resources the second group's own
    // waves are numbered 3 and 4. The numbers of the groups themselves, 1 and 2, are separate.
    std::array<WarpelFactoryWave, 2> twoGroups (const juce::String& name, const WaveEntries& leading,
                                                std::initializer_list<const char*> resources)
    {
        return splitInTwo (name, leading, numbered (resources, name + " ", 1));
    }

    std::array<WarpelFactoryWave, 2> twoGroups (const juce::String& name, const WaveEntries& leading,
                                                const juce::String& resourcePrefix, int firstResource)
    {
        // Twice the room left beside the leading waves: seven leading waves in groups of nine give
        // 2 * (9 - 7) = 4. Too many leading waves make this negative; the series is then empty and
        // `makeGroup` throws.
        const int count = 2 * (WarpelFactoryWave::numWaves - static_cast<int> (leading.size()));
        return splitInTwo (name, leading,
                           numberedWaves (resourcePrefix, firstResource, name + " ", 1, count));
    }

    juce::StringArray makePercentLabels()
    {
        return {"100%", "50%", "0%"};
    }

    juce::StringArray makeFrequencyLabels()
    {
        using wr::FrequencyScale::lowestHz;
        // The factors are 2^10 and 2^5, so the middle label lies five octaves from either end,
        // halfway on a logarithmic axis. If the lowest frequency were 20 Hz, the values would be
        // 20480, 640 and 20.
        const auto label = [] (double f)
        { return ValueFormatters::formatWithKiloSuffix (static_cast<float> (f)); };
        return {label (lowestHz * 1024.0) + "\n[Hz]", label (lowestHz * 32.0), label (lowestHz)};
    }

    // The port keeps the address of `value`, not its content, so the state must outlive the port.
    // This holds for the other factories that take a state as well.
    BandPort parameter (const char* suffix, FloatState& value, ValueReading unit)
    {
        return {BandPort::Kind::floatParameter, suffix, &value, nullptr, 0, unit};
    }

    // One port that stands for two registrations: `addBandPorts` adds the host parameter and then
    // a smoothed value for the same state.
    BandPort smoothedParameter (const char* suffix, FloatState& value, ValueReading unit)
    {
        return {BandPort::Kind::smoothedFloatParameter, suffix, &value, nullptr, 0, unit};
    }

    // Fills the integer pointer and leaves the float pointer null, so a label put on such a port
    // is passed over by `addBandPorts`.
    BandPort choice (const char* suffix, LimitedIntState& value, ValueReading items)
    {
        return {BandPort::Kind::intParameter, suffix, nullptr, &value, 0, items};
    }

    // Has no suffix because no host parameter is made from it; the state is only registered for
    // smoothing.
    BandPort smoothedValue (FloatState& value)
    {
        return {BandPort::Kind::smoothedValue, nullptr, &value, nullptr, 0, {}};
    }

    // Carries nothing but a count: it holds places in the parameter order without any state behind
    // them.
    BandPort reserved (int count)
    {
        return {BandPort::Kind::reserved, nullptr, nullptr, nullptr, count, {}};
    }

    BandPort labelled (BandPort port, const char* label)
    {
        port.label = label;
        return port;
    }

    // Registers the ports strictly in list order, so moving, inserting or removing a port changes
    // the order in which the creator receives this band's parameters.
    void addBandPorts (WarpelParameterCreator& creator, int band, const BandPorts& ports)
    {
        // Called only for the kinds that make a named host parameter; the other kinds have a null
        // suffix.
        const auto name = [&] (const BandPort& port)
        { return getBandParameterName (creator.getConfig(), band, port.suffix); };
        for (const auto& port : ports)
        {
            switch (port.kind)
            {
            case BandPort::Kind::floatParameter:
                creator.addFloatParameter (name (port), *port.floatValue, port.unit);
                break;
            case BandPort::Kind::smoothedFloatParameter:
                creator.addFloatParameter (name (port), *port.floatValue, port.unit);
                creator.addSmoothedValue (band, *port.floatValue);
                break;
            case BandPort::Kind::intParameter:
                creator.addLimitedIntParameter (name (port), *port.intValue, port.unit);
                break;
            case BandPort::Kind::smoothedValue:
                creator.addSmoothedValue (band, *port.floatValue);
                break;
            case BandPort::Kind::reserved:
                creator.addReservedParameters (port.count);
                break;
            }
            // Smoothed and plain float ports can have a label, built with the same band naming as
            // the suffix. The second test is needed because integer and reserved ports have no
            // float state to dereference.
            if (port.label != nullptr && port.floatValue != nullptr)
                creator.nameAsShown (*port.floatValue,
                                     getBandParameterName (creator.getConfig(), band, port.label));
        }
    }

    // Takes what a description has to state; the remaining members are assigned on the finished
    // object before it goes to `buildConfig`, as `tool` does.
    WarpelDescription::WarpelDescription (WarpelId moduleId, const juce::String& moduleName,
                                          TextMember moduleDescription, TriggerSmoothing triggerSmoothing,
                                          std::vector<WarpelSectionConfig> moduleSections,
                                          WarpelConfig::ParameterCreator parameterCreator,
                                          WarpelConfig::ProcessorFactory processorFactory,
                                          const std::array<uint32_t, 7>& moduleColours)
        : id (moduleId), name (moduleName), description (moduleDescription), smoothing (triggerSmoothing),
          sections (std::move (moduleSections)), createParameters (std::move (parameterCreator)),
          createProcessor (std::move (processorFactory)), colours (moduleColours)
    {
    }

    // A tool has exactly one section, no trigger smoothing and one colour set shared by all tools.
    // Its parameter creator is left empty, which `buildConfig` replaces with one that adds
    // nothing.
    WarpelDescription WarpelDescription::tool (WarpelId id, const juce::String& name,
                                               const juce::String& shortName, TextMember description,
                                               WarpelSectionConfig section,
                                               WarpelConfig::ProcessorFactory createProcessor,
                                               int32_t parameterFlags)
    {
        WarpelDescription module (
            id, name, description, TriggerSmoothing::none, {std::move (section)}, {},
            std::move (createProcessor),
            {0xffb25510, 0xffec7811, 0xffec7811, 0xffec7811, 0xff009999, 0xff00bfbf, 0xff7cd1cd});
        // Besides the listing, this flag makes `buildConfig` use the plain name as host name and
        // switch favourite waves off.
        module.isTool = true;
        module.shortName = shortName;
        module.parameterFlags = parameterFlags;
        return module;
    }

    namespace
    {
        // Compares the full file name, extension included, and gives null when nothing matches,
        // which the configuration accepts as "no picture".
        const BinaryObject* findSvg (const juce::String& name)
        {
            for (const auto* object : EmbeddedResourceList::svg)
                if (object->name == name)
                    return object;
            return nullptr;
        }
    } // namespace

    // Takes the description by value because it edits the sections and moves the larger parts out
    // of it. The caller owns the result, which is const from here on.
    std::unique_ptr<const WarpelConfig> buildConfig (WarpelDescription module)
    {
        auto config = std::make_unique<WarpelConfig>();
        config->warpelId = module.id;
        config->key = module.name.toLowerCase();
        // A module named "Time" becomes "TimeWarpel", whereas a tool keeps its name unchanged.
        // This has to be set before the legacy name, which falls back to it.
        config->hostName = module.isTool ? module.name : module.name + "Warpel";
        config->legacyName = module.legacyName.isNotEmpty() ? module.legacyName : config->hostName;
        config->name = config->listName = module.name;
        config->shortName = module.shortName.isNotEmpty() ? module.shortName : module.name;
        config->description = module.description != nullptr ? &(Texts::get().*module.description) : nullptr;

        config->dryWetCaption = module.dryWetCaption;
        // The smoothing kind is a single choice, so at most one of these three flags is true; a
        // cubic module leaves `modulationTriggerSmoothing` false.
        config->modulationTriggerSmoothing = module.smoothing == TriggerSmoothing::modulation;
        config->cubicTriggerSmoothing = module.smoothing == TriggerSmoothing::cubic;
        config->audioTriggerSmoothing = module.smoothing == TriggerSmoothing::audio;
        config->audioTriggerSmoothingValue = module.audioTriggerSmoothingValue;
        config->hasFavouriteWaves = !module.isTool;
        config->enabled = module.enabled;
        config->isTool = module.isTool;
        config->holdsModulation = module.holdsModulation;
        config->listedInPresetFilter = module.listedInPresetFilter;
        config->hasConstantLatency = module.hasConstantLatency;
        config->latencyFollowsLfoTriggers = module.latencyFollowsLfoTriggers;
        config->drawsVectorScope = module.drawsVectorScope;
        config->fixedTimeLabels = module.fixedTimeLabels;
        auto& texts = Texts::get();
        // Unlike the description above, the button tips are applied without a null test, so each
        // member pointer must name an entry of `Texts`.
        config->onOffButtonTip = &(texts.*module.onOffButtonTip);
        config->removeButtonTip = &(texts.*module.removeButtonTip);
        for (size_t i = 0; i < config->triggerButtonTips.size(); ++i)
            config->triggerButtonTips[i] = &(texts.*module.triggerButtonTips[i]);
        config->loopButtonTip = &(texts.*module.loopButtonTip);

        const bool severalSections = module.sections.size() > 1;
        for (size_t i = 0; i < module.sections.size(); ++i)
        {
            // A reference, so the section is completed in place; the list is moved into the
            // configuration only after the loop.
            auto& section = module.sections[i];
            section.warpelId = module.id;
            section.sectionIndex = static_cast<int32_t> (i);
            // The label is filled in only together with the name: a section with its own name and
            // an empty label keeps that label empty.
            if (section.name.isEmpty())
            {
                section.name = module.name;
                if (section.label.isEmpty())
                    section.label = module.name;
            }
            // Runs after the name is settled, since it is built from it: "Cutoff" in a module with
            // several sections gives "Cutoff ". A single section gets no word, and a word set in
            // the description is kept in either case.
            if (severalSections && section.parameterName.isEmpty())
                section.parameterName = section.name + " ";
        }
        config->sections = std::move (module.sections);
        config->mainSectionIndex = module.mainSectionIndex;

        // A module without parameters of its own still has a creator, which adds nothing.
        config->createParameters =
            module.createParameters ? std::move (module.createParameters) : [] (WarpelParameterCreator&) {};
        config->parameterFlags = module.parameterFlags;
        config->bandPorts = module.bandPorts;
        // May stay empty, unlike the parameter creator, so code that calls it has to test it
        // first.
        config->createProcessor = std::move (module.createProcessor);
        config->createDocumentListener = std::move (module.createDocumentListener);
        config->createDocumentServices = module.createDocumentServices;
        config->createUserSideServices = module.createUserSideServices;
        config->prepareLoadedDocument = module.prepareLoadedDocument;
        config->userSoundFiles = module.userSoundFiles;
        config->quickPresets = std::move (module.quickPresets);
        config->colours = module.colours;
        // A module's embedded icons are named by its short name ("warpel_icon_comp.1a.svg"); a module
        // without icons finds none.
        const auto iconWord = config->shortName.toLowerCase();
        config->icon = findSvg ("warpel_icon_" + iconWord + ".1a.svg");
        config->bigIcon = findSvg ("warpel_icon_big_" + iconWord + ".1a.svg");
        return config;
    }
} // namespace WarpelConfigBuilding
} // namespace wr
