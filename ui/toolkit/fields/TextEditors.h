#pragma once

#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace wr
{
/** A plain text editor that paints its own, optionally rounded background (colour id 1) and a hint (colour
    id 0) while it is empty and unfocused. Owners set the fields directly. */
class QvTextEditor : public juce::TextEditor
{
public:
    enum ColourIds
    {
        emptyTextColourId = 0,
        backgroundColourId = 1
    };

    explicit QvTextEditor (const juce::String& name = {});

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;

    float cornerSize = 0.0f;
    /** Top-left, top-right, bottom-left, bottom-right. */
    std::array<bool, 4> roundedCorners{};
    juce::String emptyText;
    juce::Justification emptyTextJustification{juce::Justification::left};
    juce::BorderSize<int> emptyTextBorder;
};

class EditorControl;

/** The text editor of an `EditorControl`: tells its control when it gains or loses the keyboard focus. A gain
    that follows no loss (the window handing back the keyboard the editor holds) or that the control asks to
   keep the selection through leaves the text's selection as it is, whatever "SELECT_ALL_WHEN_FOCUSED" says:
   all of it selected again, the key typed next would replace what was typed before. */
class FocusCheckTextEditor : public juce::TextEditor
{
public:
    explicit FocusCheckTextEditor (EditorControl& control);

    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    /** Renews the caret as JUCE's editor does; short of memory, goes without one (see the definition). */
    void parentHierarchyChanged() override;
    void paintOverChildren (juce::Graphics& g) override;

private:
    EditorControl& m_control;
    bool m_focused = false; // between a gain and the next loss
};

/** A styled one-owner text field: a composite control around a text editor that takes its colours, font,
    border and behaviour from the "EditorControl" keys, shows its "EMPTY_ELEMENT" part while empty and
    unfocused, and gives the focus back on Return and Escape unless told to stay focused. */
class EditorControl : public CompositeControl
{
public:
    inline static const juce::Identifier emptyElementId{"EMPTY_ELEMENT"};

    EditorControl (const UicCarrier* carrier, const StyleWrapper& style);
    ~EditorControl() override;

    static StyleClass& getStyleClassId() { return EditorControlKeys::getStyleClassId(); }
    const StyleClass& getStyleClass() const override;

    juce::TextEditor& getEditor() noexcept { return *m_editor; }
    const juce::TextEditor& getEditor() const noexcept { return *m_editor; }

    /** Run after every change of the text. */
    std::function<void()> onTextChanged;

    /** Asks for `range` to be selected; it is selected at the editor's next paint. */
    void requestSelection (juce::Range<int> range);
    bool isSelectionPending() const noexcept { return m_selectionPending; }

    /** Shows the "EMPTY_ELEMENT" part exactly while the editor is empty and without the keyboard focus. */
    void updateEmptyElement();

    /** While set, the editor takes the keyboard back at once when a component that holds it takes it: the
        window gives the focus to its top component when it gains the system's focus with no field focused
        before, which can come after a dialog's field took the keyboard, and with the key typed next. A
        component beside the editor keeps a focus it takes, and so does nothing when the window loses it. */
    void keepFocusFromHolders (bool keep) noexcept { m_keepFocusFromHolders = keep; }

    /** Gives the editor the keyboard, keeping its selection, and makes it the component its window hands the
        keyboard to when the window next gains the system's focus. A window remembers for that the component
        that held the keyboard when the window last lost the system's focus, and gives it the keyboard without
        telling the one that holds it: after a menu's window took the system's focus, a dialog's field that
        takes the keyboard gets the system's focus back for its window a moment later, often with the first
        key typed, and that key and the ones after it went to the component the window remembered (the editor,
        or a field under the dialog). */
    void holdKeyboardFocus();

    void resized() override;
    void repaintElement() override;

protected:
    /** Runs after each text change, before `onTextChanged`. */
    virtual void textChangedHook() {}

private:
    friend class FocusCheckTextEditor;

    void textChanged();
    void giveUpFocus();
    void takeFocusBackFromHolder();
    void applyPendingSelection();

    std::unique_ptr<FocusCheckTextEditor> m_editor; // a child, deleted first by the destructor
    /** Shares the editor's text value, which then follows every change of the text at once. JUCE's editor
        hands its value back into its text a message-loop turn after the value was set (its own initial text,
        or the text at a focus loss); a value left behind by the keys typed meanwhile replaced what they
        typed. */
    juce::Value m_textValue;
    juce::Range<int> m_requestedSelection;
    bool m_selectionPending = false;
    bool m_keepFocusFromHolders = false;
    bool m_keepingSelection = false; // while `holdKeyboardFocus` runs
};

/** The default border of an editor control's text: top 1, left 1, bottom 1, right 3. */
const juce::BorderSize<float>& defaultEditorBorders();
} // namespace wr
