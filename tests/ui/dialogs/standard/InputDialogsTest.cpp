/*
 * Opens the text input dialog and the preset name dialog over the fixture's layer, works their
 * editors and buttons, and compares what the callbacks were given. openInput builds and opens a
 * dialog and records each result in inputs before a test's own handler may ask for the dialog to
 * stay open. A test takes the overlay while the dialog is open and waits on it after the push,
 * since closing ends in a later turn of the message loop.
 */
#include "StandardDialogFixture.h"

#include "ui/dialogs/DialogTexts.h"
#include "ui/dialogs/standard/InputDialogs.h"
#include "ui/toolkit/fields/TextEditors.h"

namespace wr::test
{
class InputDialogs : public StandardDialogFixture
{
protected:
    // The layer goes here, while inputs still exists: a dialog left open answers -1 as its layer
    // goes, and that answer is pushed into inputs. Left to the base class, the layer would outlive
    // this class's members.
    ~InputDialogs() override { layer.reset(); }

    InputDialog* openInput (const juce::String& message,
                            std::function<void (InputDialog&, const InputDialogResult&)> onResult = {},
                            const juce::String& initial = "Old name")
    {
        auto* dialog = prepare<InputDialog, CommonStyleClass::InputDialog_Default> (
            std::make_unique<InputDialog> (380, 220, "Rename", message, "Letters and digits only.",
                                           juce::StringArray{"Cancel", "OK"}, initial));
        dialog->setMaxLength (24);
        dialog->setAllowedCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789()-|&");
        dialog->openWithCallback (
            [this, dialog, onResult] (const InputDialogResult& result)
            {
                inputs.push_back (result);
                if (onResult)
                    onResult (*dialog, result);
            });
        return dialog;
    }

    std::vector<InputDialogResult> inputs;
};

TEST_F (InputDialogs, TheEditorKeepsToTheRestrictionAndStartsWithItsTextSelected)
{
    auto* dialog = openInput ("Name the preset.");
    auto& editor = dialog->getEditorControl()->getEditor();
    EXPECT_EQ (editor.getText(), "Old name");
    EXPECT_TRUE (dialog->getEditorControl()->isSelectionPending()); // all of it, so that typing replaces it

    // The selection is only pending so far, so the test selects the whole text itself: the
    // insertion then replaces "Old name" instead of adding to it.
    editor.setHighlightedRegion ({0, editor.getTotalNumChars()});
    editor.insertTextAtCaret ("Bass;Lead");
    EXPECT_EQ (editor.getText(), "BassLead"); // the semicolon is not a name character
    editor.insertTextAtCaret (juce::String::repeatedString ("x", 30));
    // The 8 characters of "BassLead" and 30 more would make 38; the limit of 24 leaves room for 16
    // of them.
    EXPECT_EQ (editor.getText().length(), 24);

    auto* blank = openInput ("Name the preset.", {}, {});
    EXPECT_FALSE (blank->getEditorControl()->isSelectionPending());
}

TEST_F (InputDialogs, EveryButtonReportsTheTextAndTheCallbackMayKeepTheDialogOpen)
{
    // The flag is set anew on each answer, to true or false, so that an earlier "Taken" does not
    // hold the dialog open once "Free" is reported.
    auto* dialog = openInput ("Name the preset.", [] (InputDialog& d, const InputDialogResult& result)
                              { d.setKeepOpen (result.second == "Taken"); });
    auto& editor = dialog->getEditorControl()->getEditor();
    auto* overlay = dialog->getOverlay();

    editor.setText ("Taken");
    push (*dialog->getButtons()[1]);
    push (*dialog->getButtons()[0]); // still open: "Cancel" reports the text too, and is kept open again
    editor.setText ("Free");
    push (*dialog->getButtons()[1]);
    EXPECT_TRUE (closes (overlay));
    EXPECT_EQ (inputs, (std::vector<InputDialogResult>{{1, "Taken"}, {0, "Taken"}, {1, "Free"}}));

    // Going away unanswered reports -1 with an empty text and closes, whatever the callback wants.
    inputs.clear();
    openInput ("Name the preset.", [] (InputDialog& d, const InputDialogResult&) { d.setKeepOpen (true); });
    layer.reset();
    runMessageLoop (20);
    EXPECT_EQ (inputs, (std::vector<InputDialogResult>{{-1, ""}}));
}

TEST_F (InputDialogs, ASecondMessageLineMovesTheEditorAndTheNoteDownAndGrowsTheDialog)
{
    auto* oneLine = openInput ("Name the preset.");
    EXPECT_EQ (oneLine->getEditorControl()->getBounds(),
               juce::Rectangle<int> (0, 33, oneLine->getContent()->getWidth(), 26));
    EXPECT_EQ (oneLine->getNoteControl()->getY(), 73);
    const int height = oneLine->getPanel()->getHeight();

    auto* twoLines = openInput (juce::String::repeatedString ("A message long enough to wrap. ", 3));
    const int extra = extraTextHeight (*twoLines->getMessageControl());
    // Had the message not wrapped, extra would be 0 and the comparisons below would hold with
    // nothing moved.
    ASSERT_GT (extra, 0);
    EXPECT_EQ (twoLines->getEditorControl()->getY(), 33 + extra);
    EXPECT_EQ (twoLines->getNoteControl()->getY(), 73 + extra);
    EXPECT_EQ (twoLines->getPanel()->getHeight(), height + extra);
}

TEST_F (InputDialogs, ThePresetNameDialogReportsANameOnlyForSaveAndKeepsItsLayout)
{
    // names lives only as long as the test body, while the layer goes in the fixture's destructor:
    // each dialog opened here has to be answered before the body ends.
    std::vector<juce::String> names;
    auto open = [&]
    {
        auto* dialog = prepare<SetPresetNameDialog, LibraryStyleClass::SetPresetNameDialog_Default> (
            std::make_unique<SetPresetNameDialog> ("My preset"));
        dialog->openWithCallback ([&] (const SetPresetNameDialogResult& result)
                                  { names.push_back (result.name); });
        return dialog;
    };

    auto* cancelled = open();
    EXPECT_EQ (cancelled->getPanel()->getBounds().getWidth(), 476);
    EXPECT_EQ (cancelled->getPanel()->getHeight(), 252);
    EXPECT_EQ (cancelled->getEditorControl()->getBounds(), juce::Rectangle<int> (0, 33, 263, 26));
    EXPECT_EQ (cancelled->getButtonTexts(), (juce::StringArray{"Cancel", "Save"}));
    auto* overlay = cancelled->getOverlay();
    push (*cancelled->getButtons()[0]);
    EXPECT_TRUE (closes (overlay));

    auto* saved = open();
    saved->getEditorControl()->getEditor().setText ("Renamed");
    push (*saved->getButtons()[1]);
    // Cancel reports an empty name, not the initial "My preset".
    EXPECT_EQ (names, (std::vector<juce::String>{"", "Renamed"}));
}
} // namespace wr::test
