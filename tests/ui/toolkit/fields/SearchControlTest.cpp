/*
 * Types text into a search field bound to a string state and checks that the editor, the state and
 * the clear button agree. The fixture owns the parent and the state, and each test makes its own
 * field on them. Typing, clearing and setting the state must be followed by a run of the message
 * loop before results are read.
 */
#include "support/MessageLoop.h"
#include "ui/toolkit/ToolkitTestSupport.h"

#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/fields/SearchControl.h"
#include "ui/toolkit/fields/TextEditors.h"
#include "ui/styles/ProductStyles.h"

namespace wr
{
namespace
{
    class SearchControlTest : public test::ToolkitFixture
    {
    protected:
        std::unique_ptr<SearchControl> make (int maximumLength)
        {
            auto field = std::make_unique<SearchControl> (
                &parent, state, "Search", maximumLength,
                SearchControl::Looks{StyleWrapper (&ProductStyles::searchEditorStyle),
                                     StyleWrapper (&ProductStyles::searchHintLabelStyle)});
            field->setBounds (0, 0, 200, 20);
            return field;
        }

        static void type (SearchControl& field, const juce::String& text)
        {
            auto& editor = field.getEditorControl().getEditor();
            // Inserting one character at a time puts each through the filter and the limit like a
            // key press: with a limit of 5, "abcdefg" stops growing after "e".
            for (auto c : text)
                editor.insertTextAtCaret (juce::String::charToString (c));
            settle();
        }

        /** Runs the messages posted so far: a text editor reports its changes through one. */
        static void settle()
        {
            bool done = false;
            // Messages run in the order they were posted, so once this one has run, the editor's
            // earlier change reports have run too.
            juce::MessageManager::callAsync ([&done] { done = true; });
            EXPECT_TRUE (test::runMessageLoopUntil ([&done] { return done; }));
        }

        QvComponent parent{carrier};
        SimpleStateModel<juce::String> state;
    };
} // namespace

TEST_F (SearchControlTest, OnlyTheSearchSyntaxAndTheLengthLimitGetThrough)
{
    struct Case
    {
        int limit;
        juce::String typed;
        juce::String kept;
    };
    // Characters outside the syntax are dropped one by one and the rest keep their order: "_", "."
    // and the accented letter go, leaving "abcd". A limit of 0 means no limit, so all 40 letters
    // stay.
    const Case cases[] = {
        {24, "Bass (dark)-|&99", "Bass (dark)-|&99"},
        {24, "a_b.c" + juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")) + "d", "abcd"},
        {5, "abcdefg", "abcde"},
        {0, juce::String::repeatedString ("x", 40), juce::String::repeatedString ("x", 40)},
    };
    for (const auto& c : cases)
    {
        // The state outlives the loop's fields, and a new field starts with the state's value;
        // without this reset it would open with the previous case's text.
        state.getSimpleModifier()->setValue ({}, state.getDefaultContext());
        auto field = make (c.limit);
        type (*field, c.typed);
        EXPECT_EQ (field->getEditorControl().getEditor().getText(), c.kept) << c.typed;
        EXPECT_EQ (state.m_value, c.kept) << c.typed;
    }
}

TEST_F (SearchControlTest, ClearButtonShowsWithTextAndEmptiesFieldAndState)
{
    auto field = make (24);
    auto& clear = field->getClearButton();
    EXPECT_FALSE (clear.isVisible());
    type (*field, "p");
    EXPECT_TRUE (clear.isVisible());
    EXPECT_EQ (state.m_value, "p");

    clear.performClick ({});
    settle();
    EXPECT_EQ (field->getEditorControl().getEditor().getText(), "");
    EXPECT_EQ (state.m_value, "");
    EXPECT_FALSE (clear.isVisible());

    // The other direction: a value set on the state from outside must reach the editor and bring
    // the button back.
    state.getSimpleModifier()->setValue ("lead", state.getDefaultContext());
    settle();
    EXPECT_EQ (field->getEditorControl().getEditor().getText(), "lead");
    EXPECT_TRUE (clear.isVisible());
}

TEST_F (SearchControlTest, FieldAndClearButtonShareTheWidth)
{
    state.getSimpleModifier()->setValue ("start", state.getDefaultContext());
    auto field = make (24);
    settle();
    EXPECT_EQ (field->getEditorControl().getEditor().getText(), "start"); // the state's value from the start
    ASSERT_EQ (field->getClearButton().getBounds().getBottomRight() - field->getClearButton().getPosition(),
               juce::Point<int> (12, 12));
    // The editor gets 200 - 16 = 184 pixels. The 12 pixel button starts there and ends at 196, 4
    // short of the right edge, and (20 - 12) / 2 = 4 centres it vertically.
    EXPECT_EQ (field->getEditorControl().getBounds(), juce::Rectangle<int> (0, 1, 184, 20));
    EXPECT_EQ (field->getClearButton().getPosition(), juce::Point<int> (184, 4));
}
} // namespace wr
