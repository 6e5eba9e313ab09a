/*
 * Keeps a text editor and a string state equal in both directions. Typing reaches
 * searchTextChanged, which writes the state and shows or hides the clear button; a change of the
 * state reaches the listener, which writes the editor. The circle ends because JUCE's setText does
 * nothing when the text is already the same.
 */
#include "ui/toolkit/fields/SearchControl.h"

#include "resources/EmbeddedResources.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/fields/TextEditors.h"

namespace wr
{
const juce::String SearchControl::allowedCharacters{
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789()-|&"};

SearchControl::SearchControl (QvComponent* parent, SimpleStateModel<juce::String>& state,
                              const juce::String& hintText, int maximumLength, const Looks& looks)
    : ConfigurableElement (static_cast<const UicCarrier*> (parent)), m_state (state)
{
    createUi (hintText, maximumLength, looks);
}

SearchControl::~SearchControl()
{
    m_listener.reset(); // leaves the state before the field goes
}

void SearchControl::createUi (const juce::String& hintText, int maximumLength, const Looks& looks)
{
    const UicCarrier& carrier = *this;
    auto editorControl = std::make_unique<EditorControl> (&carrier, looks.field);
    m_editorControl = editorControl.get();
    m_editorControl->addElement (EditorControl::emptyElementId,
                                 std::make_unique<LabelElement> (&carrier, hintText, looks.hint));
    auto& editor = m_editorControl->getEditor();
    // JUCE applies this filter to typed and pasted text but not to setText, so a value from the
    // state is shown unfiltered.
    editor.setInputFilter (
        // JUCE's editor takes its filter as a pointer; it deletes it (the flag).
        std::make_unique<juce::TextEditor::LengthAndCharacterRestriction> (maximumLength, allowedCharacters)
            .release(),
        true);
    editor.setText ({}, true);
    m_editorControl->onTextChanged = [this] { searchTextChanged(); };
    addOwned (std::move (editorControl));

    auto clearButton = std::make_unique<ClickControl> (&carrier, nullptr, nullptr);
    m_clearButton = clearButton.get();
    m_clearButton->addElement ("BACK", std::make_unique<BackgroundElement> (&carrier, StyleWrapper()));
    SvgStates states;
    makeUniformSvgStates (states, Resources::button_reset_1a_svg);
    m_clearButton->addElement ("FRONT", std::make_unique<SvgElement> (&carrier, states, StyleWrapper()));
    m_clearButton->setOnClick ([this] { clear(); });
    addOwned (std::move (clearButton));
    m_clearButton->setVisible (false);

    // Registered last, since the change that setText reports leads to searchTextChanged, which
    // needs both parts. Without the true given to setText, the clear button would miss text that
    // comes from the state.
    m_listener.reset (m_state.addValueListener (true, [this] (juce::String value)
                                                { m_editorControl->getEditor().setText (value, true); }));
}

void SearchControl::searchTextChanged()
{
    const auto text = m_editorControl->getEditor().getText();
    m_state.getSimpleModifier()->setValue (text, m_state.getDefaultContext());
    m_clearButton->setVisible (text.isNotEmpty());
}

// Empties the editor, not the state: the reported change then stores the empty text and hides the
// button.
void SearchControl::clear()
{
    m_editorControl->getEditor().setText ({}, true);
}

void SearchControl::resized()
{
    m_editorControl->setBounds (0, 1, getWidth() - 16, getHeight());
    // Uses the size the button already has: in a control of 200 by 20, a button of 12 by 12 gets y
    // = 4 and x = 200 - 12 - 4 = 184, where the field ends.
    const int y = (getHeight() - m_clearButton->getHeight()) / 2;
    m_clearButton->setTopLeftPosition (getWidth() - m_clearButton->getWidth() - y, y);
}
} // namespace wr
