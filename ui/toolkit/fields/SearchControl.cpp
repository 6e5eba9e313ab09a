#include "ui/toolkit/fields/SearchControl.h"

#include "resources/EmbeddedResources.h"
#include "ui/styles/ProductStyles.h"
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
                              const juce::String& hintText, int maximumLength)
    : ConfigurableElement (static_cast<const UicCarrier*> (parent)), m_state (state)
{
    createUi (hintText, maximumLength);
}

SearchControl::~SearchControl()
{
    m_listener.reset(); // leaves the state before the field goes
}

void SearchControl::createUi (const juce::String& hintText, int maximumLength)
{
    const UicCarrier& carrier = *this;
    m_editorControl = new EditorControl (&carrier, StyleWrapper (&ProductStyles::searchEditorStyle));
    m_editorControl->addElement (
        EditorControl::emptyElementId,
        new LabelElement (&carrier, hintText, StyleWrapper (&ProductStyles::searchHintLabelStyle)));
    auto& editor = m_editorControl->getEditor();
    editor.setInputFilter (
        new juce::TextEditor::LengthAndCharacterRestriction (maximumLength, allowedCharacters), true);
    editor.setText ({}, true);
    m_editorControl->onTextChanged = [this] { searchTextChanged(); };
    m_editorControl->addTo (this, Placement());

    m_clearButton = new ClickControl (&carrier, nullptr, nullptr);
    m_clearButton->addElement ("BACK", new BackgroundElement (&carrier, StyleWrapper()));
    SvgStates states;
    makeUniformSvgStates (states, Resources::button_reset_1a_svg);
    m_clearButton->addElement ("FRONT", new SvgElement (&carrier, states, StyleWrapper()));
    m_clearButton->setOnClick ([this] { clear(); });
    m_clearButton->addTo (this, Placement());
    m_clearButton->setVisible (false);

    m_listener.reset (m_state.addValueListener (true, [this] (juce::String value)
                                                { m_editorControl->getEditor().setText (value, true); }));
}

void SearchControl::searchTextChanged()
{
    const auto text = m_editorControl->getEditor().getText();
    m_state.getSimpleModifier()->setValue (text, m_state.getDefaultContext());
    m_clearButton->setVisible (text.isNotEmpty());
}

void SearchControl::clear()
{
    m_editorControl->getEditor().setText ({}, true);
}

void SearchControl::resized()
{
    m_editorControl->setBounds (0, 1, getWidth() - 16, getHeight());
    const int y = (getHeight() - m_clearButton->getHeight()) / 2;
    m_clearButton->setTopLeftPosition (getWidth() - m_clearButton->getWidth() - y, y);
}
} // namespace wr
