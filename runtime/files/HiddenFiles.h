#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** Whether a file or folder is hidden from the user: on Linux, a name that starts with ".". */
inline bool isHiddenFile (const juce::File& file)
{
    return file.getFileName().startsWithChar ('.');
}
} // namespace wr
