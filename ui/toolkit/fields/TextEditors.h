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

/** The text editor of an `EditorControl`: tells its control when it gains or loses the keyboard focus. */
class FocusCheckTextEditor : public juce::TextEditor
{
public:
    explicit FocusCheckTextEditor (EditorControl& control);

    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void paintOverChildren (juce::Graphics& g) override;

private:
    EditorControl& m_control;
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
    juce::Range<int> m_requestedSelection;
    bool m_selectionPending = false;
    bool m_keepFocusFromHolders = false;
};

/** The default border of an editor control's text: top 1, left 1, bottom 1, right 3. */
const juce::BorderSize<float>& defaultEditorBorders();
} // namespace wr
