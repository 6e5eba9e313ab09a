/*
 * Gathers the text catalogue's faults into a list of messages and shows that list in a dialog. An
 * empty list from collect means there is nothing to show, and show then opens no dialog, so the
 * result of one can be passed straight to the other.
 */
#include "ui/editor/TextErrorList.h"

#include "runtime/text/MarkupEscape.h"
#include "state/format/Format.h"
#include "texts/TextManager.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/standard/MessageDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr::TextErrorList
{
juce::StringArray collect (TextManager& texts, const juce::String& textsFilePath)
{
    if (!texts.isDeveloperMode())
        return {};
    // Runs before the messages are read, so that anything the check adds to them is included.
    const bool consistent = texts.checkConsistency();
    if (consistent && texts.getMessages().isEmpty())
        return {};

    // A copy, so the lines added below do not end up in the catalogue's own list.
    auto messages = texts.getMessages();
    if (messages.isEmpty())
        messages.add ("Unknown error.");
    const auto source =
        texts.getSource().kind == TextSourceKind::file ? textsFilePath : juce::String ("BinaryData");
    // Added only after the test for an empty list; put in earlier, it would keep "Unknown error."
    // from ever appearing.
    messages.insert (0, formatString<juce::String> ("Text source: {0}", source));
    return messages;
}

MultiMessageDialog* show (Dialogs& dialogs, const juce::StringArray& messages,
                          std::function<void (const juce::String&)> copy)
{
    if (messages.isEmpty() || dialogs.getLayer() == nullptr || dialogs.isLayerGone())
        return nullptr;
    if (!copy)
        copy = [] (const juce::String& text) { juce::SystemClipboard::copyTextToClipboard (text); };
    // The messages quote the texts file and name its path: shown as they stand, copied as they are.
    juce::StringArray shown;
    for (const auto& message : messages)
        shown.add (escapeTextMarkup (message));
    auto* dialog =
        dialogs.prepare (std::make_unique<MultiMessageDialog> (800, 400, "Text Errors", shown,
                                                               juce::StringArray ("OK", "Copy errors")),
                         std::make_unique<CommonStyleClass::MultiMessageDialog_Default>());
    // The callback runs after this function has returned, so it owns copies of the messages and of
    // the copy function. Result 1 is the second button.
    dialog->openWithCallback (
        [messages, copy = std::move (copy)] (const int& result)
        {
            if (result == 1)
                copy (messages.joinIntoString ("\n\n"));
        });
    return dialog;
}
} // namespace wr::TextErrorList
