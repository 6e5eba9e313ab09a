#pragma once

#include <juce_core/juce_core.h>

#include "runtime/prefs/PreferenceKey.h"

#include <array>
#include <cstdint>
#include <string>

namespace wr
{
/** Names and numbers that many parts of the program share.

    Every constant is an inline variable: the program holds one copy, built under its guard by the
    first unit that includes this header, before that unit's own statics (see
    "resources/StaticInitialisation.h"). They depend on literals only and are read-only afterwards,
    from any thread. Settings that can change at run time (addresses, keys) are not here but in
    "resources/constants/ServiceSettings.h". */
namespace SharedConstants
{
    //==============================================================================================
    // Vocabulary of the value-tree document.

    /** Attribute that holds a member's name, as in "<float id='mix' value='1.0'/>". */
    inline const juce::Identifier idAttribute{"id"};
    /** Attribute that holds a simple member's value. */
    inline const juce::Identifier valueAttribute{"value"};
    /** Marker used by the value-tree codec. */
    inline const juce::Identifier emptyMarker{"empty"};
    inline const juce::Identifier boolType{"bool"};
    /** Element type of an array member, such as the "points" of a wave. */
    inline const juce::Identifier enumerationType{"enumeration"};
    inline const juce::Identifier intType{"int"};
    inline const juce::Identifier floatType{"float"};
    inline const juce::Identifier stringType{"string"};
    /** Attribute that holds the version of a versioned node, such as the document root. */
    inline const juce::Identifier versionAttribute{"version"};
    /** Element type of the document root. */
    inline const juce::Identifier pluginStateType{"PluginState"};

    //==============================================================================================
    // Strings.

    /** Name of the member that holds old host-parameter values. */
    inline const juce::String parameterSubtreeName{"parameters"};

    /** Note names from C (0) to B (11). */
    inline const std::array<juce::String, 12> noteNames{"C",  "C#", "D",  "D#", "E",  "F",
                                                        "F#", "G",  "G#", "A",  "A#", "B"};

    /** The plug-in's reverse-domain identifier, the domain of its preferences. */
    inline const juce::String preferencesIdentifier{PreferenceKey::getDomain()};

    /** Band names, Low (0) to High (2). */
    inline const std::array<juce::String, 3> bandNames{"Low", "Mid", "High"};

    /** File names of the default favourite waves. */
    inline const std::array<juce::String, 9> defaultFavouriteWaveFileNames{
        "Wave1.json", "Wave2.json", "Wave3.json", "Wave4.json", "Wave5.json",
        "Wave6.json", "Wave7.json", "Wave8.json", "Wave9.json"};

    /** Identifies the preset library (database filters, packs, synchronisation, quick presets). */
    inline const juce::String libraryIdentifier{"29a21752910331d5253501663ae65919"};

    /** The MIDI state's type name and its members' names. */
    inline const juce::Identifier midiStateType{"MidiState"};
    inline const juce::String inChannel{"inChannel"};
    inline const juce::String inDevice{"inDevice"};

    /** Names of the parts of composite controls and of layout anchors. */
    namespace PartNames
    {
        inline const juce::Identifier front{"FRONT"};
        inline const juce::Identifier front1{"FRONT1"};
        inline const juce::Identifier front2{"FRONT2"};
        inline const juce::Identifier front3{"FRONT3"};
        inline const juce::Identifier caption{"CAPTION"};
        inline const juce::Identifier label{"LABEL"};
        inline const juce::Identifier value{"VALUE"};
        inline const juce::Identifier caption1{"CAPTION1"};
        inline const juce::Identifier label1{"LABEL1"};
        inline const juce::Identifier value1{"VALUE1"};
        inline const juce::Identifier back{"BACK"};
        inline const juce::Identifier back1{"BACK1"};
        inline const juce::Identifier left{"LEFT"};
        inline const juce::Identifier center{"CENTER"};
        inline const juce::Identifier right{"RIGHT"};
        inline const juce::Identifier handle{"HANDLE"};
        inline const juce::Identifier bar{"BAR"};
        inline const juce::Identifier slot{"SLOT"};
    } // namespace PartNames

    //==============================================================================================
    // State loading and saving.

    /** Names under which a program's name and tag are stored. */
    inline const juce::String programNameKey{"ProgramName"};
    inline const juce::String programTagKey{"ProgramTag"};
    /** Name of the save time. */
    inline const juce::String timestampKey{"timestamp"};
    /** Container markers of a state chunk. */
    inline const juce::String zipMarker{"#zip#"};
    inline const juce::String zipFileMarker{"#zipFile#"};
    /** The prefix that identifies an XML state. */
    inline const juce::String xmlPrefix{"<?xml"};

    //==============================================================================================
    // Crash log, file providers, built-in entries, web requests.

    /** Identifies this product's crash-log uploads. The key that signs them is a setting. */
    inline const juce::String crashLogIdentifier{"c6a556c384bb16a5b250ab88c7972b88"};

    inline const juce::String reverbFileProviderId{"ReverbFilePathProviderId"};
    inline const juce::String noiseFileProviderId{"NoiseFilePathProviderId"};

    inline const juce::String noiseOffEntry{"1 NOISE/1 Basic/0 Off 0.generated"};
    inline const juce::String whiteNoiseEntry{"1 NOISE/1 Basic/1 White Noise 110.generated"};
    inline const juce::String reverbOffEntry{"01 HALL/00 Standard/00 Off 0.generated"};
    /** Served from the embedded "ir_standard_hall_1.wav". */
    inline const juce::String standardHallEntry{"01 HALL/00 Standard/00 Standard Hall 1 0.generated"};

    /** File patterns of the user noise and impulse-response folders. */
    inline const juce::StringArray audioFilePatterns{"*.wav", "*.aif", "*.aiff"};

    /** The URL-safe base64 alphabet (RFC 4648, section 5) of the web requests' encoder. */
    inline const std::string encoderAlphabet{
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"};

    //==============================================================================================
    // Numbers.

    /** log2(e), for the wave oscillator. */
    inline constexpr float log2e = 1.44269502f;

    /** The justification of texts, labels, drawings and tips whose style gives none: centred. */
    inline constexpr int defaultJustification = 36;

    /** Colours as 32-bit ARGB. */
    inline constexpr std::uint32_t white = 0xFFFFFFFFu;
    inline constexpr std::uint32_t black = 0xFF000000u;
    inline constexpr std::uint32_t transparentWhite = 0x00FFFFFFu;
    inline constexpr std::uint32_t transparentBlack = 0x00000000u;
    inline constexpr std::uint32_t accentColour = 0xFFEC7811u;
    inline constexpr std::uint32_t defaultColourAttribute = 0xFFFFFFFFu;

    /** Paddings of the module wave panel and the module panel, four integers in this order. */
    inline constexpr std::array<int, 4> wavePanelPadding1{16, 12, 11, 13};
    inline constexpr std::array<int, 4> wavePanelPadding2{0, 0, 0, 0};
    inline constexpr std::array<int, 4> wavePanelPadding3{8, 8, 8, 8};
    inline constexpr std::array<int, 4> wavePanelPadding4{3, 12, 3, 5};
    inline constexpr std::array<int, 4> modulePanelPadding1{10, 10, 10, 10};
    inline constexpr std::array<int, 4> modulePanelPadding2{10, 0, 10, 10};

    /** Trailing samples whose magnitude does not exceed this are silence: 2^-20. */
    inline constexpr float silenceThreshold = 9.5367431640625e-07f;

    inline constexpr float sqrt2 = 1.41421354f;
} // namespace SharedConstants
} // namespace wr
