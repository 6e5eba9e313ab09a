#include "standard/StandardDialogFixture.h"

#include "support/TestHelpers.h"
#include "ui/dialogs/DialogInfoAttachment.h"
#include "ui/dialogs/standard/MessageDialogs.h"

namespace wr::test
{
namespace
{
    class DialogHostTest : public StandardDialogFixture
    {
    protected:
        /** A one-button message dialog over the fixture's layer, built by `owner`, its answers recorded. */
        MultiMessageDialog* open (Dialogs& owner, std::function<void (int)> onAnswer = {})
        {
            auto* dialog =
                owner.prepare (std::make_unique<MultiMessageDialog> (
                                   416, 400, "Report", juce::StringArray ("Text"), juce::StringArray ("OK")),
                               std::make_unique<CommonStyleClass::MultiMessageDialog_Default>());
            dialog->openWithCallback (
                [this, onAnswer] (const int& index)
                {
                    results.push_back (index);
                    if (onAnswer)
                        onAnswer (index);
                });
            return dialog;
        }

        DialogHost& host() { return dialogs.getHost(); }
    };
} // namespace

TEST_F (DialogHostTest, ADialogClosedByItsOwnButtonGoesOnceTheClickHasReturned)
{
    auto* dialog = open (dialogs);
    auto* overlay = dialog->getOverlay();
    ASSERT_EQ (host().getNumDialogs(), 1);
    push (*dialog->getButtons()[0]);
    // The button's click has returned, but the host still holds the dialog (and the layer its overlay).
    EXPECT_TRUE (host().holds (*dialog));
    EXPECT_FALSE (overlay->isVisible());
    EXPECT_TRUE (closes (overlay));
    EXPECT_EQ (host().getNumDialogs(), 0);
    EXPECT_EQ (layer->getNumChildComponents(), 0);
    EXPECT_EQ (results, (std::vector<int>{0}));
}

TEST_F (DialogHostTest, AnAnswerThatClosesTheEditorKeepsItsDialogUntilTheAnswerHasReturned)
{
    auto* dialog = open (dialogs, [this] (int) { layer.reset(); });
    push (*dialog->getButtons()[0]);
    // The overlay went inside the answer: the dialog answered once, and stays until the next turn.
    EXPECT_EQ (results, (std::vector<int>{0}));
    EXPECT_TRUE (host().holds (*dialog));
    EXPECT_TRUE (dialog->isClosed());
    EXPECT_EQ (dialog->getOverlay(), nullptr);
    EXPECT_TRUE (runMessageLoopUntil ([this] { return host().getNumDialogs() == 0; }));
    EXPECT_EQ (results, (std::vector<int>{0}));
}

TEST_F (DialogHostTest, TheLayerGoingDropsItsDialogsAtOnceAnsweringThoseUnanswered)
{
    auto* answered = open (dialogs);
    push (*answered->getButtons()[0]);
    open (dialogs);
    ASSERT_EQ (host().getNumDialogs(), 2);
    layer.reset();
    EXPECT_EQ (host().getNumDialogs(), 0);
    EXPECT_EQ (results, (std::vector<int>{0, -1}));
    runMessageLoop (20);
    EXPECT_EQ (results, (std::vector<int>{0, -1}));
}

// The layer goes inside a window's teardown (the editor deleting its children), where an allocation that
// fails ends the program: the host drops the dialog (the download question's kind, which scrolls nothing)
// without asking the heap for anything.
TEST_F (DialogHostTest, TheLayerGoingDropsItsDialogWithoutAllocating)
{
    int answers = 0;
    auto* dialog = dialogs.prepare (std::make_unique<MessageDialog> (416, "Download", "Question", "Hint",
                                                                     juce::StringArray ("No", "Yes")),
                                    std::make_unique<CommonStyleClass::MessageDialog_Default>());
    dialog->openWithCallback ([&answers] (const int&) { ++answers; });
    ASSERT_EQ (host().getNumDialogs(), 1);
    std::int64_t allocations = 0;
    {
        const AllocationCounter counter;
        layer.reset();
        allocations = counter.count();
    }
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (host().getNumDialogs(), 0);
    EXPECT_EQ (answers, 1);
}

TEST_F (DialogHostTest, AHostThatGoesFirstTakesItsDialogsAndTheirAttachmentsOffTheLayer)
{
    {
        Dialogs owner (carrier, nullptr);
        owner.initialize (*layer);
        open (owner);
        auto* withInfo = owner.prepare (
            std::make_unique<ConfirmDialog> (476, 300, "Title", "Message", "", juce::StringArray{"OK"}),
            std::make_unique<CommonStyleClass::ConfirmDialog_Default>());
        auto& info = DialogInfoAttachment::attach (*withInfo, 3, 292, "Info");
        withInfo->open();
        EXPECT_EQ (withInfo->getAttachments().size(), 1u);
        EXPECT_EQ (info.getBox()->getParentComponent(), withInfo->getOverlay());
        EXPECT_EQ (layer->getNumChildComponents(), 2);
    }
    EXPECT_EQ (layer->getNumChildComponents(), 0);
    EXPECT_TRUE (results.empty());
}

TEST_F (DialogHostTest, ADialogWithNothingToOpenOverGoesUnanswered)
{
    Dialogs unbound (carrier, nullptr);
    auto* dialog = open (unbound);
    EXPECT_EQ (results, (std::vector<int>{-1}));
    EXPECT_EQ (dialog->getOverlay(), nullptr);
    EXPECT_TRUE (runMessageLoopUntil ([&unbound] { return unbound.getHost().getNumDialogs() == 0; }));
}
} // namespace wr::test
