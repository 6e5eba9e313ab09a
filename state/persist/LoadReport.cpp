#include "state/persist/LoadReport.h"

#include "runtime/text/MarkupEscape.h"
#include "runtime/text/OutsideText.h"
#include "state/persist/StoredValueText.h"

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
    case LoadRefusal::nestedTooDeeply:
        return loadPresetFailedNestedTooDeeply;
    case LoadRefusal::tooManyElements:
        return loadPresetFailedTooManyElements;
    case LoadRefusal::tooManyValues:
        return loadPresetFailedTooManyValues;
    case LoadRefusal::tooManyEntries:
        return loadPresetFailedTooManyEntries;
    case LoadRefusal::tooManyReferencesInText:
        return loadPresetFailedTooManyReferencesInText;
    case LoadRefusal::tooManyReferences:
        return loadPresetFailedTooManyReferences;
    case LoadRefusal::damaged:
    default:
        return loadPresetFailedDamaged;
    }
}

const char* LoadReport::nounOf (LoadedKind kind)
{
    return kind == LoadedKind::session ? "session" : "preset";
}

const char* LoadReport::compressedDataDamagedKeyOf (LoadedKind kind)
{
    return kind == LoadedKind::session ? lastSessionCompressedDataDamaged : errorPresetFailedToLoadBinaryData;
}

juce::String LoadReport::packedAgain (LoadedKind kind)
{
    return juce::String ("The packed data holds data packed once more, which no ") + nounOf (kind) +
           " holds.";
}

LoadRefusal LoadReport::refusalOf (ReaderLimit limit)
{
    switch (limit)
    {
    case ReaderLimit::depth:
        return LoadRefusal::nestedTooDeeply;
    case ReaderLimit::items:
        return LoadRefusal::tooManyElements;
    case ReaderLimit::properties:
        return LoadRefusal::tooManyValues;
    case ReaderLimit::children:
        return LoadRefusal::tooManyEntries;
    case ReaderLimit::rootChildren:
        // The root's children are elements of the document, known or not: not the entries of one setting.
        return LoadRefusal::tooManyElements;
    case ReaderLimit::referencesInText:
        return LoadRefusal::tooManyReferencesInText;
    case ReaderLimit::referencesInDocument:
        return LoadRefusal::tooManyReferences;
    case ReaderLimit::none:
    default:
        return LoadRefusal::tooLarge;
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
    // each is made plain, so that a crafted preset can put no link into the dialog. The decoder's lines come
    // already capped (the first few of each kind named, the rest counted where the decoder made them).
    // Joined in one piece, each line made plain once.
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
