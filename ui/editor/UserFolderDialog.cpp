/*
 * Asks the user to confirm a folder, then creates it, puts a placeholder file in it and reveals
 * that file. The work is split in time: open only builds the dialog, and its callback calls
 * prepareFolder once the user has answered. A folder that cannot be created leads to a second
 * dialog instead of the reveal.
 */
#include "ui/editor/UserFolderDialog.h"

#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/standard/MessageDialogs.h"
#include "runtime/text/MarkupEscape.h"

namespace wr::UserFolderDialog
{
juce::File placeholderFile (const juce::File& folder, const juce::String& placeholderWord)
{
    return folder.getChildFile ("PLACE YOUR " + placeholderWord + " HERE.txt");
}

bool prepareFolder (const juce::File& folder, const juce::String& placeholderWord, const juce::String& text)
{
    // JUCE creates missing parent folders too. A plain file that already has this name makes the
    // creation fail, and so returns false.
    if (!folder.isDirectory() && !folder.createDirectory().wasOk())
        return false;
    const auto placeholder = placeholderFile (folder, placeholderWord);
    // An existing placeholder is left untouched, including any changes the user made to it.
    if (!placeholder.exists())
    {
        juce::FileOutputStream out (placeholder, 16384);
        // Line ends are first reduced to LF and then widened, so "a\r\nb\nc" becomes
        // "a\r\nb\r\nc"; widening directly would turn the first one into "\r\r\n".
        if (out.openedOk())
            out.writeText (text.replace ("\r\n", "\n").replace ("\n", "\r\n"), false, false, nullptr);
    }
    return true;
}

ConfirmDialog* open (Dialogs& dialogs, const WarpelRackContext::DialogSettings& settings, Revealer reveal)
{
    if (dialogs.getLayer() == nullptr || dialogs.isLayerGone() || settings.provider == nullptr)
        return nullptr;
    // The path is taken now: what the user confirms is the folder the dialog named.
    const auto folder = settings.provider->getSettings().userFolder;
    const auto message = settings.text + "\n\nPath: \"" + escapeTextMarkup (folder.getFullPathName()) + "\"";
    auto* dialogOwner = &dialogs;
    auto* dialog = dialogs.prepare (
        std::make_unique<ConfirmDialog> (width, height, settings.title, message, juce::String(),
                                         juce::StringArray ("Cancel", settings.confirmButtonText)),
        std::make_unique<CommonStyleClass::ConfirmDialog_Default>());
    // The settings and the folder are captured by value because the callback outlives this call.
    // The dialogs are captured as a plain pointer and must still exist when the user answers.
    dialog->openWithCallback (
        [dialogOwner, settings, folder, reveal = std::move (reveal)] (const int& result)
        {
            if (result != 1)
                return;
            if (!prepareFolder (folder, settings.label, settings.text))
            {
                // Checked again because the layer may have gone since the confirmation was opened.
                if (dialogOwner->getLayer() != nullptr && !dialogOwner->isLayerGone())
                    dialogOwner
                        ->prepare (std::make_unique<MessageDialog> (
                                       width, settings.cannotCreateFolderTitle,
                                       settings.cannotCreateFolderText.replace (
                                           "{folder}", escapeTextMarkup (folder.getFullPathName())),
                                       juce::String(), juce::StringArray ("OK")),
                                   std::make_unique<CommonStyleClass::MessageDialog_Default>())
                        ->open();
                return;
            }
            if (reveal)
                reveal (placeholderFile (folder, settings.label));
        });
    return dialog;
}
} // namespace wr::UserFolderDialog
