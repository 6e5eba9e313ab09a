// A load's warning about a value held to its range names the value as the document stored it, not the number
// the reader made of it: a text that is no number is quoted as it stands, a number as it was stored.

#include "state/persist/LoadReport.h"
#include "state/persist/StateContainer.h"
#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/StoredTrees.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <limits>

namespace wr
{
namespace
{
    using test::findMember;
} // namespace

TEST (StoredValueWarnings, AWarningNamesTheValueAsTheDocumentStoredIt)
{
    struct Case
    {
        const char* what;
        bool mix; // the Volume's mid band "mix" (a float of 0 to 1), else the document's first "depth" (an
                  // int)
        juce::var stored;
        bool asXml; // the document as XML text, else as the binary tree
        juce::String held;
    };
    const auto longNumber = juce::String::repeatedString ("9", 5000);
    const juce::String thirtyTwo ("abcdefghijklmnopqrstuvwxyz012345");
    const Case cases[] = {
        {"an infinity as text", true, "inf", false, "\"inf\""},
        {"a negative infinity as text", true, "-inf", true, "\"-inf\""},
        {"a hexadecimal number", true, "0x10", true, "\"0x10\""},
        {"an empty text", true, "", false, "\"\""},
        {"a number in another notation", true, "1e3", true, "\"1e3\""},
        {"a number of 5,000 digits, cut at 32", true, longNumber, false,
         "\"" + longNumber.substring (0, 32) + "\"... (5000 characters)"},
        {"quote marks and a line break", true, "a \"b\"\n", true, "\"a \\\"b\\\"\\n\""},
        {"a text of as many characters as are quoted, whole", true, thirtyTwo, false,
         "\"" + thirtyTwo + "\""},
        {"a text of one character more, cut", true, thirtyTwo + "6", true,
         "\"" + thirtyTwo + "\"... (33 characters)"},
        {"a backslash", true, "1\\2", false, "\"1\\\\2\""},
        {"a backslash before a letter, in an int", false, "C:\\x", true, "\"C:\\\\x\""},
        {"the int's lowest number as text", false, "-2147483648", true, "\"-2147483648\""},
        {"the int's lowest number as a number", false, std::numeric_limits<int>::min(), false, "-2147483648"},
        {"a hexadecimal int", false, "0x10", false, "\"0x10\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        wr::test::QuietBoundTransmitter owner;
        auto tree = owner.savedTree();
        auto volume = findMember (tree, "VolumeState", "volume");
        auto element =
            c.mix ? findMember (volume.getChildWithProperty ("id", "bands").getChild (1), "float", "mix")
                  : findMember (tree, "int", "depth");
        ASSERT_TRUE (element.isValid());
        element.setProperty ("value", c.stored, nullptr);

        juce::MemoryOutputStream bytes;
        if (c.asXml)
            bytes << tree.toXmlString();
        else
            tree.writeToStream (bytes);
        const auto result = owner.transmitter.runLoaders (
            wr::test::QuietBoundTransmitter::request (bytes.getData(), bytes.getDataSize()));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");

        const auto path = c.mix ? juce::String ("\"volume/bands/1/mix\"") : juce::String ("/depth\"");
        juce::StringArray about;
        for (const auto& warning : result.m_warnings)
            if (warning.contains (path + " was outside its range") ||
                warning.contains (path + " held no number"))
                about.add (warning);
        ASSERT_EQ (about.size(), 1) << result.m_warnings.joinIntoString ("\n");
        EXPECT_TRUE (about[0].endsWith (" (it held " + c.held + ").")) << about[0];
    }
}
TEST (StoredValueWarnings, AReportOfThousandsOfQuotedValuesIsComposedInOnePiece)
{
    // Every line quotes a value that can hold markup; the report joins them without copying what it has
    // composed so far at each line (a fuzzed bank with thousands of warnings took seconds and gigabytes).
    juce::StringArray warnings;
    for (int i = 0; i < 20000; ++i)
        warnings.add ("\"x/" + juce::String (i) + "\" was outside its range (it held \"[a|link|b]\").");
    juce::String report;
    {
        test::AllocationCounter allocations;
        report = LoadReport::compose ({"one error"}, warnings);
        EXPECT_LE (allocations.count(), 20000 + 32);
    }
    EXPECT_TRUE (report.startsWith ("Errors:\n- one error\n\nWarnings:\n- \"x/0\" was outside"))
        << report.substring (0, 80);
    EXPECT_TRUE (report.endsWith ("\"x/19999\" was outside its range (it held \"^[a^|link^|b^]\").\n\n"));
}
} // namespace wr
