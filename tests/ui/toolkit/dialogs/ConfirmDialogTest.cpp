/*
 * Opens dialogs on a bare component layer and drives their buttons and links from code. The
 * fixture hands that layer to a Dialogs object and swaps in its own URL launcher, so answers
 * collect in one vector and launched addresses in another, which the tests compare as a whole. A
 * click delivers its answer at once, but the dialog is deleted later, from the message loop, so a
 * test that expects it to vanish must run that loop. Destroying the layer answers the dialogs
 * still waiting.
 */
#include "support/MessageLoop.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "ui/toolkit/controls/ControlTestSupport.h"

#include "texts/Texts.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/dialogs/ConfirmDialog.h"
#include "ui/toolkit/dialogs/Dialogs.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/TextElement.h"

namespace wr
{
namespace
{
/** Every component of type T in the tree under `root`, in depth-first order. */
template <class T> std::vector<T*> findAll (juce::Component& root)
{
    // The root itself is a candidate and precedes its descendants, so callers can take the front
    // match or index the buttons in child order.
    std::vector<T*> found;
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
        // Stores the address, query parameters included, instead of opening it, so a test can also
        // show that nothing was launched.
        dialogs.setUrlLauncher ([this] (const juce::URL& url) { launched.push_back (url.toString (true)); });
        dialogs.initialize (*layer);
    }

    ConfirmDialog* openConfirm (const juce::String& message, const juce::String& detail,
                                const juce::StringArray& buttons = { "OK", "Cancel" })
    {
        auto* dialog = dialogs.createConfirmDialog ("Title", message, detail, buttons);
        dialog->openWithCallback ([this] (const int& index) { results.push_back (index); });
        return dialog;
    }

    /** Clicks a dialog button as the mouse does, inside the button's own click handling. */
    static void push (ClickControl& button) { button.performClick ({}); }

    // Members are built in this order and destroyed in reverse: JUCE must be running before any
    // component exists, the carrier takes a raw pointer from the context, and the dialogs take the
    // carrier.
    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<UiContext> context = std::make_unique<UiContext> (
        std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); }));
    UicCarrier carrier{ nullptr, context.get() };
    Dialogs dialogs{ carrier, nullptr };
    std::unique_ptr<QvComponent> layer;
    std::vector<int> results;
    std::vector<juce::String> launched;
};
} // namespace

TEST_F (ConfirmDialogTest, ButtonRowSitsCentredUnderTheContentAfterItsGap)
{
    auto* dialog = openConfirm ({}, {}, { "OK" });
    // The panel is 416 x 164: 25-pixel margins, a 33-pixel title band, 26 pixels of buttons, a 14-pixel gap.
    EXPECT_EQ (dialog->getContent()->getBounds(), juce::Rectangle<int> (25, 58, 366, 41));
    // Below the content: 58 + 41 + 14 = 113. Centred across the panel: (416 - 106) / 2 = 155.
    auto* row = dialog->getButtonRow();
    EXPECT_EQ (row->getBounds(), juce::Rectangle<int> (155, 113, 106, 26));
    ASSERT_EQ (dialog->getButtons().size(), 1u);
    EXPECT_EQ (dialog->getButtons()[0]->getBounds(), juce::Rectangle<int> (0, 0, 100, 26));

    const auto rowBefore = row->getBounds();
    const auto panelBefore = dialog->getPanel()->getBounds();
    // The panel grows about its centre, so its corner moves back by half of the increase. The row
    // moves right by half of the added width, 155 to 165, and also widens by the full 20, 106 to
    // 126.
    dialog->resizeBy ({ 20, 40 });
    EXPECT_EQ (dialog->getPanel()->getPosition(), panelBefore.getPosition() + juce::Point<int> (-10, -20));
    EXPECT_EQ (row->getBounds(), rowBefore.translated (10, 40).withWidth (126));
}

