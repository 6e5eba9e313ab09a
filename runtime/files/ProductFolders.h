#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** Names of the product and of the per-user folders where it keeps its files. None of these
    functions creates a folder. */
namespace ProductInfo
{
    /** The program version, also part of versioned preference keys. */
    inline constexpr const char* programVersion = "3.5.2";

    /** The product's display name. */
    inline constexpr const char* displayName = "WarpelRack 3";

    /** The build variant, the suffix of preference keys stored per version and variant. */
    inline constexpr const char* variant = "Full";

    /** The maker's folder inside the user's application-data and documents folders. */
    inline constexpr const char* makerFolderName = "Quorvane";

    /** The maker's reverse domain name, the start of the preferences domain. */
    inline constexpr const char* makerReverseDomain = "com.quorvane";
} // namespace ProductInfo

/** The product folder name built from a version and a display name: the display name without
    trailing digits and spaces and without any space, followed by the major version unless it
    is "1". */
juce::String makeProductFolderName (const juce::String& version, const juce::String& displayName);

/** "WarpelRack3". */
juce::String getProductFolderName();

/** The user's application-data folder (XDG data home), then the maker's folder. Files the
    maker's products share (the wave clipboard) live here. */
juce::File getMakerDataFolder();

/** The maker's data folder (above), then the product folder. */
juce::File getProductDataFolder();

/** The user's documents folder (XDG), then the maker's folder, then the given name. */
juce::File getMakerDocumentsFolder (const juce::String& name);
} // namespace wr
