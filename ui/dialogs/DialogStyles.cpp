/*
 * Looks up the accent colour of the style sheet in use and writes it, with fixed colours and a
 * font, into toolkit components. The components keep the colours they are given, so a change of
 * style sheet shows in them only after these functions run again.
 */
#include "ui/dialogs/DialogStyles.h"

#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/UiConstants.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/fields/TextEditors.h"

namespace wr
{
juce::Colour getAccentColour (const UiContextData* context)
{
    // A null context, a context without a style sheet and a sheet of another class all end at the
    // fixed accent below.
    if (context != nullptr)
        if (auto* sheet = dynamic_cast<const ProductStyles*> (context->getStyles()))
            return sheet->getAccentColour();
    return UiColours::accent;
}

void setAccentScrollThumb (const UiContextData* context, juce::Viewport& viewport)
{
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, getAccentColour (context));
}

namespace LibraryStyleClass
{
    void ZvTextEditor_PresetName::applyTo (QvTextEditor& editor) const
    {
        const juce::Colour black (0xff000000);
        editor.applyFontToAllText (juce::Font ("Verdana", 14.0f, juce::Font::plain), true);
        editor.setColour (QvTextEditor::backgroundColourId, juce::Colour (0xffffffff));
        editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
        editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
        editor.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
        // Alpha 0x80 is 128 of 255, about half, so the selection is a tint over the white
        // background. The cast picks the 0 to 255 overload; a plain int would be ambiguous with
        // the float one.
        editor.setColour (juce::TextEditor::highlightColourId,
                          getAccentColour (m_context).withAlpha ((juce::uint8)0x80));
        editor.setColour (juce::TextEditor::highlightedTextColourId, black);
        editor.setColour (QvTextEditor::emptyTextColourId, juce::Colour (0xff909090));
        editor.applyColourToAllText (black, true);
        editor.setColour (juce::CaretComponent::caretColourId, black);
        editor.setCaretVisible (true);
        editor.setCaretPosition (editor.getTotalNumChars());
    }
} // namespace LibraryStyleClass
} // namespace wr
