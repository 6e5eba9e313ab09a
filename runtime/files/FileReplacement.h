#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** Replaces the target with the bytes through a temporary file beside it: the target holds the old content or
    the whole new one, never a part, and never an appended mixture. Creates the parent folders. False on any
    failure (the temporary file is removed), with what went wrong in `whyNot` when given (the file system's
    own words where it gave some: a text from outside, for the caller to quote). */
bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& bytes,
                         juce::String* whyNot = nullptr);
} // namespace wr
