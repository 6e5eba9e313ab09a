/*
 * Applies the preset name style to a bare text editor, with no dialog opened, and reads back the
 * font, the colours and the caret that it leaves.
 */
#include "ui/toolkit/ToolkitTestSupport.h"

#include "ui/dialogs/DialogStyles.h"
#include "ui/toolkit/fields/TextEditors.h"

namespace wr
{
using DialogStylesTest = test::ToolkitFixture;

TEST_F (DialogStylesTest, PresetNameEditorShowsBlackVerdanaWithTheCaretAtTheEnd)
{
    QvTextEditor editor;
    // The text is in place before the style is applied, so the caret read at the end is the one
    // left after styling.
    editor.setText ("Warm Pad", false);
    juce::Label other;
    const LibraryStyleClass::ZvTextEditor_PresetName style;
    style.apply (&context->getData(), other); // another kind of component is left alone
    style.apply (&context->getData(), editor);

    EXPECT_EQ (editor.getFont().getTypefaceName(), "Verdana");
    EXPECT_FLOAT_EQ (editor.getFont().getHeight(), 14.0f);
    EXPECT_EQ (editor.findColour (juce::TextEditor::textColourId), juce::Colour (0xff000000));
    EXPECT_EQ (editor.findColour (QvTextEditor::backgroundColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (editor.findColour (QvTextEditor::emptyTextColourId), juce::Colour (0xff909090));
    // The test sheet is not the product's: the product's accent stands in.
    EXPECT_EQ (editor.findColour (juce::TextEditor::highlightColourId), juce::Colour (0x80ec7811));
    EXPECT_TRUE (editor.isCaretVisible());
    // "Warm Pad" has eight characters, so 8 is the position behind the last one.
    EXPECT_EQ (editor.getCaretPosition(), 8);
}
} // namespace wr
