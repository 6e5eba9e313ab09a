#include "ui/toolkit/fields/TextEditors.h"

#include "ui/toolkit/controls/InSight.h"

#include <new>

namespace wr
{
namespace
{
    void fillBackground (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize,
                         const std::array<bool, 4>& corners)
    {
        if (cornerSize == 0.0f)
        {
            g.fillRect (area);
            return;
        }
        juce::Path path;
        path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), cornerSize,
                                  cornerSize, corners[0], corners[1], corners[2], corners[3]);
        g.fillPath (path);
    }
} // namespace

QvTextEditor::QvTextEditor (const juce::String& name) : juce::TextEditor (name)
{
    // The editor paints its own background.
    setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
}

void QvTextEditor::paint (juce::Graphics& g)
{
    g.setColour (findColour (backgroundColourId));
    fillBackground (g, getLocalBounds().toFloat(), cornerSize, roundedCorners);
    juce::TextEditor::paint (g);
}

void QvTextEditor::paintOverChildren (juce::Graphics& g)
{
    if (emptyText.isNotEmpty() && !hasKeyboardFocus (false) && getTotalNumChars() == 0)
    {
        g.setColour (findColour (emptyTextColourId));
        g.setFont (getFont());
        const auto& b = emptyTextBorder;
        if (!isMultiLine())
        {
            g.drawText (emptyText, b.getLeft(), b.getTop(), getWidth() - b.getLeftAndRight(),
                        getHeight() - b.getTopAndBottom(), emptyTextJustification, true);
        }
        else
        {
            g.drawMultiLineText (emptyText, b.getLeft(), b.getTop() + (int)getFont().getHeight() - 1,
                                 getWidth() - 2 * b.getLeft(), emptyTextJustification);
        }
    }
    juce::TextEditor::paintOverChildren (g);
}

// ---------------------------------------------------------------------------------------------------------------

FocusCheckTextEditor::FocusCheckTextEditor (EditorControl& control)
    : juce::TextEditor (juce::String()), m_control (control)
{
}

void FocusCheckTextEditor::focusGained (FocusChangeType cause)
{
    // Behind a dialog a field takes no keys, however they come (Tab from a component outside the dialog, the
    // window handing back the field it remembers): what is typed would change a field nobody sees.
    if (!mayHoldKeys (*this))
    {
        giveAwayKeyboardFocus();
        return;
    }
    const bool keepSelection = m_focused || m_control.m_keepingSelection;
    m_focused = true;
    if (keepSelection)
        setSelectAllWhenFocused (false);
    juce::TextEditor::focusGained (cause);
    if (keepSelection)
        setSelectAllWhenFocused (m_control.getAttribute (EditorControlKeys::SELECT_ALL_WHEN_FOCUSED, false));
    m_control.updateEmptyElement();
}

void FocusCheckTextEditor::focusLost (FocusChangeType cause)
{
    m_focused = false;
    juce::TextEditor::focusLost (cause);
    m_control.updateEmptyElement();
    m_control.takeFocusBackFromHolder();
}

void FocusCheckTextEditor::parentHierarchyChanged()
{
    // JUCE's editor makes its caret anew at every change of its parents, also when the field is taken off its
    // window as the window goes (a panel removed from the editor that is being deleted), inside a destructor
    // where an exception ends the program. Short of memory the field goes without a caret until the next
    // change makes one.
    try
    {
        juce::TextEditor::parentHierarchyChanged();
    }
    catch (const std::bad_alloc&)
    {
    }
}

void FocusCheckTextEditor::paintOverChildren (juce::Graphics& g)
{
    m_control.applyPendingSelection();
    juce::TextEditor::paintOverChildren (g);
}

// ---------------------------------------------------------------------------------------------------------------

const juce::BorderSize<float>& defaultEditorBorders()
{
    static const juce::BorderSize<float> borders (1.0f, 1.0f, 1.0f, 3.0f);
    return borders;
}

EditorControl::EditorControl (const UicCarrier* carrier, const StyleWrapper& style)
    : CompositeControl (carrier, nullptr, nullptr), m_editor (std::make_unique<FocusCheckTextEditor> (*this))
{
    auto& e = *m_editor;
    e.setAlwaysOnTop (true);
    for (auto id : {juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                    juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId})
        e.setColour (id, juce::Colours::transparentBlack);
    for (auto id : {(int)juce::TextEditor::textColourId, (int)juce::CaretComponent::caretColourId,
                    (int)juce::TextEditor::highlightedTextColourId})
        e.setColour (id, juce::Colours::white);
    e.setColour (juce::TextEditor::highlightColourId, juce::Colours::black);
    e.setWantsKeyboardFocus (true);
    e.setMouseClickGrabsKeyboardFocus (true);
    e.setPopupMenuEnabled (false);
    e.onEscapeKey = [this]
    {
        if (!getAttribute (EditorControlKeys::STAY_FOCUSED, false))
            giveUpFocus();
    };
    e.onReturnKey = [this]
    {
        if (!getAttribute (EditorControlKeys::STAY_FOCUSED, false))
            giveUpFocus();
        m_editor->setHighlightedRegion ({0, 0});
    };
    e.onTextChange = [this] { textChanged(); };
    m_textValue.referTo (e.getTextValue());
    addAndMakeVisible (e);
    setStyle (style);
}

