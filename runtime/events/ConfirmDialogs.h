#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace wr
{
/** What a notification's info action needs of the editor's dialogs; the UI toolkit's dialog host
    implements it, so that the runtime never reaches into the UI.

    showConfirmDialog creates and opens a confirm dialog over the editor and returns it (owned by the UI);
    the caller then sets the dialog's result callback, which receives the index of the pressed button
    (0 for the first).
*/
class ConfirmDialogs
{
public:
    class ConfirmDialog
    {
    public:
        virtual ~ConfirmDialog() = default;
        virtual void setResultCallback (std::function<void (int)> callback) = 0;
    };

    virtual ~ConfirmDialogs() = default;

    virtual ConfirmDialog* showConfirmDialog (const juce::String& title, const juce::String& message,
                                              const juce::String& thirdText,
                                              const juce::StringArray& buttons) = 0;
};
} // namespace wr
