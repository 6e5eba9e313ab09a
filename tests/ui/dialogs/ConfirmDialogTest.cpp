/*
 * Drives confirm, message, input and website dialogs through a Dialogs object working on a bare
 * layer component, without a real mouse or browser. The fixture gathers answers in results and
 * opened addresses in launched; a test opens a dialog, finds its controls by searching the
 * component tree, pushes them and reads those lists. An answer arrives during the push, while the
 * dialog's removal waits for the message loop, so tests that watch the removal run the loop.
 * Resetting the layer plays the part of the editor closing. The report tests use further Dialogs
 * objects that are fed by an event dispatcher.
 */
#include "support/MessageLoop.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "ui/toolkit/controls/ControlTestSupport.h"

#include "texts/Texts.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/standard/InputDialogs.h"
#include "ui/dialogs/standard/MessageDialogs.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/TextElement.h"

namespace wr
{
namespace
{
    /** Every component of type T in the tree under `root`, in depth-first order. */
    template <class T> std::vector<T*> findAll (juce::Component& root)
    {
        std::vector<T*> found;
        // The root itself is tested before its children, so a control that is a T comes ahead of
        // any T nested in it. Callers that take front() therefore get the outermost, first-placed
        // match.
        if (auto* typed = dynamic_cast<T*> (&root))
            found.push_back (typed);
        for (auto* child : root.getChildren())
            for (auto* t : findAll<T> (*child))
                found.push_back (t);
        return found;
    }

    /** An editor's dialog layer and owner under the product's style sheet. */
    class ConfirmDialogTest : public ::testing::Test
    {
    protected:
        ConfirmDialogTest()
        {
            layer = std::make_unique<QvComponent> (carrier);
            layer->setBounds (0, 0, 1040, 635);
            // Replaces the launcher with one that writes the address down, so a test opens no
            // browser and can compare exactly what would have been opened. The argument true keeps
            // the query part of the URL in the text.
            dialogs.setUrlLauncher ([this] (const juce::URL& url)
                                    { launched.push_back (url.toString (true)); });
            // The dialogs can open only once they know their layer, and the layer needs its size
            // first, because the panels are centred in it.
            dialogs.initialize (*layer);
        }

        ConfirmDialog* openConfirm (const juce::String& message, const juce::String& detail,
                                    const juce::StringArray& buttons = {"OK", "Cancel"})
        {
            auto* dialog = dialogs.createConfirmDialog ("Title", message, detail, buttons);
            // The callback writes into the fixture's results, so the dialog must not outlive that
            // list. The pushed button's index arrives here, or -1 when the layer goes before an
            // answer.
            dialog->openWithCallback ([this] (const int& index) { results.push_back (index); });
            return dialog;
        }

        /** The buttons of the dialog whose overlay is the layer's child `index` (its texts are click controls
         * too). */
        std::vector<ClickControl*> buttonsOf (int index) const
        {
            // The index must name an existing child: getChildComponent gives nullptr outside the
            // range and the result is dereferenced here. Tests therefore check the number of
            // children or the opened dialog first.
            auto buttons = findAll<ClickControl> (*layer->getChildComponent (index));
            // RegionClickControl is itself a ClickControl, so the search returns the text controls
            // as well. Taking them out leaves the buttons in tree order, which lets a test use a
            // button's index directly.
            buttons.erase (std::remove_if (buttons.begin(), buttons.end(),
                                           [] (ClickControl* c)
                                           { return dynamic_cast<RegionClickControl*> (c) != nullptr; }),
                           buttons.end());
            return buttons;
        }

        /** The texts of the title labels and text elements shown by the layer's child `index`. */
        juce::StringArray textsOf (int index) const
        {
            juce::StringArray texts;
            // Labels are gathered before text elements, so the list is not in the order of the
            // tree. It suits contains(), not a comparison by position.
            for (auto* label : findAll<LabelElement> (*layer->getChildComponent (index)))
                texts.add (label->getShownText());
            for (auto* text : findAll<TextElement> (*layer->getChildComponent (index)))
                texts.add (text->getText());
            return texts;
        }

        /** Clicks a dialog button as the mouse does, inside the button's own click handling. */
        static void push (ClickControl& button) { button.performClick ({}); }

