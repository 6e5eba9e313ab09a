#include "state/persist/LoadReport.h"

namespace wr
{
const char* LoadReport::statusKeyOf (LoadRefusal refusal)
{
    switch (refusal)
    {
    case LoadRefusal::newerVersion:
        return loadPresetFailedNewerVersion;
    case LoadRefusal::tooLarge:
        return loadPresetFailedTooLarge;
    case LoadRefusal::notAPreset:
        return loadPresetFailedNotAPreset;
    case LoadRefusal::empty:
        return loadPresetFailedEmpty;
    case LoadRefusal::damaged:
    default:
        return loadPresetFailedDamaged;
    }
}

juce::String LoadReport::versionOnlyAtRoot (const juce::String& rootVersion)
{
    return "Document version not found in its metadata (its root names version \"" + rootVersion + "\").";
}

juce::String LoadReport::unknownVersion (const juce::String& version, bool atRoot,
                                         const juce::String& newestKnown)
{
    return (atRoot ? "Its root names version \"" + version + "\", which this build does not read"
                   : "Its version \"" + version + "\" is not one this build reads") +
           " (it reads versions up to \"" + newestKnown + "\").";
}

juce::String LoadReport::compose (const juce::StringArray& errors, const juce::StringArray& warnings)
{
    juce::String text;
    if (!errors.isEmpty())
        text = "Errors:\n- " + errors.joinIntoString ("\n- ") + "\n\n";
    if (!warnings.isEmpty())
        text += "Warnings:\n- " + warnings.joinIntoString ("\n- ") + "\n\n";
    return text;
}
} // namespace wr
