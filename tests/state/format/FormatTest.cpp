/*
 * Pins down the placeholder syntax of formatString and formatToStream by comparing whole results,
 * including malformed patterns and surplus placeholders, which stay in the output as written.
 */
#include "state/format/Format.h"

#include <gtest/gtest.h>

#include <sstream>

namespace wr
{
TEST (Format, ExamplesWithOneText)
{
    const juce::String ab ("ab");
    struct Case
    {
        const char* pattern;
        const char* expected;
    };
    // A width pads but never cuts, so "{:>1}" still gives "ab". A fill character stands before the
    // underscore: "{:*_5}" puts three stars in front of the two letters.
    const Case cases[]{
        {"{}", "ab"},       {"{:}", "ab"},        {"{0}-{0}", "ab-ab"},
        {"{:>5}", "   ab"}, {"{:<5}|", "ab   |"}, {"{:*_5}", "***ab"},
        {"{:>1}", "ab"},    {"{{}}", "{}"},       {"a}b", "a}b"},
        {"a{b", "a{b"},     {"{}{}", "ab{}"},     {"{1}", "{1}"},
        {"", ""},           {"{:<*_4}", "ab**"},  {"{:.3e}", "ab"},
        {"x{", "x{"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (formatString (c.pattern, ab), juce::String (c.expected)) << c.pattern;
}

TEST (Format, IntegersAndSeveralArguments)
{
    EXPECT_EQ (formatString ("{:x}", 255), "ff");
    EXPECT_EQ (formatString ("{:o}", 255), "377");
    EXPECT_EQ (formatString ("{:d}", 255), "255");
    EXPECT_EQ (formatString ("{:>5}|{}", 42, 7), "   42|7");
    // An explicit index does not advance the automatic count: {1} gives y, then the two empty
    // placeholders start at x and go on to y.
    EXPECT_EQ (formatString ("{1}{}{}", juce::String ("x"), juce::String ("y")), "yxy");
    EXPECT_EQ (formatString (" LIMIT {:} OFFSET {:};", 10, 20), " LIMIT 10 OFFSET 20;");
    EXPECT_EQ (formatString ("DELETE FROM {:} WHERE {:}={:};", juce::String ("t"), juce::String ("k"),
                             juce::String ("v")),
               "DELETE FROM t WHERE k=v;");
    EXPECT_EQ (formatString ("{} \xc3\xa9 {}", juce::String (juce::CharPointer_UTF8 ("\xc3\xbc")),
                             juce::String ("z")),
               juce::String (juce::CharPointer_UTF8 ("\xc3\xbc \xc3\xa9 z")));
}

TEST (Format, StreamStateIsRestoredAfterAFormattedArgument)
{
    std::ostringstream stream;
    formatToStream (stream, "{:x}", 255);
    // Hex is a sticky stream flag; if it leaked out of the call, this would read "ffff".
    stream << 255;
    EXPECT_EQ (stream.str(), "ff255");
}
} // namespace wr