        // Declared first so that JUCE's GUI side is up before any component is made and is shut
        // down after the last one is gone. The members below also depend on this order: the
        // carrier points at the context, the dialogs use the carrier, and the layer is destroyed
        // before them.
        juce::ScopedJuceInitialiser_GUI gui;
        std::unique_ptr<UiContext> context = std::make_unique<UiContext> (
            std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); }));
        UicCarrier carrier{nullptr, context.get()};
        // Before the layer: dialogs still open when the test ends report -1 into them as the layer goes.
        std::vector<int> results;
        std::vector<juce::String> launched;
        Dialogs dialogs{carrier, nullptr};
        std::unique_ptr<QvComponent> layer;
    };
} // namespace

TEST_F (ConfirmDialogTest, ButtonRowSitsCentredUnderTheContentAfterItsGap)
{
    auto* dialog = openConfirm ({}, {}, {"OK"});
    // The panel is 416 x 164: 25-pixel margins, a 33-pixel title band, 26 pixels of buttons, a 14-pixel gap.
    EXPECT_EQ (dialog->getContent()->getBounds(), juce::Rectangle<int> (25, 58, 366, 41));
    // The row is 106 wide for a 100-pixel button and is centred in the panel: (416 - 106) / 2 =
    // 155. Its top is 58 + 41 + 14 = 113, and 113 + 26 = 139 leaves the 25-pixel margin at the
    // bottom.
    auto* row = dialog->getButtonRow();
    EXPECT_EQ (row->getBounds(), juce::Rectangle<int> (155, 113, 106, 26));
    ASSERT_EQ (dialog->getButtons().size(), 1u);
    EXPECT_EQ (dialog->getButtons()[0]->getBounds(), juce::Rectangle<int> (0, 0, 100, 26));

    const auto rowBefore = row->getBounds();
    const auto panelBefore = dialog->getPanel()->getBounds();
    // Growing by 20 x 40 moves the panel's corner back by half of each, which keeps it centred in
    // the layer. Inside the panel the row goes 10 to the right and the full 40 down and gets 20
    // wider, from (155, 113, 106, 26) to (165, 153, 126, 26).
    dialog->resizeBy ({20, 40});
    EXPECT_EQ (dialog->getPanel()->getPosition(), panelBefore.getPosition() + juce::Point<int> (-10, -20));
    EXPECT_EQ (row->getBounds(), rowBefore.translated (10, 40).withWidth (126));
}

TEST_F (ConfirmDialogTest, EmptyTextsKeepTheHeightAndWrappedOnesGrowIt)
{
    EXPECT_EQ (openConfirm ({}, {})->getPanel()->getHeight(), 164);

    // One line of message and one of detail fit in the height an empty dialog already has. This
    // dialog then serves as the measure for the wrapped one below.
    auto* oneLine = openConfirm ("A short question?", "A short detail.");
    EXPECT_EQ (oneLine->getPanel()->getHeight(), 164);
    EXPECT_EQ (oneLine->getDetailControl()->getY(), ConfirmDialog::detailTop);

    // Twelve repeats of 16 characters make 192, too long for one line of the content.
    const juce::String longText = juce::String::repeatedString ("words that wrap ", 12);
    auto* wrapped = openConfirm (longText, "A short detail.");
    // The growth is measured from the two message controls and not written as a number, so the
    // test does not depend on the font's line height. The same amount must turn up in the panel's
    // height and in the detail's position.
    const int grown = wrapped->getMessageControl()->getHeight() - oneLine->getMessageControl()->getHeight();
    EXPECT_GT (grown, 0);
    EXPECT_EQ (wrapped->getPanel()->getHeight(), 164 + grown);
    EXPECT_EQ (wrapped->getDetailControl()->getY(), ConfirmDialog::detailTop + grown);
    EXPECT_LE (wrapped->getMessageControl()->getWidth(), wrapped->getContent()->getWidth());
}

TEST_F (ConfirmDialogTest, APushReportsItsIndexOnceAndTheDialogGoesAfterItsHandler)
{
    auto* dialog = openConfirm ("Sure?", {}, {"Yes", "No", "Later"});
    // A SafePointer turns null when its component is deleted, so the overlay's end can be watched
    // without touching freed memory.
    juce::Component::SafePointer<juce::Component> overlay (dialog->getOverlay());
    push (*dialog->getButtons()[1]);
    EXPECT_EQ (results, (std::vector<int>{1}));
    EXPECT_NE (overlay.getComponent(), nullptr); // still there while the click handler runs
    // The deletion is queued, so the loop has to run before it can be seen. The results are
    // compared again after it because a dialog that goes unanswered reports -1, and this one has
    // already answered.
    EXPECT_TRUE (test::runMessageLoopUntil ([&] { return overlay == nullptr; }));
    EXPECT_EQ (results, (std::vector<int>{1})); // no -1 afterwards
}