TEST_F (ConfirmDialogTest, EmptyTextsKeepTheHeightAndWrappedOnesGrowIt)
{
    EXPECT_EQ (openConfirm ({}, {})->getPanel()->getHeight(), 164);

    // Earlier dialogs stay open on the layer, so this one can still be measured after the wrapped
    // one is created.
    auto* oneLine = openConfirm ("A short question?", "A short detail.");
    EXPECT_EQ (oneLine->getPanel()->getHeight(), 164);
    EXPECT_EQ (oneLine->getDetailControl()->getY(), ConfirmDialog::detailTop);

    const juce::String longText = juce::String::repeatedString ("words that wrap ", 12);
    auto* wrapped = openConfirm (longText, "A short detail.");
    // The growth is measured rather than written as a number, so the test does not depend on the
    // font's line height. The panel and the detail's top must both shift by this same amount.
    const int grown = wrapped->getMessageControl()->getHeight() - oneLine->getMessageControl()->getHeight();
    EXPECT_GT (grown, 0);
    EXPECT_EQ (wrapped->getPanel()->getHeight(), 164 + grown);
    EXPECT_EQ (wrapped->getDetailControl()->getY(), ConfirmDialog::detailTop + grown);
    EXPECT_LE (wrapped->getMessageControl()->getWidth(), wrapped->getContent()->getWidth());
}

TEST_F (ConfirmDialogTest, APushReportsItsIndexOnceAndTheDialogGoesAfterItsHandler)
{
    auto* dialog = openConfirm ("Sure?", {}, { "Yes", "No", "Later" });
    // A SafePointer turns null when its component is deleted, so the deletion can be observed
    // without touching freed memory.
    juce::Component::SafePointer<juce::Component> overlay (dialog->getOverlay());
    push (*dialog->getButtons()[1]);
    EXPECT_EQ (results, (std::vector<int>{ 1 }));
    EXPECT_NE (overlay.getComponent(), nullptr); // still there while the click handler runs
    EXPECT_TRUE (test::runMessageLoopUntil ([&] { return overlay == nullptr; }));
    EXPECT_EQ (results, (std::vector<int>{ 1 })); // no -1 afterwards
}

TEST_F (ConfirmDialogTest, ClosingTheEditorAnswersEveryOpenDialogWithMinusOneNewestFirst)
{
    auto* first = dialogs.createConfirmDialog ("First", {}, {}, { "OK" });
    // The offsets tell the callbacks apart: an answer of -1 arrives as 9 from the first dialog and
    // as 19 from the second.
    first->openWithCallback ([this] (const int& index) { results.push_back (10 + index); });
    auto* second = dialogs.createConfirmDialog ("Second", {}, {}, { "OK" });
    second->openWithCallback ([this] (const int& index) { results.push_back (20 + index); });
    auto* answered = openConfirm ({}, {});
    // No message loop runs between this click and the reset below, so an already answered dialog
    // is part of the teardown and must not answer again.
    push (*answered->getButtons()[0]);

    layer.reset();
    EXPECT_EQ (results, (std::vector<int>{ 0, 19, 9 }));
    // Gives messages posted before the teardown a chance to run; none of them may add a fourth
    // answer.
    test::runMessageLoop (20);
    EXPECT_EQ (results.size(), 3u);
    // With the layer gone nothing opens, and the question goes unanswered at once.
    EXPECT_EQ (dialogs.showConfirmDialog ("T", "M", {}, { "OK" }), nullptr);
    // createConfirmDialog must still return a usable object here, unlike showConfirmDialog,
    // because the helper dereferences it to pass the callback.
    openConfirm ({}, {});
    EXPECT_EQ (results.back(), -1);
}

