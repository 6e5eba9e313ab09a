#pragma once

#include "modulation/wave/WarpelWaveConfigs.h"
#include "plugin/framework/BandPorts.h"
#include "resources/embedded/BinaryObject.h"
#include "state/schema/base/WarpelId.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class AllPorts;
class AudioPluginContext;
class WarpelDocumentServices;
class ProductBaseContext;
class TextEntry;
class AudioNode;
class PluginState;
class StateValueListener;
class WarpelParameterCreator;
class WarpelProcessor;
struct WarpelProcessorSetup;

/** One section of a module: one LFO (and, where configured, one envelope follower) per band, with the
    texts, value formatting and factory waves under which the section is shown.

    Copied by value into its module's configuration when that is built; read-only afterwards. */
struct WarpelSectionConfig
{
    WarpelId warpelId = firstWarpelId;

    /** The section's index within the module's band state. */
    int32_t sectionIndex = 0;

    /** The section word in host parameter names: empty for a module with one section, else a word followed
        by one space ("Cutoff "). */
    juce::String parameterName;

    /** The section's name ("Cutoff") and its longer label ("Reverb Send"; may be empty). */
    juce::String name;
    juce::String label;

    /** Formats the section's modulated value (0 to 1) for display; may be empty. */
    std::function<juce::String (float)> valueFormatter;

    /** The value labels of the wave area, top to bottom (may be empty). */
    juce::StringArray labels;

    /** A per-section value stored for the code that reads it (1, 0 or -1 in the configurations). */
    float firstValue = 0.0f;

    /** The section's LFO output passes a smoothing filter. */
    bool lfoSmoothing = false;

    /** The section's modulated value carries zero-breakpoint marks, which the framework keeps a copy of and
       the wave area shows as its marker line. */
    bool zeroBreakpointMarks = false;

    /** The section's wave collects the positions where it jumps, which its module reads to ramp across them
        instead of clicking. */
    bool collectsJumps = false;

    /** A one-shot wave of the section holds its end value at once instead of fading to it. */
    bool holdsEndAtOnce = false;

    /** The LFO smoothing a section starts from. */
    float defaultLfoSmoothing = 0.0f;

    std::vector<WarpelFactoryWave> factoryWaves;

    /** A per-section number stored for the code that reads it (0, 1 or 2 in the configurations). */
    int32_t intValue = 0;

    /** The section's tips in the text catalogue: LFO length, speed as frequency, speed as period, pitch
        offset, envelope threshold, envelope amount. */
    std::array<const TextEntry*, 6> tips{};

    /** The envelope follower's mode selector is shown. */
    bool followerModeShown = false;

    /** The envelope follower has high-pass and low-pass host parameters. */
    bool envelopeFilters = false;

    /** The envelope follower has a shift host parameter. */
    bool envelopeShift = false;

    /** The follower's mode selector offers "Follow" and "Duck" (instead of "Add" and "Multiply"). */
    bool followDuckModes = false;

    /** The envelope follower has a makeup host parameter; band linking leaves the section out. */
    bool hasMakeup = false;

    /** The section has an envelope follower with host parameters and envelope ports. */
    bool hasEnvelopeFollower = false;

    /** The envelope follower's depth choices. */
    std::array<int32_t, 3> followerDepthFactors{2, 4, 8};
};

/** A quick preset of a module's own (`WarpelConfig::quickPresets`): its name, its bank and the key of its
    tip in the product's texts. */
struct WarpelQuickPreset
{
    const char* name;
    const BinaryObject* bank;
    const char* textKey;
};

/** The kind of user sound files a module plays (`WarpelConfig::userSoundFiles`). */
enum class UserSoundFiles
{
    none,
    noises,
    impulseResponses
};

/** Host parameter flags of a module (`WarpelConfig::parameterFlags`). */
namespace WarpelParameterFlags
{
    /** The module has no host parameters at all: its block is empty, without alignment placeholders. */
    constexpr int32_t none = 0x01;
    /** The module has the on/off parameter. */
    constexpr int32_t onOff = 0x02;
    /** The module has the three band mix parameters. */
    constexpr int32_t bandMixes = 0x04;
    /** The module has the two crossover parameters. */
    constexpr int32_t crossover = 0x08;
    /** Each section has LFO parameters. */
    constexpr int32_t sectionLfos = 0x10;

    /** What most modules have: everything but "none". */
    constexpr int32_t standard = onOff | bandMixes | crossover | sectionLfos;
} // namespace WarpelParameterFlags

/** How a module describes itself to the rest of the program: its names, its feature flags, its sections
    and the creators of its host parameters and its audio processor (its panel is the editor's:
   `createModulePanel`). The registry builds one per module from the module's description, once on first use
   (any thread); never copied and read-only afterwards. */
struct WarpelConfig
{
    WarpelConfig() = default;
    WarpelConfig (const WarpelConfig&) = delete;
    WarpelConfig& operator= (const WarpelConfig&) = delete;

    using ParameterCreator = std::function<void (WarpelParameterCreator&)>;
    using ProcessorFactory = std::function<std::unique_ptr<WarpelProcessor> (const WarpelProcessorSetup&)>;
    using DocumentListenerFactory = std::function<std::unique_ptr<StateValueListener> (PluginState&)>;
    using DocumentServicesFactory = std::unique_ptr<WarpelDocumentServices> (*) (ProductBaseContext&,
                                                                                 PluginState&);
    using LoadedDocumentPreparer = void (*) (PluginState&);
    using UserSideServicesFactory = std::unique_ptr<WarpelDocumentServices> (*) (ProductBaseContext&,
                                                                                 AudioPluginContext&);

