/*
 * Opens message dialogs over the fixture's layer and checks how their size follows from their
 * texts, from a blank detail to a report of millions of characters. The first two tests build
 * their dialogs themselves and record the pushed button's index in results. The last one sends a
 * report event instead, so that splitting, cutting and opening are left to the handler, and then
 * finds the text by walking the layer's components.
 */
#include "StandardDialogFixture.h"

#include "ui/dialogs/standard/MessageDialogs.h"

namespace wr::test
{
using MessageDialogs = StandardDialogFixture;

TEST_F (MessageDialogs, TheDetailChoosesTheHeightAndABlankDetailIsStillShown)
{
    struct Case
    {
        const char* detail;
        int height;
    };
    // A detail of spaces gets the same height as an empty one: both give 150, which is 14 less
    // than the detail with a text.
    for (auto c : {Case{"More about it.", 164}, Case{"   ", 150}, Case{"", 150}})
    {
        auto* dialog =
            prepare<MessageDialog, CommonStyleClass::MessageDialog_Default> (std::make_unique<MessageDialog> (
                700, "Folder", "The folder does not exist.", c.detail, juce::StringArray{"OK"}));
        dialog->openWithCallback ([this] (const int& index) { results.push_back (index); });
        EXPECT_EQ (dialog->getPanel()->getHeight(), c.height) << c.detail;
        EXPECT_EQ (dialog->getPanel()->getWidth(), 700);
        ASSERT_NE (dialog->getDetailControl(), nullptr);
        EXPECT_EQ (dialog->getDetail(), c.detail); // kept untrimmed
        auto* overlay = dialog->getOverlay();
        push (*dialog->getButtons()[0]);
        EXPECT_TRUE (closes (overlay));
    }
    EXPECT_EQ (results, (std::vector<int>{0, 0, 0}));
}

TEST_F (MessageDialogs, ParagraphsScrollWhenTallerAndTheDialogShrinksToShortOnes)
{
    auto open = [this] (const juce::StringArray& paragraphs)
    {
        auto* dialog = prepare<MultiMessageDialog, CommonStyleClass::MultiMessageDialog_Default> (
            std::make_unique<MultiMessageDialog> (416, 400, "Report", paragraphs,
                                                  juce::StringArray{"OK", "Details"}));
        dialog->openWithCallback ([this] (const int& index) { results.push_back (index); });
        return dialog;
    };

    // 400 high: 25 + 33 above, 14 + 26 + 25 below: a scroll area of 277.
    auto* empty = open ({});
    // Without paragraphs the whole scroll area is taken away: 400 - 277 = 123.
    EXPECT_EQ (empty->getPanel()->getHeight(), 400 - 277);
    EXPECT_EQ (empty->getViewport()->getHeight(), 0);

    auto* few = open ({"One short paragraph.", "Another one."});
    const auto& controls = few->getMessageControls();
    ASSERT_EQ (controls.size(), 2u);
    // Each paragraph is followed by a gap, the last one too, hence two gaps for two paragraphs.
    const int used =
        controls[0]->getHeight() + controls[1]->getHeight() + 2 * MultiMessageDialog::paragraphGap;
    EXPECT_EQ (controls[1]->getY(), controls[0]->getHeight() + MultiMessageDialog::paragraphGap);
    EXPECT_EQ (few->getPanel()->getHeight(), 400 - 277 + used);
    EXPECT_EQ (few->getHolder()->getHeight(), used);
    EXPECT_FALSE (few->getViewport()->getVerticalScrollBar().isVisible());
    EXPECT_EQ (few->getButtonRow()->getBottom(), few->getPanel()->getHeight() - 25); // moved up with it

    juce::StringArray many;
    for (int i = 0; i < 12; ++i)
        many.add (juce::String::repeatedString ("A paragraph that needs a few lines to say it. ", 3));
    auto* tall = open (many);
    EXPECT_EQ (tall->getPanel()->getHeight(), 400);
    EXPECT_GT (tall->getHolder()->getHeight(), tall->getViewport()->getHeight());
    const int thickness = tall->getViewport()->getScrollBarThickness();
    // The content is widened by the bar's thickness, so that the bar takes nothing from the
    // paragraphs' 366 (the dialog's 416 less 50).
    EXPECT_EQ (tall->getContent()->getWidth(), 366 + thickness); // the scroll bar's own column
    EXPECT_EQ (tall->getHolder()->getWidth(), 366);
    EXPECT_TRUE (tall->getViewport()->isVerticalScrollBarShown());
    EXPECT_FALSE (tall->getViewport()->isHorizontalScrollBarShown());
    EXPECT_EQ (tall->getViewport()->getVerticalScrollBar().findColour (juce::ScrollBar::thumbColourId),
               juce::Colour (0xffec7811));

    auto* overlay = tall->getOverlay();
    push (*tall->getButtons()[1]);
    EXPECT_TRUE (closes (overlay));
    // The two dialogs opened before are still unanswered, so the tall one's "Details" is the only
    // answer.
    EXPECT_EQ (results, (std::vector<int>{1}));
}
} // namespace wr::test

#include "runtime/events/Event.h"
#include "texts/Texts.h"
#include "ui/dialogs/DialogTexts.h"
#include "ui/toolkit/elements/TextElement.h"

namespace wr::test
{
namespace
{
    // Walks the tree depth first, a parent before its children, and goes on below a text it has
    // found; found keeps the order of the walk.
    void collectTexts (juce::Component& parent, std::vector<TextElement*>& found)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* text = dynamic_cast<TextElement*> (child))
                found.push_back (text);
            collectTexts (*child, found);
        }
    }
} // namespace

TEST_F (MessageDialogs, AHugeReportIsShownAtOnceCutWithItsLengthSaid)
{
    TextCatalogue::initialiseFromPreferences(); // the line that says the length is the catalogue's
    // A load's report of 262,144 identical lines, as a preset of that many unknown elements gives.
    const juce::String line ("- Element Point expected, but found \"Bogus\"\n");
    std::string lines;
    for (int i = 0; i < 262144; ++i)
        lines += line.toStdString();
    const auto body = juce::String (lines);
    dialogs.handleEvent (StringEvent (reportActionId, "The preset was loaded with warnings.\n" + body));
    ASSERT_EQ (dialogs.getHost().getNumDialogs(), 1);

    std::vector<TextElement*> texts;
    collectTexts (*layer, texts);
    // The body has no blank line, so it stays one paragraph and one TextElement; the report's
    // first line, its title, is not among the texts found.
    ASSERT_EQ (texts.size(), 1u);
    auto& shown = *texts[0];
    const auto& segments = shown.getSegments();
    ASSERT_FALSE (segments.empty());
    // The last segment's end is the number of characters shown, the closing line about the length
    // included, so that line has to fit within the limit too.
    EXPECT_LE (segments.back().end, maxShownCharacters);
    EXPECT_GT (segments.back().end, maxShownCharacters - 100);
    EXPECT_TRUE (shown.getText().startsWith (line + line));
    // A line has 44 characters with its line break, and 262,144 * 44 = 11,534,336: the count
    // covers the body before the cut, without the title line.
    EXPECT_TRUE (
        shown.getText().endsWith (juce::String::fromUTF8 ("\n\xe2\x80\xa6 (11,534,336 characters in all)")))
        << shown.getText().getLastCharacters (60);
    // Laid out: many lines, within the dialog's width.
    EXPECT_GT (shown.getLayout().getNumLines(), 100);
    EXPECT_LE (shown.getLayout().getWidth(), 416.0f);
}
} // namespace wr::test
