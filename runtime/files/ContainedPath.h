#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** Resolves a relative path text that came from outside (a document, a preset, a library row) so
    that it can only name something inside the given folder.

    Returns the folder's child at the relative path (the folder itself for an empty path), or an
    empty juce::File when the text tries to leave the folder: an absolute or home-relative path, a
    ".." segment anywhere, or a symbolic link on the way whose target lies outside the folder
    (a dangling link counts as leaving it). Callers treat the empty file as a missing file.
*/
juce::File getContainedChildFile (const juce::File& folder, const juce::String& relativePath);

/** Whether the real location of an existing file (all links followed) lies inside the real
    location of the folder. False when either cannot be resolved. */
bool isRealPathInside (const juce::File& file, const juce::File& folder);
} // namespace wr