TEST_F (ConfirmDialogTest, WebsitesOpenOnlyAfterOkAndOnlyWhenTheyAreWebAddresses)
{
    TextCatalogue::initialiseFromPreferences();
    for (const char* address : { "file:///etc/passwd", "javascript:x", "/bin/sh" })
        dialogs.confirmOpenWebsite ("Visit", juce::URL (address));
    // Refused addresses do not even bring up a question.
    EXPECT_EQ (layer->getNumChildComponents(), 0);

    // Cancel comes first, then OK. The single launch expected at the end therefore shows both that
    // Cancel opened nothing and that OK opened the page once.
    for (const int answer : { 1, 0 })
    {
        dialogs.confirmOpenWebsite ("Visit", juce::URL ("https://www.example.com/page"));
        ASSERT_EQ (layer->getNumChildComponents(), 1);
        auto buttons = findAll<ClickControl> (*layer->getChildComponent (0));
        // RegionClickControl is also a ClickControl, so the search finds the text controls too;
        // they must go before the answer can serve as a button index.
        buttons.erase (std::remove_if (buttons.begin(), buttons.end(),
                                       [] (ClickControl* c) { return dynamic_cast<RegionClickControl*> (c) != nullptr; }),
                       buttons.end()); // the texts
        ASSERT_EQ (buttons.size(), 2u);
        push (*buttons[(size_t) answer]);
        // The old dialog has to be gone before the next round, which expects exactly one child on
        // the layer.
        EXPECT_TRUE (test::runMessageLoopUntil ([&] { return layer->getNumChildComponents() == 0; }));
    }
    EXPECT_EQ (launched, (std::vector<juce::String>{ "https://www.example.com/page" }));
}

TEST_F (ConfirmDialogTest, LinksInDialogTextsOpenOnlyWebAddresses)
{
    auto* dialog = openConfirm ("Read [the notes|link|https://example.com/notes].",
                                "[Local|link|file:///etc/passwd] or [script|link|javascript:x]");
    // Plain text and links are numbered together: in the message "Read " is segment 0 and the link
    // is 1; in the detail the links are 0 and 2, with " or " between them.
    struct Click
    {
        RegionClickControl* control;
        int segment;
    };
    for (const auto c : { Click{ dialog->getMessageControl(), 1 }, Click{ dialog->getDetailControl(), 0 },
                          Click{ dialog->getDetailControl(), 2 } })
    {
        auto* text = findAll<TextElement> (*c.control).front();
        const auto rectangle = text->getSegmentRectangles()[(size_t) c.segment].front();
        // Segment rectangles are relative to the layout, so the layout origin and then the
        // element's position are added to reach the control's coordinates.
        const auto at = (rectangle.toFloat() + text->getLayoutOrigin()).getCentre() + text->getPosition().toFloat();
        c.control->mouseEnter (test::mouseEventAt (*c.control, {}));
        c.control->mouseMove (test::mouseEventAt (*c.control, at));
        // Without this check a pointer that missed the link would launch nothing, and the two
        // refused addresses would pass for the wrong reason.
        ASSERT_TRUE (c.control->getActiveRegion().has_value()) << c.segment;
        c.control->performClick ({});
    }
    EXPECT_EQ (launched, (std::vector<juce::String>{ "https://example.com/notes" }));
}

TEST_F (ConfirmDialogTest, WebsitePromptNamesTheShortenedAddress)
{
    TextCatalogue::initialiseFromPreferences();
    dialogs.confirmOpenWebsite ("Visit", juce::URL ("https://www.example.com"));
    auto* overlay = layer->getChildComponent (0);
    ASSERT_NE (overlay, nullptr);
    const auto expected = Texts::get().dialogVisitWebsitePrompt.format ({ { "url", "example.com" } });
    // Guards the comparison below: if the catalogue text did not take in the address, both sides
    // could match without naming it.
    EXPECT_TRUE (expected.contains ("example.com"));
    const auto texts = findAll<TextElement> (*overlay);
    EXPECT_TRUE (std::any_of (texts.begin(), texts.end(), [&] (TextElement* t) { return t->getText() == expected; }));
}
} // namespace wr