TEST_F (ConfirmDialogTest, ACallbackThatClosesTheEditorEndsItsDialogWithoutAMinusOne)
{
    auto* dialog = dialogs.createConfirmDialog ("Quit", "Close now?", {}, {"Close", "Stay"});
    // The callback is given here directly, as openConfirm's would just record the index. Resetting
    // the layer inside it destroys the dialog while its button's click is still on the call stack,
    // so the code that returns from the callback must not touch the dialog again.
    dialog->openWithCallback (
        [this] (const int& index)
        {
            results.push_back (index);
            layer.reset(); // the editor goes from inside the answer
        });
    push (*dialog->getButtons()[0]);
    EXPECT_EQ (results, (std::vector<int>{0}));
    // Runs the loop so that a removal still queued for the destroyed dialog, or a late second
    // answer, would show up before the results are compared again.
    test::runMessageLoop (20);
    EXPECT_EQ (results, (std::vector<int>{0}));
}

TEST_F (ConfirmDialogTest, ClosingTheEditorAnswersEveryOpenDialogWithMinusOneNewestFirst)
{
    auto* first = dialogs.createConfirmDialog ("First", {}, {}, {"OK"});
    // The offsets tell the dialogs apart in the shared list: -1 arrives as 9 from the first and as
    // 19 from the second. The third adds none, so its pushed button gives 0.
    first->openWithCallback ([this] (const int& index) { results.push_back (10 + index); });
    auto* second = dialogs.createConfirmDialog ("Second", {}, {}, {"OK"});
    second->openWithCallback ([this] (const int& index) { results.push_back (20 + index); });
    auto* answered = openConfirm ({}, {});
    push (*answered->getButtons()[0]);

    // The answered dialog may still be waiting for its deletion here. It must not add a -1, so the
    // list is its 0, then 19 from the newer open dialog and 9 from the older one.
    layer.reset();
    EXPECT_EQ (results, (std::vector<int>{0, 19, 9}));
    test::runMessageLoop (20);
    EXPECT_EQ (results.size(), 3u);
    // With the layer gone nothing opens, and the question goes unanswered at once.
    EXPECT_EQ (dialogs.showConfirmDialog ("T", "M", {}, {"OK"}), nullptr);
    // The last entry was 9 until now, so a -1 at the end can come only from this call: the
    // callback runs at once, without a layer or a turn of the message loop.
    openConfirm ({}, {});
    EXPECT_EQ (results.back(), -1);
}

TEST_F (ConfirmDialogTest, NotificationsAskThroughTheConfirmDialogsInterface)
{
    // The call goes through the ConfirmDialogs base, so the test sees what a caller that knows
    // just this interface gets: a dialog already open, whose callback is set afterwards.
    ConfirmDialogs& asker = dialogs;
    auto* dialog = asker.showConfirmDialog ("Triggers", "Open the setup?", {}, {"Open Setup", "Close"});
    ASSERT_NE (dialog, nullptr);
    // Starts at -2, which is neither a button's index nor the -1 of an unanswered dialog, so a
    // callback that never ran cannot pass for an answer.
    int answer = -2;
    dialog->setResultCallback ([&answer] (int index) { answer = index; });
    push (*buttonsOf (0)[0]);
    EXPECT_EQ (answer, 0);
}

TEST_F (ConfirmDialogTest, WebsitesOpenOnlyAfterOkAndOnlyWhenTheyAreWebAddresses)
{
    TextCatalogue::initialiseFromPreferences();
    // These addresses are turned down before any question is asked, which is why the layer must
    // still be empty after the loop.
    for (const char* address : {"file:///etc/passwd", "javascript:x", "/bin/sh"})
        dialogs.confirmOpenWebsite ("Visit", juce::URL (address));
    EXPECT_EQ (layer->getNumChildComponents(), 0);

    // Each of the two buttons is pushed once, in a dialog of its own. The list compared after the
    // loop holds a single address, so one button launches and the other does not.
    for (const int answer : {1, 0})
    {
        dialogs.confirmOpenWebsite ("Visit", juce::URL ("https://www.example.com/page"));
        ASSERT_EQ (layer->getNumChildComponents(), 1);
        const auto buttons = buttonsOf (0);
        ASSERT_EQ (buttons.size(), 2u);
        push (*buttons[(size_t)answer]);
        // Waiting for the overlay to go matters for the next round, which expects exactly one
        // child and looks for its buttons in child 0.
        EXPECT_TRUE (test::runMessageLoopUntil ([&] { return layer->getNumChildComponents() == 0; }));
    }
    EXPECT_EQ (launched, (std::vector<juce::String>{"https://www.example.com/page"}));
}

