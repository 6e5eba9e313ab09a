#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** The texts of the load feedback: the catalogue keys, the fixed report texts and the report's composition.
 */
struct LoadReport
{
    static constexpr const char* loadPresetSuccess = "loadPresetSuccess";
    /** The status, and the report's headline, of a load that succeeded with errors. */
    static constexpr const char* loadPresetWithErrors = "loadPresetWithErrors";
    static constexpr const char* loadPresetFailedNewerVersion = "loadPresetFailedNewerVersion";
    static constexpr const char* errorPresetFailedToLoadDefault = "errorPresetFailedToLoadDefault";
    static constexpr const char* errorPresetFailedToLoadHeadline = "errorPresetFailedToLoadHeadline";
    static constexpr const char* errorPresetFailedToLoadBinaryData = "errorPresetFailedToLoadBinaryData";

    /** Ids of the two string events a load posts. */
    static constexpr int statusMessageEventId = 1;
    static constexpr int reportEventId = 2;

    static constexpr const char* noMatchingLoader = "No matching Loader found.";
    static constexpr const char* treeInvalid = "ValueTree invalid.";
    static constexpr const char* versionNotFound = "Document version not found.";
    static constexpr const char* createdWith = "Document was created with ";
    static constexpr const char* legacyNotSupported = "Legacy document not supported.";
    /** Refusals of inputs past the containers' limits. */
    static constexpr const char* documentTooLarge = "Document data exceeds the size limit.";
    static constexpr const char* nestedTooDeeply = "Document containers are nested too deeply.";
    /** A packed container that unpacked cleanly but holds nothing a loader recognises. */
    static constexpr const char* packedContentUnknown =
        "The packed data unpacked cleanly but holds no document of a known kind.";

    /** "Errors:\n- " + errors joined by "\n- " + "\n\n", then the same for "Warnings:"; empty when both lists
        are empty. */
    static juce::String compose (const juce::StringArray& errors, const juce::StringArray& warnings);
};
} // namespace wr
