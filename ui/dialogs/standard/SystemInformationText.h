#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace wr
{
/** The system-information report as plain text for the clipboard: per section its title, then one line per
    row, four blanks, the name and ":", then enough tabs (stops every eight columns) that every value of the
    section starts in the same column, at least one tab after its name; an empty line ends each section. */
juce::String makeSystemInformationText (const juce::ValueTree& report);
} // namespace wr
