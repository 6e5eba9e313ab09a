/*
 * Checks what the dialogs share: where panel, title and content lie, how overlays stack, when a
 * dialog is deleted, and how a Dialogs object behaves with a layer, without one and after losing
 * it. Most tests open a RecordingDialog, which writes its name into a log when it is destroyed, so
 * both the moment and the order of deletions can be read there. The layer going deletes its
 * dialogs at once, while removing a single dialog waits for the message loop. Further tests cover
 * reports, links and the wrapping of long titles.
 */
#include "support/MessageLoop.h"
#include "ui/toolkit/ToolkitTestSupport.h"

#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/dialogs/DialogInfoAttachment.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/TextElement.h"

namespace wr
{
namespace
{
    /** A title dialog that records its end. */
    class RecordingDialog : public TitleDialog, public DialogCallbackHandler<int>
    {
    public:
        // TitleDialog is the first base and so is already built when the callback handler receives
        // this object as an AbstractDialog. The log is kept by reference and must outlive the
        // dialog, whose destructor still writes to it.
        RecordingDialog (int width, int height, std::vector<juce::String>& log, juce::String name)
            : TitleDialog (width, height, "Title"), DialogCallbackHandler<int> (
                                                        static_cast<AbstractDialog&> (*this)),
              m_log (log), m_name (std::move (name))
        {
        }
        ~RecordingDialog() override { m_log.push_back (m_name + " deleted"); }

        using TitleDialog::removeUi;

    private:
        std::vector<juce::String>& m_log;
        juce::String m_name;
    };

    class DialogFrameworkTest : public test::ToolkitFixture
    {
    protected:
        DialogFrameworkTest()
        {
            layer = std::make_unique<QvComponent> (carrier);
            layer->setBounds (0, 0, 1040, 635);
            dialogs.initialize (*layer);
        }

        RecordingDialog* open (int width, int height, const juce::String& name,
                               std::function<void (RecordingDialog&)> beforeOpening = {})
        {
            // The dialog is handed over here, so the pointer returned is for looking and stays
            // valid just until the dialog is removed or its host goes.
            auto* dialog =
                dialogs.prepare (std::make_unique<RecordingDialog> (width, height, log, name), nullptr);
            // The hook runs between preparing and opening, which lets a test add an attachment
            // before the dialog is first laid out.
            if (beforeOpening)
                beforeOpening (*dialog);
            dialog->openWithCallback ([] (const int&) {});
            return dialog;
        }