    WarpelId warpelId = firstWarpelId;

    /** Lower-case key ("time"). */
    juce::String key;

    /** The module's stand-alone name ("TimeWarpel"), from which the wave buttons build identifiers. */
    juce::String legacyName;

    /** The name of the on/off host parameter, which is this followed by " On" ("TimeWarpel On"). */
    juce::String hostName;

    /** The name in host parameter names ("Time"); also the name of the favourite-wave folder. */
    juce::String name;

    /** The name in module lists and messages. */
    juce::String listName;

    /** The short name ("Comp"). */
    juce::String shortName;

    /** The module's description in the text catalogue (read where it is shown, so that it is the loaded
        text); none for a module without one. */
    const TextEntry* description = nullptr;

    /** The band mix control is captioned "Dry/Wet" (else "Mix"). */
    bool dryWetCaption = false;

    /** Each section gets a linear modulation trigger smoother. */
    bool modulationTriggerSmoothing = false;

    /** Each section gets a cubic modulation trigger smoother, and a linear one as well. */
    bool cubicTriggerSmoothing = false;

    /** The module's output gets an audio trigger smoother, handed `audioTriggerSmoothingValue`. */
    bool audioTriggerSmoothing = false;
    int32_t audioTriggerSmoothingValue = 0;

    /** The module has factory and favourite waves. */
    bool hasFavouriteWaves = false;

    /** The module is created, shown and processed. */
    bool enabled = false;

    std::vector<WarpelSectionConfig> sections;

    /** The section that stands for the module in the module browser. */
    int32_t mainSectionIndex = 0;

    /** Adds the module's own host parameters. */
    ParameterCreator createParameters;

    /** `WarpelParameterFlags`. */
    int32_t parameterFlags = WarpelParameterFlags::standard;

    /** The band's own value ports and the document values that feed them, in the order the module's
        processor names them; null for a module without any. */
    BandPortDeclaration bandPorts = nullptr;

    /** Builds the module's audio processor. Empty while the module has no processor of its own; the module
        then runs as the module processor base, which passes its audio through. */
    ProcessorFactory createProcessor;

    /** Keeps the module's own parts of the user document in step for as long as the plug-in's processor
        keeps the returned listener (Time gives its bands their lines). Empty for a module with none. */
    DocumentListenerFactory createDocumentListener;

    /** Builds the module's services of the user document that need the instance's context (background
        loaders, decoded user files, rings); the context attaches them once and keeps them while it lives.
        Null for a module with none. */
    DocumentServicesFactory createDocumentServices = nullptr;

    /** Builds what the module tells the user about the user document (a notification while a file it plays is
        missing); the processor makes it once, after the first documents are loaded, and keeps it while it
        lives. Null for a module with nothing to tell. */
    UserSideServicesFactory createUserSideServices = nullptr;

    /** Tidies the module's part of a loaded document before it is applied (on the loading thread, touching
        only that document). Null for a module with nothing to tidy. */
    LoadedDocumentPreparer prepareLoadedDocument = nullptr;

    /** The module's own quick presets, offered after the "Init" one that every module has. */
    std::vector<WarpelQuickPreset> quickPresets;

    /** The user's sound files the module plays: the context keeps their source (scanned while the module is
        enabled) and its file dialog. */
    UserSoundFiles userSoundFiles = UserSoundFiles::none;

    /** The module's two buttons in the module browser (null until the pictures exist). */
    const BinaryObject* icon = nullptr;
    const BinaryObject* bigIcon = nullptr;

    /** The module's colour set (ARGB), indexed 0 to 6 by the style sheet. */
    std::array<uint32_t, 7> colours{};

    /** The module is listed among the tools of the module browser. */
    bool isTool = false;

    /** The module's LFOs run (their positions are shown) but their output stays at 1: the module reads its
        waves itself. */
    bool holdsModulation = false;

    /** The preset browser offers the module in its filter: presets are told apart by the modules that shape
        their sound. */
    bool listedInPresetFilter = true;

    /** While the module runs, the plug-in reports the constant base latency, whatever the module's own: the
        base delay makes up the difference, so switching the module on or off keeps the host's latency. */
    bool hasConstantLatency = false;

    /** The module's latency depends on its LFOs' timing and trigger modes (it delays its signal while an
        LFO is retriggered with trigger smoothing on): the plug-in's latency is recomputed when they change.
     */
    bool latencyFollowsLfoTriggers = false;

    /** The module's panel draws the vector-scope picture, which the editor hands it. */
    bool drawsVectorScope = false;

    /** The labels of the wave area's time axis, whatever the LFO's timing (waves laid out in bars); empty:
        the labels follow the LFO's timing. */
    juce::StringArray fixedTimeLabels;

    /** The tips of the on/off and remove buttons of the module's tab, which name what the module is. */
    const TextEntry* onOffButtonTip = nullptr;
    const TextEntry* removeButtonTip = nullptr;

    /** The tips of the LFO trigger buttons ("Sync", "MIDI", "Audio") and of the loop button, which say what
        a trigger starts in this module. */
    std::array<const TextEntry*, 3> triggerButtonTips{};
    const TextEntry* loopButtonTip = nullptr;
};
} // namespace wr
