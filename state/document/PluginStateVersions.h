#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>

namespace wr
{
class LegacyBankState;
class ValueTreeAccessor;
class VersionedTypeDescriptorBuilder;

/** Raised when a document needs an upgrade step that this build does not have. The document is then never
    decoded: reading it as if it had the current shape would silently lose or misread settings. */
class DocumentUpgradeUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** The versions of the plug-in document: "71" (current) down to "14", each older one upgraded into the
    next by its step, and "Legacy", converted into a version-"14" document.

    Every version is registered on the document's description whether or not its step exists yet. A
    version whose step is missing is registered with a step that refuses the document (throwing
    `DocumentUpgradeUnavailable` with a text naming the version); loaders ask `checkUpgradable` first so that
    they can refuse such a document before any step runs. */
class PluginStateVersions
{
public:
    using UpgradeStep = void (*) (ValueTreeAccessor&);

    static constexpr int kOldestVersion = 14;
    static constexpr int kCurrentVersion = 71;

    /** "71". */
    static juce::String getCurrentVersionName();

    /** "Legacy". */
    static juce::String getLegacyVersionName();

    /** "14" to "71", oldest first. */
    static juce::StringArray getVersionNames();

    /** The step that rewrites a document of version `from` into version `from` + 1; null while this build
        has none. */
    static UpgradeStep getUpgradeStep (int from);

    /** Empty when a document stamped with the version can be brought to the current version; otherwise the
        text that refuses it, naming its version (and the first missing step). Version names compare exactly:
        "071" and " 71" are no versions. */
    static juce::String checkUpgradable (const juce::String& versionName);

    /** The number of a version name, or -1 when the text names no tree version ("Legacy" included). */
    static int parseVersion (const juce::String& versionName);

    /** Registers "70" down to "14" and then "Legacy" on a builder that holds the current version "71". */
    static void registerVersions (VersionedTypeDescriptorBuilder& builder);
};
} // namespace wr