TEST_F (ConfirmDialogTest, LinksInDialogTextsOpenOnlyWebAddresses)
{
    auto* dialog = openConfirm ("Read [the notes|link|https://example.com/notes].",
                                "[Local|link|file:///etc/passwd] or [script|link|javascript:x]");
    // Names one link by its control and the number of its text segment. Plain text counts as a
    // segment too: the message splits into "Read ", "the notes" and ".", so its link is 1, and the
    // detail has its links at 0 and 2 with " or " between them.
    struct Click
    {
        RegionClickControl* control;
        int segment;
    };
    for (const auto c : {Click{dialog->getMessageControl(), 1}, Click{dialog->getDetailControl(), 0},
                         Click{dialog->getDetailControl(), 2}})
    {
        auto* text = findAll<TextElement> (*c.control).front();
        const auto rectangle = text->getSegmentRectangles()[(size_t)c.segment].front();
        // Segment rectangles are relative to the text layout. Adding the layout origin and then
        // the element's position gives a point in the control, which is what the mouse events
        // need.
        const auto at =
            (rectangle.toFloat() + text->getLayoutOrigin()).getCentre() + text->getPosition().toFloat();
        c.control->mouseEnter (test::mouseEventAt (*c.control, {}));
        c.control->mouseMove (test::mouseEventAt (*c.control, at));
        // Proves that the pointer is over a link before the click. Without this check the two
        // refused addresses could be missing from the list simply because the click hit nothing.
        ASSERT_TRUE (c.control->getActiveRegion().has_value()) << c.segment;
        c.control->performClick ({});
    }
    EXPECT_EQ (launched, (std::vector<juce::String>{"https://example.com/notes"}));
}

TEST_F (ConfirmDialogTest, WebsitePromptNamesTheShortenedAddress)
{
    TextCatalogue::initialiseFromPreferences();
    dialogs.confirmOpenWebsite ("Visit", juce::URL ("https://www.example.com"));
    ASSERT_EQ (layer->getNumChildComponents(), 1);
    const auto expected = Texts::get().dialogVisitWebsitePrompt.format ({{"url", "example.com"}});
    // Guards the next check: if the catalogue's text had lost its url placeholder, both sides
    // would lack the address and still agree.
    EXPECT_TRUE (expected.contains ("example.com"));
    EXPECT_TRUE (textsOf (0).contains (expected));
}
} // namespace wr

