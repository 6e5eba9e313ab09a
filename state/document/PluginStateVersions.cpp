#include "state/document/PluginStateVersions.h"

#include "state/codec/ValueTreeAccessor.h"
#include "state/legacy/LegacyBankState.h"
#include "state/types/VersionedTypeDescriptor.h"

namespace wr
{
juce::String PluginStateVersions::getCurrentVersionName()
{
    return juce::String (kCurrentVersion);
}

juce::String PluginStateVersions::getLegacyVersionName()
{
    return "Legacy";
}

juce::StringArray PluginStateVersions::getVersionNames()
{
    juce::StringArray names;
    for (int version = kOldestVersion; version <= kCurrentVersion; ++version)
        names.add (juce::String (version));
    return names;
}

int PluginStateVersions::parseVersion (const juce::String& versionName)
{
    // A version's name is its number's text: digits without a leading zero. The characters are decoded as
    // the library's text comparison decodes them, so that exactly the names equal to such a text are read,
    // without making the text of every version to compare with.
    auto characters = versionName.getCharPointer();
    int version = 0;
    int digits = 0;
    for (auto c = characters.getAndAdvance(); c != 0; c = characters.getAndAdvance())
    {
        if (c < '0' || c > '9' || (digits == 1 && version == 0) || ++digits > 3)
            return -1;
        version = version * 10 + static_cast<int> (c - '0');
    }
    return digits > 0 && version >= kOldestVersion && version <= kCurrentVersion ? version : -1;
}

juce::String PluginStateVersions::checkUpgradable (const juce::String& versionName)
{
    const int version = parseVersion (versionName);
    if (version < 0)
        return "Document version " + versionName.quoted() + " is not a known version.";
    for (int from = version; from < kCurrentVersion; ++from)
        if (getUpgradeStep (from) == nullptr)
            return "Document version " + versionName + " cannot be loaded: the upgrade from version " +
                   juce::String (from) + " to version " + juce::String (from + 1) + " is not available.";
    return {};
}

void PluginStateVersions::registerVersions (VersionedTypeDescriptorBuilder& builder)
{
    // From the newest step down, so that each step's target is registered before it is looked up.
    for (int from = kCurrentVersion - 1; from >= kOldestVersion; --from)
    {
        const juce::String name (from);
        const juce::String target (from + 1);
        if (auto step = getUpgradeStep (from))
        {
            builder.translatorVt (name, step, target);
            continue;
        }
        builder.translator (
            name,
            [from] (ValueTreeAccessor&)
            {
                throw DocumentUpgradeUnavailable ("Document version " + juce::String (from).toStdString() +
                                                  " cannot be upgraded to version " +
                                                  juce::String (from + 1).toStdString() +
                                                  ": that upgrade is not available.");
            },
            target);
    }

    // Legacy banks are written as a document of the oldest version, which then upgrades like a stored one.
    builder.legacy<LegacyBankState> (getLegacyVersionName(), juce::String (kOldestVersion),
                                     [] (const LegacyBankState& bank, ServiceProvider* services)
                                     {
                                         juce::ValueTree root ("PluginState");
                                         ValueTreeAccessor document (root, nullptr);
                                         convertLegacyBankState (&bank, document, services);
                                         return root;
                                     });
}
} // namespace wr
