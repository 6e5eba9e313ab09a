#include "runtime/files/ContainedPath.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace wr
{
namespace
{
    /** The real path of an existing item, or an empty string when it cannot be resolved. */
    juce::String realPathOf (const juce::String& path)
    {
        char* resolved = ::realpath (path.toRawUTF8(), nullptr);

        if (resolved == nullptr)
            return {};

        const auto result = juce::String (juce::CharPointer_UTF8 (resolved));
        std::free (resolved);
        return result;
    }

    bool isSameOrBelow (const juce::String& path, const juce::String& folder)
    {
        if (folder == "/")
            return path.startsWithChar ('/');

        return path == folder || path.startsWith (folder + "/");
    }

    bool exists (const juce::String& path)
    {
        struct stat info
        {
        };
        return ::lstat (path.toRawUTF8(), &info) == 0;
    }
} // namespace

bool isRealPathInside (const juce::File& file, const juce::File& folder)
{
    const auto realFolder = realPathOf (folder.getFullPathName());
    const auto realFile = realPathOf (file.getFullPathName());

    return realFolder.isNotEmpty() && realFile.isNotEmpty() && isSameOrBelow (realFile, realFolder);
}

juce::File getContainedChildFile (const juce::File& folder, const juce::String& relativePath)
{
    if (folder == juce::File())
        return {};

    if (relativePath.isEmpty())
        return folder;

    // juce::File::getChildFile treats these as absolute paths.
    if (relativePath.startsWithChar ('/') || relativePath.startsWithChar ('~'))
        return {};

    juce::StringArray segments;
    segments.addTokens (relativePath, "/", {});

    for (const auto& segment : segments)
        if (segment == "..")
            return {};

    const auto candidate = folder.getChildFile (relativePath);

    if (!isSameOrBelow (candidate.getFullPathName(), folder.getFullPathName()))
        return {};

    // Links: the deepest item of the path that exists must really lie inside the folder. Items
    // below it do not exist yet, so they cannot be links.
    const auto realFolder = realPathOf (folder.getFullPathName());

    if (realFolder.isEmpty())
        return candidate; // the folder is missing, so nothing inside it exists either

    auto deepest = candidate;

    while (deepest != folder && !exists (deepest.getFullPathName()))
        deepest = deepest.getParentDirectory();

    const auto realDeepest = realPathOf (deepest.getFullPathName());

    if (realDeepest.isEmpty() || !isSameOrBelow (realDeepest, realFolder))
        return {};

    return candidate;
}
} // namespace wr
