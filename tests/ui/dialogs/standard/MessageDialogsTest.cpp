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
    EXPECT_EQ (empty->getPanel()->getHeight(), 400 - 277);
    EXPECT_EQ (empty->getViewport()->getHeight(), 0);

    auto* few = open ({"One short paragraph.", "Another one."});
    const auto& controls = few->getMessageControls();
    ASSERT_EQ (controls.size(), 2u);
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
    EXPECT_EQ (tall->getContent()->getWidth(), 366 + thickness); // the scroll bar's own column
    EXPECT_EQ (tall->getHolder()->getWidth(), 366);
    EXPECT_TRUE (tall->getViewport()->isVerticalScrollBarShown());
    EXPECT_FALSE (tall->getViewport()->isHorizontalScrollBarShown());
    EXPECT_EQ (tall->getViewport()->getVerticalScrollBar().findColour (juce::ScrollBar::thumbColourId),
               juce::Colour (0xffec7811));

    auto* overlay = tall->getOverlay();
    push (*tall->getButtons()[1]);
    EXPECT_TRUE (closes (overlay));
    EXPECT_EQ (results, (std::vector<int>{1}));
}
} // namespace wr::test
