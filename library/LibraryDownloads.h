#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** The sound files of the library service that the download table lists: the Noise module's noise
    samples and the Reverb module's impulse responses. Paths are category folder / sub-category
    folder / file name. The lists are built once from a small description and never change. */
namespace LibraryDownloads
{
    /** The 82 noise files of the first release. */
    const juce::StringArray& getOriginalNoisePaths();
    /** The 41 noise files added later: 24 under "CYMBAL", then 17 under "PERCUSSION". */
    const juce::StringArray& getAddedNoisePaths();
    /** The 128 current impulse responses, by category folder "01 HALL" (19) to "06 NON-LINEAR"
        (24); the first two are the generated "Off" and "Standard Hall" entries. */
    const juce::StringArray& getImpulseResponsePaths();
    /** Names of which either, listed once, marks the outdated impulse-response list. */
    const juce::StringArray& getOutdatedImpulseResponseMarkers();

    /** True for the impulse responses that the program generates itself (no download needed). */
    bool isGenerated (const juce::String& path);
} // namespace LibraryDownloads
} // namespace wr
