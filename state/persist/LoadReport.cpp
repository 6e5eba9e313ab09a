#include "state/persist/LoadReport.h"

#include "runtime/text/MarkupEscape.h"
#include "runtime/text/OutsideText.h"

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

juce::String LoadReport::createdWith (const juce::String& productName, const juce::String& productVersion)
{
    return "Document was created with " + OutsideText::quote (productName) + " version " +
           OutsideText::quote (productVersion) + ".";
}

juce::String LoadReport::versionOnlyAtRoot (const juce::String& rootVersion)
{
    return "Document version not found in its metadata (its root names version " +
           OutsideText::quote (rootVersion) + ").";
}

juce::String LoadReport::unknownVersion (const juce::String& version, bool atRoot,
                                         const juce::String& newestKnown)
{
    const auto quoted = OutsideText::quote (version);
    return (atRoot ? "Its root names version " + quoted + ", which this build does not read"
                   : "Its version " + quoted + " is not one this build reads") +
           " (it reads versions up to \"" + newestKnown + "\").";
}

juce::String LoadReport::compose (const juce::StringArray& errors, const juce::StringArray& warnings)
{
    // The report is shown as markup, and its lines quote what the document stored (values, type names):
    // each is made plain, so that a crafted preset can put no link into the dialog. Joined in one piece: a
    // damaged document can give thousands of lines.
    const auto list = [] (const char* heading, const juce::StringArray& lines)
    {
        juce::StringArray plain;
        plain.ensureStorageAllocated (lines.size());
        for (const auto& line : lines)
            plain.add (escapeTextMarkup (line));
        return heading + ("\n- " + plain.joinIntoString ("\n- ")) + "\n\n";
    };
    juce::String text;
    if (!errors.isEmpty())
        text = list ("Errors:", errors);
    if (!warnings.isEmpty())
        text += list ("Warnings:", warnings);
    return text;
}
} // namespace wr