namespace wr
{
TEST_F (ConfirmDialogTest, MessageReportsBecomeMessageDialogsUntilTheLayerGoes)
{
    EventDispatcher dispatcher;
    Dialogs owner (carrier, &dispatcher);
    // Declared after its owner, so that on an early return from a failed ASSERT the layer still
    // goes before the Dialogs object that uses it.
    auto screenLayer = std::make_unique<QvComponent> (carrier);
    screenLayer->setBounds (0, 0, 1040, 635);
    owner.initialize (*screenLayer);

    dispatcher.deliver (StringEvent (reportActionId, "Only a title"));
    ASSERT_EQ (screenLayer->getNumChildComponents(), 1);
    auto& first = *screenLayer->getChildComponent (0);
    EXPECT_EQ (findAll<LabelElement> (first).front()->getShownText(), "Only a title");
    EXPECT_TRUE (findAll<TextElement> (first).empty()); // no paragraphs
    // Paragraphs would bring click controls of their own. With none here the one found is the
    // button.
    EXPECT_EQ (findAll<ClickControl> (first).size(), 1u);

    // The empty line separates two paragraphs, and each becomes its own text element. The title is
    // a label and is not counted.
    dispatcher.deliver (StringEvent (reportActionId, "Title\nFirst\n\nSecond"));
    ASSERT_EQ (screenLayer->getNumChildComponents(), 2); // over the first one
    EXPECT_EQ (findAll<TextElement> (*screenLayer->getChildComponent (1)).size(), 2u);

    screenLayer.reset();
    // The dispatcher outlives the layer, so a report can still arrive after the editor has gone;
    // delivering it must not reach for the destroyed layer.
    dispatcher.deliver (StringEvent (reportActionId, "After the editor"));
    EXPECT_TRUE (owner.isLayerGone());
}

TEST_F (ConfirmDialogTest, AReportWithQuoteMarksShowsEachParagraphWholeAndPaintsAsThoseParagraphs)
{
    struct Case
    {
        const char* report;
        juce::StringArray paragraphs;
    };
    const Case cases[] = {
        {"Preset\nThe preset's compressed data is damaged.\n\nIt was not loaded.",
         {"The preset's compressed data is damaged.", "It was not loaded."}},
        {"Preset\nThe name \"Pad\n\nis taken.", {"The name \"Pad", "is taken."}},
    };
    for (const auto& c : cases)
    {
        EventDispatcher dispatcher;
        // One object receives the report through the dispatcher, the other is handed the expected
        // paragraphs directly. Both layers get the same bounds, so that their pictures can be
        // compared pixel by pixel.
        Dialogs reports (carrier, &dispatcher), direct (carrier, nullptr);
        auto reportLayer = std::make_unique<QvComponent> (carrier);
        auto directLayer = std::make_unique<QvComponent> (carrier);
        for (auto* l : {reportLayer.get(), directLayer.get()})
            l->setBounds (0, 0, 1040, 635);
        reports.initialize (*reportLayer);
        direct.initialize (*directLayer);

        dispatcher.deliver (StringEvent (reportActionId, c.report));
        ASSERT_EQ (reportLayer->getNumChildComponents(), 1) << c.report;
        juce::StringArray shown;
        for (auto* text : findAll<TextElement> (*reportLayer->getChildComponent (0)))
            shown.add (text->getText());
        EXPECT_EQ (shown, c.paragraphs) << shown.joinIntoString ("|");
        // Joins the paragraphs without a separator, so that a character of code 1 found here must
        // come from a shown text.
        EXPECT_FALSE (shown.joinIntoString ({}).containsChar (1)) << c.report;

        // On the screen it is the dialog of those paragraphs as written, without a box for a break character.
        direct
            .prepare (std::make_unique<MultiMessageDialog> (416, 400, "Preset", c.paragraphs,
                                                            juce::StringArray ("OK")),
                      std::make_unique<CommonStyleClass::MultiMessageDialog_Default>())
            ->open();
        // Paints the whole layer at scale 1, so the comparison covers the panel's place and size
        // as well as its texts.
        const auto painted = [] (juce::Component& l)
        { return l.createComponentSnapshot (l.getLocalBounds(), true, 1.0f); };
        EXPECT_TRUE (test::samePixels (painted (*reportLayer), painted (*directLayer))) << c.report;
    }
}

TEST_F (ConfirmDialogTest, AnExclamationMarkFirstMakesTheInputNoteAnAlert)
{
    struct Case
    {
        const char* note;
        const char* shown;
        bool alert;
    };
    // An exclamation mark counts just as the very first character: it is removed and selects the
    // alert style. "!" alone leaves an empty note that is still an alert, while " !kept" starts
    // with a space and stays as it is.
    for (const auto c :
         {Case{"!", "", true}, Case{"!Name taken", "Name taken", true}, Case{" !kept", " !kept", false}})
    {
        auto* dialog = dialogs.createInputDialog ("Name", "Enter a name", c.note, {"OK", "Cancel"}, "Pad");
        // The style is settled when the dialog is created, before it opens. Asking for both
        // classes shows that the alert replaces the default style and that neither case ends up
        // with some third one.
        EXPECT_EQ (dynamic_cast<CommonStyleClass::InputDialog_Alert*> (dialog->getStyle()) != nullptr,
                   c.alert)
            << c.note;
        EXPECT_EQ (dynamic_cast<CommonStyleClass::InputDialog_Default*> (dialog->getStyle()) != nullptr,
                   !c.alert)
            << c.note;
        dialog->openWithCallback ([] (const InputDialogResult&) {});
        EXPECT_EQ (findAll<TextElement> (*dialog->getNoteControl()).front()->getText(), c.shown) << c.note;
        // Answers the dialog before the next round makes another one.
        push (*dialog->getButtons()[1]);
    }
}

TEST_F (ConfirmDialogTest, MessageDialogOpensAtOnceWithItsOneButton)
{
    // There is no separate opening call and no callback, so the dialog must be on the layer as
    // soon as this returns.
    dialogs.showMessageDialog ("Folder", "The folder does not exist.", {}, "OK");
    ASSERT_EQ (layer->getNumChildComponents(), 1);
    EXPECT_EQ (buttonsOf (0).size(), 1u);
    EXPECT_TRUE (textsOf (0).contains ("The folder does not exist."));
    EXPECT_TRUE (textsOf (0).contains ("Folder"));
}
} // namespace wr
