#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <functional>

namespace wr
{
/** The report behind the system-information dialog: what build runs, in which plug-in format and bus
    layout, in which host at which tempo and sample rate, on which system and processor. A tree of titled
    sections ("Section", first property "SectionTitle") whose rows are the following properties.

    The text layer cannot see the host-facing processor, so the processor describes itself in `Inputs`. */
namespace SystemInformation
{
    struct Inputs
    {
        /** Channels of the first input and output bus (0 when there is none) and of the second input bus. */
        int mainInputChannels = 0;
        int mainOutputChannels = 0;
        int sidechainChannels = 0;
        /** The plug-in wrapper type as the host-facing processor numbers it (0 undefined … 8 LV2). */
        int wrapperType = 0;
        double tempo = 120.0;
        float sampleRate = 44100.0f;
        /** The host's description; empty when the host is not recognised. */
        juce::String hostDescription;
        /** Whether the preset library counts a user name as one of its administrators. */
        std::function<bool (const juce::String&)> isLibraryAdministrator;
    };

    /** The whole report, its five sections in order: "Build", "Plugin", "Host", "System", "CPU". */
    juce::ValueTree collect (const Inputs& inputs);

    // The row formats, each exactly as the report prints it.

    /** 8 decimals, then trailing zeros and a trailing point removed: 120, 92.5, 0.125. */
    juce::String formatTempo (double beatsPerMinute);
    /** Six significant digits: 44100. */
    juce::String formatSampleRate (float sampleRate);
    /** Whole megabytes / 1024 with 3 decimals: "16.000 GB (total)". */
    juce::String formatMemory (std::int64_t bytes);
    /** The 32-bit millisecond counter in days with 3 decimals: "1.500 days". */
    juce::String formatUpTime (std::uint32_t milliseconds);
    /** Whole megahertz / 1000 with 3 decimals and " GHz (current)", or "Unknown" when below 1 MHz. */
    juce::String formatSpeed (std::int64_t hertz);
    /** Octal permission bits (at least three digits), "U" when the owner is the user, "G" when the group is.
     */
    juce::String formatPermissions (unsigned int mode, bool ownedByUser, bool groupOfUser);
    /** "Stereo In"/"Mono In", ", ", "Stereo Out"/"Mono Out", then ", Sidechain" when it has channels. */
    juce::String formatChannels (int inputChannels, int outputChannels, int sidechainChannels);
    /** The wrapper type's description: "Undefined", "VST", "VST3", "AU", "AUv3", "AAX", "Standalone",
       "Unity", "LV2" for 0 to 8, empty otherwise. */
    juce::String describeWrapperType (int wrapperType);
    /** The vendor text: trimmed; when empty "Apple" for an Apple model, otherwise "Unknown". */
    juce::String describeVendor (const juce::String& vendorId, const juce::String& model);
} // namespace SystemInformation
} // namespace wr
