#pragma once

#include "state/model/SimpleStateModel.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ConfigurableElement.h"

#include <memory>

namespace wr
{
class ClickControl;
class EditorControl;

/** The one-line search field of the preset library: a text field bound both ways to a string state, a hint
    while it is empty and unfocused, an input filter of the search syntax's characters up to a length, and a
    clear button shown only while there is text. */
class SearchControl : public ConfigurableElement
{
public:
    /** The characters a search text may hold. */
    static const juce::String allowedCharacters;

    /** The looks the style sheet gives the text field and its hint. */
    struct Looks
    {
        StyleWrapper field;
        StyleWrapper hint;
    };

    /** Builds the field on `parent`'s carrier; a `maximumLength` of 0 or less sets no limit. */
    SearchControl (QvComponent* parent, SimpleStateModel<juce::String>& state, const juce::String& hintText,
                   int maximumLength, const Looks& looks);
    ~SearchControl() override;

    /** The field takes the width less 16; the clear button sits as far from the right as from the top. */
    void resized() override;

    EditorControl& getEditorControl() const noexcept { return *m_editorControl; }
    ClickControl& getClearButton() const noexcept { return *m_clearButton; }

private:
    void createUi (const juce::String& hintText, int maximumLength, const Looks& looks);
    void searchTextChanged();
    void clear();

    SimpleStateModel<juce::String>& m_state;
    Observed<EditorControl> m_editorControl = nullptr;
    Observed<ClickControl> m_clearButton = nullptr;
    std::unique_ptr<StateValueListener> m_listener;
};
} // namespace wr
