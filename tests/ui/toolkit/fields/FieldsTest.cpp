/*
 * Tests text fields and a progress bar by reading back editor properties and the pixels of
 * rendered snapshots. Styles enter as attribute lists given to the fixture's style sheet, and the
 * controls are built from the result. Tests of the keyboard focus put the control in a real
 * desktop window and skip themselves when the platform grants no focus. Effects that arrive
 * through posted messages are waited for by running the message loop, while a requested selection
 * needs a paint.
 */
#include "support/MessageLoop.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "ui/toolkit/controls/ControlTestSupport.h" // the window-manager names a bare display lacks

#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/fields/ProgressBar.h"
#include "ui/toolkit/fields/TextEditors.h"

namespace wr
{
namespace
{
    class FieldsTest : public test::ToolkitFixture
    {
    protected:
        /** A window on the desktop (a peer), so that the keyboard focus can move. */
        struct Window : juce::Component
        {
            Window()
            {
                setBounds (0, 0, 300, 100);
                // Creates the native window; together with being visible this is what lets a child
                // take the keyboard focus.
                addToDesktop (0);
                setVisible (true);
            }
            ~Window() override { removeFromDesktop(); }
        };

        std::unique_ptr<EditorControl> field (AttributeList list = {})
        {
            // An empty list still goes through the style sheet, so the control falls back to its
            // defaults for every key.
            auto control = std::make_unique<EditorControl> (&carrier, styles().give (std::move (list)));
            control->setBounds (0, 0, 200, 20);
            return control;
        }

        /** Focuses `target` in its window; false when the platform gave the window no focus. */
        static bool focus (juce::Component& target)
        {
            target.grabKeyboardFocus();
            // The window system may grant the focus late, hence the wait. Passing false asks about
            // the target itself and not about its children.
            return test::runMessageLoopUntil ([&] { return target.hasKeyboardFocus (false); }, 2000);
        }

