#include "runtime/text/MarkupEscape.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace wr
{
TEST (MarkupEscape, EveryMarkupCharacterIsMadePlainAndNothingElseChanges)
{
    const std::pair<juce::String, juce::String> cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"[More|link|https://x.invalid]", "^[More^|link^|https://x.invalid^]"},
        {"^", "^^"},
        {"a^[b", "a^^^[b"},
        {juce::String (juce::CharPointer_UTF8 ("\xc3\xa9[\xe2\x88\x9e]")),
         juce::String (juce::CharPointer_UTF8 ("\xc3\xa9^[\xe2\x88\x9e^]"))},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (escapeTextMarkup (text), expected) << text;
}

TEST (MarkupEscape, ALongTextIsEscapedInOnePiece)
{
    // A damaged document's report can quote thousands of values: grown one escape at a time, the text would
    // be copied again at each, which took seconds and gigabytes for one fuzzed bank.
    const auto text = juce::String::repeatedString ("[x|y]", 20000);
    juce::String escaped;
    {
        test::AllocationCounter allocations;
        escaped = escapeTextMarkup (text);
        EXPECT_LE (allocations.count(), 1);
    }
    EXPECT_EQ (escaped, juce::String::repeatedString ("^[x^|y^]", 20000));
}
} // namespace wr