EditorControl::~EditorControl()
{
    onTextChanged = nullptr;
    // Gone before the control's own parts, so that its focus loss never reaches a half-destroyed control.
    removeChildComponent (m_editor.get());
    // JUCE's editor allocates in its destructor (a new value for its text to refer to), where an exception
    // ends the program. That memory is asked for first; short of it, the editor is left undeleted, off every
    // window, with nothing of it left to call back into this control or to run: its callbacks and its
    // caret (a timer) go.
    try
    {
        const juce::Value spare;
    }
    catch (const std::bad_alloc&)
    {
        auto& e = *m_editor;
        e.onTextChange = nullptr;
        e.onReturnKey = nullptr;
        e.onEscapeKey = nullptr;
        e.onFocusLost = nullptr;
        e.setCaretVisible (false);
        (void)m_editor.release();
        return;
    }
    m_editor.reset();
}

const StyleClass& EditorControl::getStyleClass() const
{
    return mergedStyleClass<EditorControl> (ReactiveControl::getStyleClass());
}

void EditorControl::giveUpFocus()
{
    moveKeyboardFocusToSibling (false);
}

void EditorControl::takeFocusBackFromHolder()
{
    // Called from the editor's focus loss, after the new owner is set and before it is told: the window lets
    // a component that takes the keyboard there hand it on without ever having it.
    auto* taker = juce::Component::getCurrentlyFocusedComponent();
    if (m_keepFocusFromHolders && taker != nullptr && taker->isParentOf (m_editor.get()) &&
        m_editor->isShowing())
        holdKeyboardFocus();
}

void EditorControl::holdKeyboardFocus()
{
    auto& e = *m_editor;
    if (!e.isShowing())
        return;
    const juce::ScopedValueSetter<bool> keeping (m_keepingSelection, true);
    const juce::Component::SafePointer<juce::Component> alive (&e);
    if (!e.hasKeyboardFocus (false))
        e.grabKeyboardFocus();
    if (alive != nullptr)
        rememberAsKeyHolder (e);
}

void EditorControl::textChanged()
{
    juce::Component::SafePointer<juce::Component> alive (this);
    // A selection asked for the text as it was is no selection of the text typed since.
    m_selectionPending = false;
    updateEmptyElement();
    textChangedHook();
    if (alive != nullptr && onTextChanged)
        onTextChanged();
}

void EditorControl::updateEmptyElement()
{
    if (auto* part = findElement (emptyElementId))
        part->setVisible (m_editor->getTotalNumChars() == 0 && !m_editor->hasKeyboardFocus (false));
}

void EditorControl::requestSelection (juce::Range<int> range)
{
    m_requestedSelection = range;
    m_selectionPending = true;
    m_editor->repaint();
}

void EditorControl::applyPendingSelection()
{
    if (!m_selectionPending)
        return;
    m_selectionPending = false;
    m_editor->setHighlightedRegion (m_requestedSelection);
}

void EditorControl::resized()
{
    m_editor->setBounds (getLocalBounds());
    CompositeControl::resized();
}

void EditorControl::repaintElement()
{
    auto& e = *m_editor;
    const auto text = getAttribute (EditorControlKeys::TEXT, juce::Colours::white);
    e.applyColourToAllText (text, true);
    e.applyFontToAllText (getAttribute (EditorControlKeys::FONT, std::nullopt).value_or (juce::Font()), true);
    e.setColour (juce::CaretComponent::caretColourId, getAttribute (EditorControlKeys::CARET, text));
    e.setColour (juce::TextEditor::highlightColourId,
                 getAttribute (EditorControlKeys::SELECTED_TEXT_BACK, juce::Colour (0xff000000)));
    e.setColour (juce::TextEditor::highlightedTextColourId,
                 getAttribute (EditorControlKeys::SELECTED_TEXT, juce::Colours::white));
    const auto b = getAttribute (EditorControlKeys::BORDERS, defaultEditorBorders());
    e.setBorder (
        juce::BorderSize<int> ((int)b.getTop(), (int)b.getLeft(), (int)b.getBottom(), (int)b.getRight()));
    const auto justification =
        getAttribute (EditorControlKeys::JUSTIFICATION, juce::Justification (juce::Justification::topLeft));
    if (justification != e.getJustificationType())
        e.setJustification (justification);
    const bool caret = getAttribute (EditorControlKeys::CARET_VISIBLE, true);
    if (caret != e.isCaretVisible())
        e.setCaretVisible (caret);
    e.setSelectAllWhenFocused (getAttribute (EditorControlKeys::SELECT_ALL_WHEN_FOCUSED, false));
    CompositeControl::repaintElement();
}
} // namespace wr