        std::vector<juce::String> log; // before the layer: dialogs still open at the end log their deletion
        Dialogs dialogs{carrier, nullptr};
        // Declared last and so destroyed first, while the Dialogs object it reports to still
        // exists.
        std::unique_ptr<QvComponent> layer;
    };
} // namespace

TEST_F (DialogFrameworkTest, PanelIsCentredWithMarginsAndTitleBand)
{
    auto* dialog = open (416, 164, "a");
    EXPECT_EQ (dialog->getOverlay()->getBounds(), layer->getLocalBounds());
    // Centred in 1040 x 635: (1040 - 416) / 2 = 312, and (635 - 164) / 2 = 235.5 becomes 235. The
    // content starts at 25 + 33 = 58 and, having no button row beneath it, is 164 - 58 - 25 = 81
    // high.
    EXPECT_EQ (dialog->getPanel()->getBounds(), juce::Rectangle<int> (312, 235, 416, 164));
    EXPECT_EQ (dialog->getTitleLabel()->getBounds(), juce::Rectangle<int> (25, 25, 366, 16));
    EXPECT_EQ (dialog->getContent()->getBounds(), juce::Rectangle<int> (25, 58, 366, 81));
    EXPECT_EQ (dialog->getPanel()->getAttribute (Box::CORNERS, {}), (Corners{3.0f, true, true, true, true}));

    // An 80-pixel panel leaves 30 pixels, all of them taken by the title band; a panel larger than the layer
    // is not clamped.
    EXPECT_EQ (open (200, 80, "b")->getContent()->getBounds(), juce::Rectangle<int> (25, 55, 150, 0));
    // A negative half is rounded down too: (635 - 700) / 2 = -32.5 gives -33, not the -32 of an
    // integer division.
    EXPECT_EQ (open (1200, 700, "c")->getPanel()->getPosition(), juce::Point<int> (-80, -33));
}

TEST_F (DialogFrameworkTest, ResizingKeepsThePanelCentred)
{
    auto* dialog = open (416, 164, "a");
    dialog->resizeBy ({20, 40});
    EXPECT_EQ (dialog->getPanel()->getBounds(), juce::Rectangle<int> (302, 215, 436, 204));
    EXPECT_EQ (dialog->getContent()->getBounds(), juce::Rectangle<int> (25, 58, 386, 121));
    // The content widens with the panel, from 366 to 386, but the title label keeps the width it
    // was opened with.
    EXPECT_EQ (dialog->getTitleLabel()->getBounds(), juce::Rectangle<int> (25, 25, 366, 16));
    // Shrinking by more than the panel has stops at an empty size. The corner difference is the
    // panel's width and height, so it must be 0 x 0 and not negative.
    dialog->resizeBy ({-1000, -1000});
    EXPECT_EQ (dialog->getPanel()->getBounds().getBottomRight() - dialog->getPanel()->getPosition(),
               juce::Point<int>());
}

TEST_F (DialogFrameworkTest, NewestDialogLiesOnTopAndTheLayerComesToTheFront)
{
    juce::Component screen;
    screen.addAndMakeVisible (*layer);
    juce::Component other;
    screen.addAndMakeVisible (other);
    // The layer was added before the other component and so lies beneath it at index 0. Opening a
    // dialog has to raise it to index 1.
    auto* first = open (300, 100, "a");
    EXPECT_EQ (screen.getIndexOfChildComponent (layer.get()), 1);
    auto* second = open (300, 100, "b");
    EXPECT_EQ (layer->getIndexOfChildComponent (first->getOverlay()), 0);
    EXPECT_EQ (layer->getIndexOfChildComponent (second->getOverlay()), 1);
    screen.removeChildComponent (layer.get());
}

TEST_F (DialogFrameworkTest, RemovedDialogGoesOnTheNextTurnOfTheMessageLoop)
{
    auto* dialog = open (300, 100, "a");
    // This raw pointer may be used just until the message loop runs; after that the SafePointer
    // alone can tell whether the overlay exists.
    auto* overlay = dialog->getOverlay();
    juce::Component::SafePointer<juce::Component> watch (overlay);
    dialog->removeUi();
    // Still there (the pushed button's handler may still be running), but hidden and taking no clicks.
    ASSERT_NE (watch.getComponent(), nullptr);
    EXPECT_FALSE (overlay->isVisible());
    EXPECT_TRUE (test::runMessageLoopUntil ([&] { return watch == nullptr; }));
    EXPECT_EQ (log, (std::vector<juce::String>{"a deleted"}));
}

TEST_F (DialogFrameworkTest, LayerGoingDeletesItsDialogsNewestFirst)
{
    open (300, 100, "a");
    auto* second = open (300, 100, "b");
    second->removeUi(); // its deletion is queued, the layer goes first
    layer.reset();
    EXPECT_EQ (log, (std::vector<juce::String>{"b deleted", "a deleted"}));
    // Gives the queued deletion of "b" its turn after the layer has already deleted that dialog. A
    // third log entry would mean a second deletion.
    test::runMessageLoop (20);
    EXPECT_EQ (log.size(), 2u);
    EXPECT_TRUE (dialogs.isLayerGone());
}

TEST_F (DialogFrameworkTest, InfoAttachmentSitsBesideThePanelAndFollowsItsResize)
{
    DialogInfoAttachment* attachment = nullptr;
    auto* dialog =
        open (476, 300, "a",
              [&] (RecordingDialog& d) { attachment = &DialogInfoAttachment::attach (d, 3, 292, "Info"); });
    ASSERT_EQ (dialog->getAttachments().size(), 1u);
    EXPECT_EQ (attachment->getParentDialog(), dialog);
    const auto* panel = dialog->getPanel();
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (135, 167, 476, 300));
    EXPECT_EQ (attachment->getBox()->getBounds(), juce::Rectangle<int> (614, 167, 292, 300));
    // The corner flags of the two boxes are opposites: each corner that is rounded on one is
    // square on the other, so together they look like one panel.
    EXPECT_EQ (panel->getAttribute (Box::CORNERS, {}), (Corners{3.0f, true, false, false, true}));
    EXPECT_EQ (attachment->getBox()->getAttribute (Box::CORNERS, {}),
               (Corners{3.0f, false, true, true, false}));

