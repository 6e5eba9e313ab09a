#include "ui/dialogs/standard/InputDialogs.h"

#include "texts/Texts.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/dialogs/standard/StandardDialog.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/fields/TextEditors.h"

namespace wr
{
namespace
{
    constexpr int editorTop = 33;
    constexpr int editorHeight = 26;
    constexpr int noteTop = 73;
    constexpr int presetNameEditorWidth = 263;
} // namespace

juce::String LineInputDialog::getEditedText() const
{
    return m_editorControl != nullptr ? m_editorControl->getEditor().getText() : juce::String();
}

std::unique_ptr<EditorControl> LineInputDialog::createEditor (const UicCarrier& carrier,
                                                              const juce::String& initialText)
{
    auto control =
        std::make_unique<EditorControl> (&carrier, StyleWrapper (&ProductStyles::dialogEditorStyle));
    m_editorControl = control.get();
    m_editorControl->addElement (
        "BACK_ELEMENT",
        std::make_unique<BackgroundElement> (&carrier, StyleWrapper (&ProductStyles::dialogEditorBackStyle)));
    auto& editor = m_editorControl->getEditor();
    editor.setInputFilter (
        // JUCE's editor takes its filter as a pointer; it deletes it (the flag).
        std::make_unique<juce::TextEditor::LengthAndCharacterRestriction> (m_maxLength, m_allowedCharacters)
            .release(),
        true);
    editor.setText (initialText, true);
    return control;
}

class LineInputDialog::FocusTaker : public juce::Timer
{
public:
    explicit FocusTaker (EditorControl& field) : m_field (&field)
    {
        if (!take())
            startTimer (interval);
    }

private:
    static constexpr int interval = 50, tries = 60, settle = 10;

    /** True when there is nothing more to do: the field has held the focus for `settle` checks, or is gone.
        Until the field first has it, a closing menu may hold the keyboard and is made to give it up. Once it
        had it, the focus is taken back when it has left the whole program or fallen to a component that holds
        the field: a menu that closes after the dialog opened takes the system's focus back for a moment and
        hands it to the desktop or to the window as its own window goes, and the keys typed next would go
        nowhere. A component beside the field that the person chose keeps it. */
    bool take()
    {
        auto* control = m_field.getComponent();
        if (control == nullptr)
            return true;
        auto* field = &control->getEditor();
        auto* holder = juce::Component::getCurrentlyFocusedComponent();
        if (!field->hasKeyboardFocus (false) && field->isShowing() &&
            (!m_hadIt || holder == nullptr || holder->isParentOf (field)))
            control->holdKeyboardFocus();
        if (!field->hasKeyboardFocus (false))
        {
            m_held = 0;
            return false;
        }
        m_hadIt = true;
        return ++m_held >= settle;
    }

    void timerCallback() override
    {
        if (take() || ++m_tries >= tries)
            stopTimer();
    }

private:
    juce::Component::SafePointer<EditorControl> m_field;
    int m_tries = 0, m_held = 0;
    bool m_hadIt = false;
};

void LineInputDialog::focusEditor()
{
    m_editorControl->toFront (false);
    auto& editor = m_editorControl->getEditor();
    const auto length = editor.getText().length();
    if (length > 0)
    {
        // Selected now, so that the first key typed replaces the text even before the field is painted.
        editor.setHighlightedRegion ({0, length});
        m_editorControl->requestSelection ({0, length});
    }
    // Return and Escape answer the dialog as its buttons do, instead of handing the focus on: the field keeps
    // it while the dialog stays open (a callback that keeps it open wants another name typed).
    editor.onReturnKey = [this] { pushButtonByKey (static_cast<int> (m_buttons.size()) - 1); };
    editor.onEscapeKey = [this]
    {
        if (m_buttons.size() > 1)
            pushButtonByKey (0);
    };
    m_editorControl->keepFocusFromHolders (true);
    m_focusTaker = std::make_unique<FocusTaker> (*m_editorControl);
}

void LineInputDialog::pushButtonByKey (int index)
{
    if (m_closed || index < 0 || index >= static_cast<int> (m_buttons.size()))
        return;
    buttonPushed (m_buttons[static_cast<size_t> (index)], index);
}

void LineInputDialog::closeUnlessKeptOpen (int index)
{
    if (index >= 0 && m_keepOpen)
        return;
    if (!m_closed)
    {
        m_closed = true;
        removeUi();
    }
}

InputDialog::InputDialog (int width, int height, const juce::String& title, const juce::String& message,
                          const juce::String& note, const juce::StringArray& buttonTexts,
                          const juce::String& initialText)
    : LineInputDialog (width, height, title, buttonTexts), DialogCallbackHandler<InputDialogResult> (
                                                               static_cast<AbstractDialog&> (*this)),
      m_message (message), m_note (note), m_initialText (initialText)
{
}

InputDialog::~InputDialog() = default;

void InputDialog::createUi (const UicCarrier* owner, juce::Component* parent)
{
    ButtonRowDialog::createUi (owner, parent);
    m_messageControl = createMessageText (m_message, nullptr);
    addOwnedAndMakeVisible (*m_content, createEditor (*m_content, m_initialText));
    m_noteControl = createDetailText (m_note);
    focusEditor();
}

void InputDialog::finishLayout()
{
    m_messageControl->setTopLeftPosition (0, 0);
    const int extra = extraTextHeight (*m_messageControl);
    m_editorControl->setBounds (0, extra + editorTop, m_content->getWidth(), editorHeight);
    m_noteControl->setTopLeftPosition (0, extra + noteTop);
    const int noteExtra = extraTextHeight (*m_noteControl);
    if (extra + noteExtra != 0)
        resizeBy ({0, extra + noteExtra});
}

void InputDialog::buttonPushed (ClickControl*, int index)
{
    m_keepOpen = false;
    report ({index, index >= 0 ? getEditedText() : juce::String()});
    closeUnlessKeptOpen (index);
}

void InputDialog::notOpened()
{
    // Nothing to show it over: it goes unanswered, and its host lets it go.
    m_closed = true;
    report ({-1, {}});
    dropFromHost();
}

SetPresetNameDialog::SetPresetNameDialog (const juce::String& initialName)
    : LineInputDialog (476, 252, getLoadedTexts().dialogSetPresetNameTitle.text, {"Cancel", "Save"}),
      DialogCallbackHandler<SetPresetNameDialogResult> (static_cast<AbstractDialog&> (*this)),
      m_prompt (Texts::get().dialogSetPresetNamePrompt.text),
      m_hint (Texts::get().dialogSetPresetNameHint.text), m_initialName (initialName)
{
}

SetPresetNameDialog::~SetPresetNameDialog() = default;

void SetPresetNameDialog::createUi (const UicCarrier* owner, juce::Component* parent)
{
    ButtonRowDialog::createUi (owner, parent);
    createMessageText (m_prompt, nullptr)->setTopLeftPosition (0, 0);
    auto editor = createEditor (*m_content, m_initialName);
    editor->setBounds (0, editorTop, presetNameEditorWidth, editorHeight);
    addOwnedAndMakeVisible (*m_content, std::move (editor));
    createDetailText (m_hint)->setTopLeftPosition (0, noteTop);
    focusEditor();
}

void SetPresetNameDialog::buttonPushed (ClickControl*, int index)
{
    m_keepOpen = false;
    report ({index > 0 ? getEditedText() : juce::String()});
    closeUnlessKeptOpen (index);
}

void SetPresetNameDialog::notOpened()
{
    m_closed = true;
    report ({});
    dropFromHost();
}
} // namespace wr
