#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace wr
{
/** The load's report as wr-render-verdict prints it after "report: ": every line after the first indented by
    two spaces, so that the report's lines stand apart from the tool's own. Made in one pass over the bytes: a
    report can hold many thousand lines, and replacing each line break in turn copies the whole text each
    time. */
inline std::string indentedVerdictReport (const juce::String& report)
{
    const auto* bytes = report.toRawUTF8();
    const auto size = report.getNumBytesAsUTF8();
    std::string text;
    text.reserve (size + size / 8);
    for (size_t i = 0; i < size; ++i)
    {
        text += bytes[i];
        if (bytes[i] == '\n')
            text += "  ";
    }
    return text;
}
} // namespace wr