    // The text wraps at 264 and keeps a 14-pixel margin on every side.
    auto* text = attachment->getTextControl();
    EXPECT_EQ (text->getBounds(), juce::Rectangle<int> (14, 14, 264, 272));
    EXPECT_EQ (text->findElement ("FRONT")->getAttribute (TextElement::MAX_TEXT_WIDTH, 0), 264);

    dialog->resizeBy ({0, 40});
    // A taller panel is centred anew, (635 - 340) / 2 = 147.5 becoming 147. The attachment takes
    // over its top and height, and the text gets 340 - 2 * 14 = 312.
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (135, 147, 476, 340));
    EXPECT_EQ (attachment->getBox()->getBounds(), juce::Rectangle<int> (614, 147, 292, 340));
    EXPECT_EQ (text->getBounds(), juce::Rectangle<int> (14, 14, 264, 312));

    layer.reset(); // the attachment goes with the dialog's overlay, before the dialog
    EXPECT_EQ (log, (std::vector<juce::String>{"a deleted"}));
}

TEST_F (DialogFrameworkTest, WithoutALayerNothingOpens)
{
    {
        // This object is never given a layer. The inner block ends its life before the log is
        // read, as the dialog stays in the host until then.
        Dialogs unbound (carrier, nullptr);
        auto* dialog = unbound.prepare (std::make_unique<RecordingDialog> (300, 100, log, "a"), nullptr);
        dialog->openWithCallback ([] (const int&) {});
        EXPECT_EQ (dialog->getOverlay(), nullptr);
        EXPECT_TRUE (unbound.getHost().holds (*dialog));
    }
    // The host held it and deleted it with itself.
    EXPECT_EQ (log, (std::vector<juce::String>{"a deleted"}));
}

TEST_F (DialogFrameworkTest, HeldReportsAreReleasedOnInitialiseAndHeldAgainWhenTheLayerGoes)
{
    EventDispatcher dispatcher;
    CollectingEventFactory factory (dispatcher);
    Dialogs owner (carrier, &dispatcher);
    owner.setCollectingFactories ({&factory});
    QvComponent screenLayer (carrier);
    // The starting number is remembered, so the check below holds however many responders the
    // dispatcher already has.
    const int responders = dispatcher.getNumResponders (reportActionId);
    {
        // The block's end destroys the layer that is in use, which must switch the factory back to
        // collecting until another layer is set.
        QvComponent first (carrier);
        owner.initialize (first);
        EXPECT_FALSE (factory.isCollecting());
        EXPECT_EQ (dispatcher.getNumResponders (reportActionId), responders + 1);
    }
    EXPECT_TRUE (owner.isLayerGone());
    EXPECT_TRUE (factory.isCollecting());
    owner.initialize (screenLayer);
    EXPECT_FALSE (owner.isLayerGone());
    EXPECT_FALSE (factory.isCollecting());

    // A layer that was replaced goes without taking the current one with it.
    {
        QvComponent replaced (carrier);
        // The second initialize takes over before the first layer is destroyed at the block's end,
        // so its going must be told apart from that of the layer in use.
        owner.initialize (replaced);
        owner.initialize (screenLayer);
    }
    EXPECT_EQ (owner.getLayer(), &screenLayer);
    EXPECT_FALSE (owner.isLayerGone());
}

