/*
 * Makes two passes over each section: the first finds the tab stop where values start, the second
 * writes the title and the rows padded to it. A section without a title gets an empty title line.
 */
#include "ui/dialogs/standard/SystemInformationText.h"

#include <algorithm>

namespace wr
{
namespace
{
    const juce::Identifier sectionTitle ("SectionTitle");
}

juce::String makeSystemInformationText (const juce::ValueTree& report)
{
    juce::StringArray lines;
    for (const auto& section : report)
    {
        int namesWidth = 0;
        for (int i = 0; i < section.getNumProperties(); ++i)
            if (const auto name = section.getPropertyName (i); name != sectionTitle)
                namesWidth = std::max (namesWidth, name.toString().length() + 6);
        const auto tabStops = (namesWidth + 7) / 8;

        lines.add (section.getProperty (sectionTitle).toString());
        for (int i = 0; i < section.getNumProperties(); ++i)
        {
            const auto name = section.getPropertyName (i);
            if (name == sectionTitle)
                continue;
            const auto text = name.toString();
            // The blanks, name and colon fill length + 5 columns. Names of 2 and 8 characters give
            // tabStops 2, so they get 2 and 1 tabs and both values start at column 16.
            const auto tabs = std::max (0, tabStops - (text.length() + 5) / 8);
            lines.add ("    " + text + ":" + juce::String::repeatedString ("\t", tabs) +
                       section.getProperty (name).toString());
        }
        lines.add ({});
    }
    return lines.joinIntoString ("\n");
}
} // namespace wr
