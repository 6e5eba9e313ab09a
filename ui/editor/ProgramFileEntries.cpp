/*
 * Carries a path picked in a chooser through to a program-file save or load, handing a text to the
 * caller's report when the file cannot be written or opened. Paths are escaped before they enter a
 * text, so that characters in a file name are not read as markup.
 */
#include "ui/editor/ProgramFileEntries.h"

#include "texts/Texts.h"
#include "runtime/text/MarkupEscape.h"

namespace wr::ProgramFileEntries
{
juce::File withFxpExtension (const juce::String& chosenPath)
{
    return juce::File (chosenPath.endsWithIgnoreCase (".fxp") ? chosenPath : chosenPath + ".fxp");
}

juce::File nextFolder (const juce::File& current, const juce::File& chosen)
{
    const auto parent = chosen.getParentDirectory();
    return parent.isDirectory() ? parent : current;
}

bool save (WarpelRackStateTransmitter& transmitter, const juce::File& file, ProgramFile::Format format,
           const Report& report)
{
    if (ProgramFile::save (transmitter, file, ProgramFile::now(), format, std::nullopt))
        return true;
    report (
        Texts::get().fxpSaveCannotCreateFile.format ({{"path", escapeTextMarkup (file.getFullPathName())}}));
    return false;
}

bool load (WarpelRackStateTransmitter& transmitter, const juce::File& file, const Report& report)
{
    juce::FileInputStream stream (file);
    // Some systems let a directory be opened for reading, so a successful open alone does not
    // prove that this is a file.
    if (!stream.openedOk() || file.isDirectory())
    {
        report (Texts::get().fxpLoadFileNotAccessible.format (
            {{"path", escapeTextMarkup (file.getFullPathName())}}));
        return false;
    }
    return ProgramFile::load (transmitter, stream, {}, LoadingRequester::PresetManager);
}
} // namespace wr::ProgramFileEntries
