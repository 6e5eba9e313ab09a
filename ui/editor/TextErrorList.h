#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace wr
{
class Dialogs;
class MultiMessageDialog;
class TextManager;

/** The list of the text catalogue's faults that a developer asks for: shown once as the editor opens, in a
    dialog whose second button copies the list. Message thread. */
namespace TextErrorList
{
    /** The messages to show: none unless reporting was requested and the catalogue's check failed or it
       collected errors; otherwise its errors ("Unknown error." when it has none) after the line naming the
       texts' source
        (`textsFilePath` for a texts file, "BinaryData" for the built-in texts). */
    juce::StringArray collect (TextManager& texts, const juce::String& textsFilePath);

    /** Opens "Text Errors" (800 x 400) with "OK" and "Copy errors"; the latter hands the messages, separated
       by a blank line, to `copy` (the system clipboard unless given). The opened dialog (it deletes itself as
       it closes); none for no messages or while the dialogs have no layer. */
    MultiMessageDialog* show (Dialogs& dialogs, const juce::StringArray& messages,
                              std::function<void (const juce::String&)> copy = {});
} // namespace TextErrorList
} // namespace wr
