#pragma once

#include "ui/dialogs/Dialog.h"
#include "ui/toolkit/core/Observed.h"

#include <utility>

namespace wr
{
class EditorControl;

/** What the input dialog reports: the pushed button's index (-1 when it went away unanswered) and the edited
    text (empty for -1). */
using InputDialogResult = std::pair<int, juce::String>;

/** Shared by the two one-line input dialogs: the restriction of what can be typed, the keep-open flag the
    result callback may set, and building the editor with its whole initial text selected and the focus. */
class LineInputDialog : public ButtonRowDialog
{
public:
    using ButtonRowDialog::ButtonRowDialog;

    /** At most `maxLength` characters (0: no limit) from `allowedCharacters` (empty: any); set before
     * opening. */
    void setMaxLength (int maxLength) noexcept { m_maxLength = maxLength; }
    void setAllowedCharacters (const juce::String& characters) { m_allowedCharacters = characters; }

    /** Called by the result callback during a button's report: the dialog stays open after it. */
    void setKeepOpen (bool keepOpen) noexcept { m_keepOpen = keepOpen; }

    EditorControl* getEditorControl() const noexcept { return m_editorControl; }
    /** The editor's current text (empty before the dialog is built). */
    juce::String getEditedText() const;

protected:
    /** The editor in the dialog editor style with its background, restricted, holding `initialText`. */
    std::unique_ptr<EditorControl> createEditor (const UicCarrier& carrier, const juce::String& initialText);
    /** Gives the editor's text field the keyboard focus and selects all of its text; Return then pushes the
        last button (the one that confirms) and Escape the first (the one that cancels). */
    void focusEditor();
    /** Closes after a report unless the callback kept a button's answer open. */
    void closeUnlessKeptOpen (int index);

    bool m_keepOpen = false;
    int m_maxLength = 0;
    juce::String m_allowedCharacters;
    Observed<EditorControl> m_editorControl = nullptr;

private:
    /** Takes the focus for the field once its window has it: a dialog opened from a popup menu opens while
        the menu's window still holds the keyboard, and would otherwise leave typing going nowhere. */
    class FocusTaker;
    /** Pushes the button at `index` of the row as a click would, if the dialog is still open. */
    void pushButtonByKey (int index);

    std::unique_ptr<juce::Timer> m_focusTaker; // a FocusTaker
};

/** A message, a one-line editor and a note, with a row of buttons: reports the pushed button with the edited
    text. Its callback may keep it open (a name already taken, for instance). */
class InputDialog : public LineInputDialog, public DialogCallbackHandler<InputDialogResult>
{
public:
    InputDialog (int width, int height, const juce::String& title, const juce::String& message,
                 const juce::String& note, const juce::StringArray& buttonTexts,
                 const juce::String& initialText);
    ~InputDialog() override;

    void createUi (const UicCarrier* owner, juce::Component* parent) override;
    /** Moves the editor and the note down by the message's lines beyond the first, and grows for them and the
        note's. */
    void finishLayout() override;
    void buttonPushed (ClickControl* button, int index) override;

    RegionClickControl* getMessageControl() const noexcept { return m_messageControl; }
    RegionClickControl* getNoteControl() const noexcept { return m_noteControl; }

protected:
    void notOpened() override;

private:
    juce::String m_message;
    juce::String m_note;
    juce::String m_initialText;
    Observed<RegionClickControl> m_messageControl = nullptr;
    Observed<RegionClickControl> m_noteControl = nullptr;
};

/** The name the preset-name dialog reports: empty unless "Save" was pushed. */
struct SetPresetNameDialogResult
{
    juce::String name;
};

/** The fixed-layout dialog that asks for the name to save a preset under: "Cancel" and "Save". */
class SetPresetNameDialog : public LineInputDialog, public DialogCallbackHandler<SetPresetNameDialogResult>
{
public:
    explicit SetPresetNameDialog (const juce::String& initialName);
    ~SetPresetNameDialog() override;

    void createUi (const UicCarrier* owner, juce::Component* parent) override;
    void buttonPushed (ClickControl* button, int index) override;

protected:
    void notOpened() override;

private:
    juce::String m_prompt;
    juce::String m_hint;
    juce::String m_initialName;
};

namespace CommonStyleClass
{
    class InputDialog_Default : public AbstractStyleClass::DialogStyle<InputDialog>
    {
    };

    /** For a note that warns: the same look. */
    class InputDialog_Alert : public AbstractStyleClass::DialogStyle<InputDialog>
    {
    };
} // namespace CommonStyleClass

namespace LibraryStyleClass
{
    class SetPresetNameDialog_Default : public AbstractStyleClass::DialogStyle<SetPresetNameDialog>
    {
    };
} // namespace LibraryStyleClass
} // namespace wr