TEST_F (DialogFrameworkTest, LinksOpenOnlyWebAddressesThroughTheLauncher)
{
    std::vector<juce::String> opened;
    Dialogs owner (carrier, nullptr);
    owner.setUrlLauncher ([&] (const juce::URL& url) { opened.push_back (url.toString (true)); });
    QvComponent screenLayer (carrier);
    owner.initialize (screenLayer);
    // The handler that the texts' links use is called directly, without a dialog or a click. The
    // scheme is compared without regard to case, yet the address reaches the launcher as it was
    // written.
    for (const char* address : {"file:///etc/passwd", "javascript:x", "/usr/bin/xterm", "", "ftp://host/x",
                                "https://example.com/a?b=1", "HTTP://example.com"})
        owner.getLinkHandler() (address);
    EXPECT_EQ (opened, (std::vector<juce::String>{"https://example.com/a?b=1", "HTTP://example.com"}));
}
} // namespace wr

namespace wr
{
namespace
{
    /** The label under `parent` that shows `text`, none without one. */
    LabelElement* findLabelShowing (juce::Component& parent, const juce::String& text)
    {
        for (auto* child : parent.getChildren())
        {
            // The child is checked before its own children, so the nearest label along the first
            // matching branch wins. The parent passed in is not checked itself.
            if (auto* label = dynamic_cast<LabelElement*> (child);
                label != nullptr && label->getShownText() == text)
                return label;
            if (auto* found = findLabelShowing (*child, text))
                return found;
        }
        return nullptr;
    }

    /** The bands of rows in which the picture paints anything: the lines of a text. */
    int paintedLines (const juce::Image& picture)
    {
        int lines = 0;
        bool inLine = false;
        for (int y = 0; y < picture.getHeight(); ++y)
        {
            bool painted = false;
            // The scan of a row stops at the first pixel that is not fully transparent, as one is
            // enough to mark it as painted.
            for (int x = 0; x < picture.getWidth() && !painted; ++x)
                painted = picture.getPixelAt (x, y).getAlpha() > 0;
            // A line is counted where a painted row follows an empty one: empty, painted, painted,
            // empty, painted gives 2. Two lines of text count separately just when at least one
            // empty row lies between them.
            lines += painted && !inLine ? 1 : 0;
            inLine = painted;
        }
        return lines;
    }
} // namespace

// A report's headline is a sentence: the title wraps onto the lines it needs, each whole, at 100 % as at
// 150 %, and what follows it starts below them.
TEST_F (DialogFrameworkTest, ALongTitleWrapsWholeAndWhatFollowsStartsBelowIt)
{
    const juce::String headline ("Preset loaded with errors: some settings could not be read and keep their "
                                 "default values.");
    // The event is passed in directly because the fixture's Dialogs object has no dispatcher to
    // deliver it.
    dialogs.handleEvent (StringEvent (reportActionId, headline + "\n- One\n\n- Two"));
    auto* label = findLabelShowing (*layer, headline);
    ASSERT_NE (label, nullptr);
    const auto lineHeight = label->getFont().getHeight();
    // The number of lines the label has room for, taken from its height. The pictures below must
    // show the same number, so a line that is cut away or lost would be noticed.
    const int lines = juce::roundToInt ((float)label->getHeight() / lineHeight);
    EXPECT_GE (lines, 2) << "the headline is wider than one line of the dialog";
    EXPECT_EQ (label->getWidth(), 366);
    label->setAttribute (LabelElement::COLOURS.NORMAL,
                         juce::Colours::white); // the fixture's styles give none
    for (const float scale : {1.0f, 1.5f})
    {
        // The picture is clipped to the label's bounds, so text painted outside them does not
        // count as a line.
        const auto picture = label->createComponentSnapshot (label->getLocalBounds(), true, scale);
        EXPECT_EQ (paintedLines (picture), lines) << scale;
    }
    // The content and the buttons start below the title's last line.
    auto* panel = label->getParentComponent();
    ASSERT_NE (panel, nullptr);
    for (auto* child : panel->getChildren())
    {
        // Parts without any height show nothing and may lie anywhere, so they are left out of the
        // comparison.
        if (child != label && child->getHeight() > 0)
        {
            EXPECT_GE (child->getY(), label->getBottom()) << typeid (*child).name();
        }
    }
}
} // namespace wr
