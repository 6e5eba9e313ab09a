/*
 * Checks the plain-text form of a system-information report, in which tabs line up the values of a
 * section. The text is split into lines; the first section is compared literally, while
 * valueColumn() measures where values start, whatever number of tabs leads there.
 */
#include "ReportSections.h"
#include "ui/dialogs/standard/SystemInformationText.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    /** The column at which the text after the last tab starts, with tab stops every eight columns. */
    int valueColumn (const juce::String& line)
    {
        int column = 0;
        // The last tab itself is included. For `BPM` the indent, name and colon fill 8 columns,
        // the first tab leads to 16 and the second to 24; `Sample rate:` ends at 16 and needs one
        // tab.
        for (auto c : line.upToLastOccurrenceOf ("\t", true, false))
            column = c == '\t' ? (column / 8 + 1) * 8 : column + 1;
        return column;
    }
} // namespace

TEST (SystemInformationText, EveryValueOfASectionStartsInOneColumnAtLeastOneTabAfterItsName)
{
    juce::ValueTree report ("SystemInformation");
    report.setProperty ("Hidden", "root properties are not shown", nullptr);
    report.appendChild (
        reportSection (
            "Host",
            {{"Name", "Reaper"}, {"BPM", 120}, {"Sample rate", "44100"}, {"Path", "/usr/bin/reaper"}}),
        nullptr);
    report.appendChild (reportSection ("Empty", {}), nullptr);
    report.appendChild (reportSection ("CPU", {{"Cores", 8}, {"An exceptionally long name", "x"}}), nullptr);

    const auto text = makeSystemInformationText (report);
    EXPECT_TRUE (text.endsWith ("\n"));
    juce::StringArray lines;
    // Empty tokens are kept, so blank lines count in the indices below.
    lines.addTokens (text, "\n", {});
    const juce::StringArray expectedStart{"Host",
                                          "    Name:\t\tReaper",
                                          "    BPM:\t\t120",
                                          "    Sample rate:\t44100",
                                          "    Path:\t\t/usr/bin/reaper",
                                          "",
                                          "Empty",
                                          ""};
    for (int i = 0; i < expectedStart.size(); ++i)
        EXPECT_EQ (lines[i], expectedStart[i]) << i;
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ (valueColumn (lines[i]), 24) << lines[i];

    EXPECT_EQ (lines[8], "CPU");
    // The long name ends at column 31, one short of a tab stop, and `Cores:` at 10. The lines are
    // compared with each other, as the column differs from the 24 of the first section.
    EXPECT_EQ (valueColumn (lines[9]),
               valueColumn (lines[10])); // integers in decimal, aligned with the long name
    EXPECT_TRUE (lines[9].endsWith ("\t8"));
    EXPECT_TRUE (lines[10].contains (":\t"));
    EXPECT_FALSE (text.contains ("root properties"));
}
} // namespace wr::test
