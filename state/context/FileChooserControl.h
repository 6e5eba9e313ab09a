#pragma once

#include "state/context/FileMenu.h"

#include <functional>
#include <map>

namespace wr
{
/** What a file chooser (a select control with a popup menu) offers to the objects that keep it up
    to date. The UI's select control implements it; the runtime never sees the UI itself. */
class FileChooserControl
{
public:
    virtual ~FileChooserControl() = default;

    /** Installs the one callback called each time the popup is about to open, replacing any earlier. */
    virtual void setMenuOpeningCallback (std::function<void()> callback) = 0;

    /** Gives the control its menu, with texts shown for item ids that the menu does not hold. */
    virtual void setMenu (const FileMenu& menu, const std::map<int, juce::String>& textsById) = 0;

    /** Attaches the highlighter that marks the menu column under the mouse. */
    virtual void attachColumnHighlighter() = 0;

    virtual bool hasPart (const juce::String& name) const = 0;

    /** Shows a fixed text in a part. */
    virtual void setPartText (const juce::String& name, const juce::String& text) = 0;

    /** Shows the part's normal content again (for "VALUE": the chosen item). */
    virtual void setPartNormalText (const juce::String& name) = 0;

    virtual void setPartRange (const juce::String& name, int minimum, int maximum) = 0;

    virtual int getNumLooks() const = 0;
    virtual int getLook() const = 0;

    /** Switches to another look and restyles. */
    virtual void setLook (int look) = 0;

    virtual void setTip (const juce::String& tip) = 0;

    /** The number of items, as the control's value adapter reports it. */
    virtual int getItemCount() const = 0;
};
} // namespace wr
