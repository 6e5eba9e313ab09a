#pragma once

#include "state/persist/ReaderLimit.h"

#include <juce_core/juce_core.h>

namespace wr
{
/** Why a load was refused, as the user is told: only a document of a later version is called newer. */
enum class LoadRefusal
{
    /** The data is of a known kind but cannot be read: cut, corrupt, or holding values no version wrote. */
    damaged,
    /** The data passes a limit that no saved document reaches. */
    tooLarge,
    /** An intact document passes one of the readers' limits (`ReaderLimit`), each told as what it means
        for a preset: */
    nestedTooDeeply,
    tooManyElements,
    tooManyValues,
    tooManyEntries,
    tooManyReferencesInText,
    tooManyReferences,
    /** The data is of no kind a preset is stored in. */
    notAPreset,
    /** There are no bytes at all. */
    empty,
    /** A document of a later version than this build knows. */
    newerVersion
};

/** What a load reads, as the lines of its refusal call it: a preset (the library's, a program file's, a quick
    preset's, and a host's state, as the catalogue's refusal texts name each), or the Standalone's last
    session. */
enum class LoadedKind
{
    preset,
    session
};

/** What a refusal of a load that is no preset's is told by, as catalogue keys: the status line and the
    report's headline, and the paragraph under the headline (none: no paragraph); and what its error lines
    call the data. */
struct LoadRefusalTexts
{
    const char* headline = nullptr;
    const char* note = nullptr;
    LoadedKind kind = LoadedKind::preset;
};

/** The texts of the load feedback: the catalogue keys, the fixed report texts and the report's composition.
 */
struct LoadReport
{
    static constexpr const char* loadPresetSuccess = "loadPresetSuccess";
    /** The status of a legacy program loaded without errors. */
    static constexpr const char* loadPresetLegacy = "loadPresetLegacy";
    /** The status, and the report's headline, of a load that succeeded with errors. */
    static constexpr const char* loadPresetWithErrors = "loadPresetWithErrors";
    static constexpr const char* loadPresetFailedNewerVersion = "loadPresetFailedNewerVersion";
    static constexpr const char* errorPresetFailedToLoadDefault = "errorPresetFailedToLoadDefault";
    static constexpr const char* errorPresetFailedToLoadHeadline = "errorPresetFailedToLoadHeadline";
    static constexpr const char* errorPresetFailedToLoadBinaryData = "errorPresetFailedToLoadBinaryData";
    /** The same error of a last session's packed data. */
    static constexpr const char* lastSessionCompressedDataDamaged = "lastSessionCompressedDataDamaged";
    /** Statuses of refused loads other than a newer document's. */
    static constexpr const char* loadPresetFailedDamaged = "loadPresetFailedDamaged";
    static constexpr const char* loadPresetFailedTooLarge = "loadPresetFailedTooLarge";
    static constexpr const char* loadPresetFailedNotAPreset = "loadPresetFailedNotAPreset";
    static constexpr const char* loadPresetFailedEmpty = "loadPresetFailedEmpty";
    /** A host's stream that its wrapper could not read (one that cannot be read from its start, or whose
       reads miscount). */
    static constexpr const char* loadPresetFailedUnreadable = "loadPresetFailedUnreadable";
    static constexpr const char* loadPresetFailedNestedTooDeeply = "loadPresetFailedNestedTooDeeply";
    static constexpr const char* loadPresetFailedTooManyElements = "loadPresetFailedTooManyElements";
    static constexpr const char* loadPresetFailedTooManyValues = "loadPresetFailedTooManyValues";
    static constexpr const char* loadPresetFailedTooManyEntries = "loadPresetFailedTooManyEntries";
    static constexpr const char* loadPresetFailedTooManyReferencesInText =
        "loadPresetFailedTooManyReferencesInText";
    static constexpr const char* loadPresetFailedTooManyReferences = "loadPresetFailedTooManyReferences";
    /** A refused restore of the Standalone's last session: the headline, and what the Standalone starts with
        instead (the rack of a first start, or the settings chosen for start-up). */
    static constexpr const char* lastSessionNotRestored = "lastSessionNotRestored";
    static constexpr const char* lastSessionNotRestoredFreshRack = "lastSessionNotRestoredFreshRack";
    static constexpr const char* lastSessionNotRestoredStartupSettings =
        "lastSessionNotRestoredStartupSettings";
    /** A restored last session's headline and status (not a preset's): read whole, or with errors. */
    static constexpr const char* lastSessionRestored = "lastSessionRestored";
    static constexpr const char* lastSessionRestoredWithErrors = "lastSessionRestoredWithErrors";

    /** Ids of the two string events a load posts. */
    static constexpr int statusMessageEventId = 1;
    static constexpr int reportEventId = 2;

    static constexpr const char* noMatchingLoader = "No matching Loader found.";
    static constexpr const char* treeInvalid = "ValueTree invalid.";
    static constexpr const char* versionNotFound = "Document version not found.";
    static constexpr const char* legacyNotSupported = "Legacy document not supported.";
    // The texts below quote what the document stored as every report quotes a text from outside
    // (`OutsideText::quote`).
    /** The product and version a document of a version this build does not read names in its metadata. */
    static juce::String createdWith (const juce::String& productName, const juce::String& productVersion);
    /** The refusal of a document whose metadata holds no version while its root names `rootVersion`. */
    static juce::String versionOnlyAtRoot (const juce::String& rootVersion);
    /** The reason that follows `createdWith` when a version is not one this build reads: `version` is the
        metadata's, or the root's when `atRoot` (its metadata naming a known one). */
    static juce::String unknownVersion (const juce::String& version, bool atRoot,
                                        const juce::String& newestKnown);
    /** Refusals of inputs past the containers' limits. */
    static constexpr const char* documentTooLarge = "Document data exceeds the size limit.";
    static constexpr const char* nestedTooDeeply = "Document containers are nested too deeply.";
    /** A packed container that unpacked cleanly but holds nothing a loader recognises. */
    static constexpr const char* packedContentUnknown =
        "The packed data unpacked cleanly but holds no document of a known kind.";
    /** A packed container whose content is packed again (gzip or zlib without a container's mark). */
    static juce::String packedAgain (LoadedKind kind = LoadedKind::preset);

    /** What the error lines of a refusal call the data: "preset" or "session" (its plural adds an "s"). */
    static const char* nounOf (LoadedKind kind);
    /** The catalogue key of the error of packed data that cannot be unpacked. */
    static const char* compressedDataDamagedKeyOf (LoadedKind kind);

    /** The catalogue key of the status of a load refused for that reason. */
    static const char* statusKeyOf (LoadRefusal refusal);
    /** Why a load is refused whose document passed the limit (`tooLarge` for none). */
    static LoadRefusal refusalOf (ReaderLimit limit);

    /** "Errors:\n- " + errors joined by "\n- " + "\n\n", then the same for "Warnings:"; empty when both lists
        are empty. Each line is made plain markup (`escapeTextMarkup`): the report is shown as markup. The
        lists come capped from their sources (the decoder's, `ValueTreeTranscoderSettings::getErrors`, name
        the first `CappedList::named` lines of each kind and count the rest in one line after them), so the
        report holds as many lines as its sources name (see docs/ARCHITECTURE.md). Costs in proportion to
        the lists. */
    static juce::String compose (const juce::StringArray& errors, const juce::StringArray& warnings);
};
} // namespace wr