        static juce::Colour pixel (juce::Component& c, int x, int y)
        {
            return snapshot (c).getPixelAt (x, y);
        }
    };
} // namespace

TEST_F (FieldsTest, UnstyledEditorControlShowsWhiteTextOnNothingWithItsDefaultBorder)
{
    auto control = field();
    const auto& e = control->getEditor();
    EXPECT_EQ (e.findColour (juce::TextEditor::textColourId), juce::Colours::white);
    EXPECT_EQ (e.findColour (juce::CaretComponent::caretColourId), juce::Colours::white);
    EXPECT_EQ (e.findColour (juce::TextEditor::highlightColourId), juce::Colour (0xff000000));
    EXPECT_EQ (e.findColour (juce::TextEditor::backgroundColourId), juce::Colours::transparentBlack);
    // The order is top, left, bottom, right, so the wider gap of 3 is on the right.
    EXPECT_EQ (e.getBorder(), juce::BorderSize<int> (1, 1, 1, 3));
    EXPECT_TRUE (e.isCaretVisible());
    EXPECT_EQ (e.getJustificationType().getFlags(), juce::Justification::topLeft);
    EXPECT_EQ (e.getBounds(), control->getLocalBounds());
}

TEST_F (FieldsTest, StyleKeysReachTheEditor)
{
    AttributeList list;
    list.set (EditorControlKeys::TEXT, juce::Colours::red);
    list.set (EditorControlKeys::SELECTED_TEXT_BACK, juce::Colours::blue);
    // Fractions are cut off, not rounded: 2.7 becomes 2 and 4.2 becomes 4 in the integer border
    // expected below.
    list.set (EditorControlKeys::BORDERS, juce::BorderSize<float> (2.7f, 4.2f, 0.0f, 1.0f));
    list.set (EditorControlKeys::JUSTIFICATION, juce::Justification (juce::Justification::centred));
    list.set (EditorControlKeys::CARET_VISIBLE, false);
    auto control = field (list);
    const auto& e = control->getEditor();
    EXPECT_EQ (e.findColour (juce::TextEditor::textColourId), juce::Colours::red);
    EXPECT_EQ (e.findColour (juce::CaretComponent::caretColourId), juce::Colours::red); // the text colour
    EXPECT_EQ (e.findColour (juce::TextEditor::highlightColourId), juce::Colours::blue);
    EXPECT_EQ (e.getBorder(), juce::BorderSize<int> (2, 4, 0, 1));
    EXPECT_EQ (e.getJustificationType().getFlags(), juce::Justification::centred);
    EXPECT_FALSE (e.isCaretVisible());
}

TEST_F (FieldsTest, EmptyElementShowsOnlyWhileEmptyAndUnfocused)
{
    Window window;
    // Declared after the window so that it is destroyed first and leaves its parent while that
    // still exists.
    auto control = field();
    window.addAndMakeVisible (*control);
    auto* hint = &control->addElement (EditorControl::emptyElementId,
                                       std::make_unique<BackgroundElement> (&carrier, StyleWrapper()));
    control->updateEmptyElement();
    EXPECT_TRUE (hint->isVisible());

    // Skipping keeps a display without focus from looking like a failure; the checks above have
    // already run by then.
    if (!focus (control->getEditor()))
        GTEST_SKIP() << "no keyboard focus on this display";
    EXPECT_FALSE (hint->isVisible());
    auto& e = control->getEditor();
    e.insertTextAtCaret ("a");
    EXPECT_FALSE (hint->isVisible());
    // The text is empty again here, but the focus alone must keep the hint hidden until it is
    // given away below.
    e.setText ({}, true);
    EXPECT_FALSE (hint->isVisible()); // emptied while focused
    e.giveAwayKeyboardFocus();
    EXPECT_TRUE (hint->isVisible());
}

TEST_F (FieldsTest, ReturnAndEscapeGiveTheFocusBackUnlessToldToStay)
{
    for (const bool stay : {false, true})
    {
        Window window;
        juce::Component sibling;
        sibling.setWantsKeyboardFocus (true);
        sibling.setBounds (0, 40, 10, 10);
        window.addAndMakeVisible (sibling);
        AttributeList list;
        list.set (EditorControlKeys::STAY_FOCUSED, stay);
        auto control = field (list);
        window.addAndMakeVisible (*control);
        auto& e = control->getEditor();
        e.setText ("some text", false);

        for (const auto key : {juce::KeyPress::escapeKey, juce::KeyPress::returnKey})
        {
            // The focus is taken anew for each key, since without STAY_FOCUSED the previous key
            // gave it away.
            if (!focus (e))
                GTEST_SKIP() << "no keyboard focus on this display";
            // Selects "some", so that Return has a selection to clear.
            e.setHighlightedRegion ({0, 4});
            e.keyPressed (juce::KeyPress (key));
            // The editor reports both keys through a posted message: what it does is waited for, as long as
            // a loaded machine takes; a key that is to change nothing only shows it within a short time.
            const bool returnKey = key == juce::KeyPress::returnKey;
            if (stay && !returnKey)
                test::runMessageLoop (50);
            else
                test::runMessageLoopUntil (
                    [&] {
                        // Waits just for what this combination should change. With stay set,
                        // Return is done once the selection is empty; without it, Escape is done
                        // once the focus has gone, and Return needs both.
                        return (stay || !e.hasKeyboardFocus (false)) &&
                               (!returnKey || e.getHighlightedRegion().isEmpty());
                    });
            EXPECT_EQ (e.hasKeyboardFocus (false), stay) << stay << " " << key;
            // What Escape does to the selection is left open; the test settles it for Return
            // alone.
            if (returnKey)
            {
                EXPECT_TRUE (e.getHighlightedRegion().isEmpty()) << stay;
            }
        }
    }
}

TEST_F (FieldsTest, RequestedSelectionIsMadeAtTheNextPaint)
{
    auto control = field();
    auto& e = control->getEditor();
    e.setText ("name", false);
    control->requestSelection ({0, 4});
    EXPECT_TRUE (control->isSelectionPending());
    // Rendering the snapshot is the paint that carries out the request; until then it is merely
    // pending.
    snapshot (*control);
    EXPECT_FALSE (control->isSelectionPending());
    EXPECT_EQ (e.getHighlightedRegion(), juce::Range<int> (0, 4));
}

TEST_F (FieldsTest, QvTextEditorPaintsItsBackgroundAndHint)
{
    QvTextEditor editor;
    editor.setBounds (0, 0, 60, 20);
    editor.setColour (QvTextEditor::backgroundColourId, juce::Colours::red);
    editor.setColour (QvTextEditor::emptyTextColourId, juce::Colours::blue);
    // An outline would cover the corner pixels that are read below.
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.cornerSize = 3.0f; // no corner flag set: a plain rectangle
    EXPECT_EQ (pixel (editor, 0, 0), juce::Colours::red);
    // Only the second flag is set, and it belongs to the top right corner: the pixel at (59, 0)
    // loses its pure red while the one at (0, 0) keeps it.
    editor.roundedCorners = {false, true, false, false};
    EXPECT_EQ (pixel (editor, 0, 0), juce::Colours::red);
    EXPECT_NE (pixel (editor, 59, 0), juce::Colours::red);

    auto bluePixels = [&editor]
    {
        const auto image = snapshot (editor);
        int count = 0;
        // Counts exact matches, so the blended edge pixels of the letters are left out. The tests
        // therefore ask for none or for some, not for a certain number.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt (x, y) == juce::Colours::blue ? 1 : 0;
        return count;
    };
    EXPECT_EQ (bluePixels(), 0); // no hint text
    // Text wider than the field must still leave something visible instead of being dropped.
    editor.emptyText = "a hint much too long for sixty pixels";
    EXPECT_GT (bluePixels(), 0);
    editor.setText ("x", false);
    EXPECT_EQ (bluePixels(), 0);
}

TEST_F (FieldsTest, ProgressBarFillsItsShareInItsColour)
{
    AttributeList list;
    list.set (ProgressBarKeys::COLOUR, juce::Colours::red);
    ProgressBar bar (&carrier, styles().give (list));
    bar.setBounds (0, 0, 100, 4);
    // Both start as true, so a false afterwards must have been written by the call.
    bool self = true, children = true;
    bar.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
    struct Case
    {
        float progress;
        int filled;
    };
    // On a bar 100 pixels wide, 0.259 gives 25.9 and fills 25 whole pixels. A share above 1 is
    // held at the full width, and NaN counts as no progress.
    for (const auto c : {Case{0.259f, 25}, Case{0.0f, 0}, Case{1.0f, 100}, Case{7.0f, 100},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0}})
    {
        bar.setProgress (c.progress);
        const auto image = snapshot (bar);
        int filled = 0;
        // Measures the unbroken red run from the left edge and stops at the image's width, so a
        // full bar does not read past it.
        while (filled < 100 && image.getPixelAt (filled, 2) == juce::Colours::red)
            ++filled;
        EXPECT_EQ (filled, c.filled) << c.progress;
    }

    // Half full but without a colour in its style, the bar paints nothing: the pixel at x = 10
    // lies within the first 50 and is still fully transparent.
    ProgressBar plain (&carrier, {});
    plain.setBounds (0, 0, 100, 4);
    plain.setProgress (0.5f);
    EXPECT_EQ (snapshot (plain).getPixelAt (10, 2).getAlpha(), 0);
}
} // namespace wr
