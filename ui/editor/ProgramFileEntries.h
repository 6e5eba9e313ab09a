#pragma once

#include "plugin/services/ProgramFile.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace wr
{
/** What the "PRESET" menu's program-file entries do with a chosen file, apart from the choosers. Each report
    is one text for the user's error dialog. Message thread. */
namespace ProgramFileEntries
{
    using Report = std::function<void (const juce::String&)>;

    /** The file a save writes: the chosen path, with ".fxp" appended unless it ends so in any letter case. */
    juce::File withFxpExtension (const juce::String& chosenPath);

    /** The folder the next chooser opens in after `chosen`: its parent when that is an existing folder, else
        `current`. */
    juce::File nextFolder (const juce::File& current, const juce::File& chosen);

    /** Saves the document as a program file in `format` without a program name of its own (the document's
       goes in). Written beside the target and renamed over it: on failure "fxpSaveCannotCreateFile" naming
       the file is reported and an earlier file keeps its content. */
    bool save (WarpelRackStateTransmitter& transmitter, const juce::File& file, ProgramFile::Format format,
               const Report& report);

    /** Loads a program file as the preset library does; a file that cannot be opened is reported as
        "fxpLoadFileNotAccessible" naming it, faults of its data by the transmitter. */
    bool load (WarpelRackStateTransmitter& transmitter, const juce::File& file, const Report& report);
} // namespace ProgramFileEntries
} // namespace wr
