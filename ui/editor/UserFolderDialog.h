#pragma once

#include "plugin/context/WarpelRackContext.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace wr
{
class ConfirmDialog;
class Dialogs;

/** The dialog of a user folder (noise recordings, impulse responses): it names the folder and, once the user
    confirms, creates the folder when it is missing, leaves a placeholder file in it that tells what belongs
    there, and shows that file in the system's file browser. Nothing is created before the confirmation.
    Message thread. */
namespace UserFolderDialog
{
    /** Width and height of both dialogs (wider than the standard confirmation, for the folder path). */
    constexpr int width = 700;
    constexpr int height = 164;

    /** Shows a file (or its folder) in the system's file browser. */
    using Revealer = std::function<void (const juce::File&)>;

    /** "PLACE YOUR " + word + " HERE.txt" in `folder`. */
    juce::File placeholderFile (const juce::File& folder, const juce::String& placeholderWord);

    /** What confirming does: creates `folder` when it is no folder yet, then writes the placeholder file with
        `text` (CR LF line ends, 8-bit, no byte-order mark) unless it exists. False only when the folder could
       not be created; an unwritten placeholder leaves the folder to be shown instead. */
    bool prepareFolder (const juce::File& folder, const juce::String& placeholderWord,
                        const juce::String& text);

    /** Opens the confirmation for the settings' folder over the dialogs' layer; on the confirm button
       prepares the folder and reveals the placeholder file, or opens the error dialog when the folder cannot
       be created. The opened dialog (it deletes itself as it closes), or null while the dialogs have no
       layer. */
    ConfirmDialog* open (Dialogs& dialogs, const WarpelRackContext::DialogSettings& settings,
                         Revealer reveal);
} // namespace UserFolderDialog
} // namespace wr
