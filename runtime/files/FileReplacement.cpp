/*
 * Writes the bytes to a hidden temporary file, checks the stream and the size on disk, and only
 * then lets it take the target's place. Failures leave through failed(), and the TemporaryFile's
 * destructor deletes what was written so far.
 */
#include "runtime/files/FileReplacement.h"

namespace wr
{
namespace
{
    // Returns false in every case, so a caller can record the reason and leave in one statement.
    bool failed (juce::String* whyNot, const juce::String& why)
    {
        if (whyNot != nullptr)
            *whyNot = why;
        return false;
    }
} // namespace

bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& bytes, juce::String* whyNot)
{
    if (target == juce::File())
        return failed (whyNot, "no file was named");
    if (target.isDirectory())
        return failed (whyNot, "a folder is in its place");
    if (const auto made = target.getParentDirectory().createDirectory(); made.failed())
        return failed (whyNot, made.getErrorMessage());

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        // The inner scope closes the stream before the size is read and the file is moved.
        juce::FileOutputStream out (temporary.getFile());

        if (!out.openedOk())
            return failed (whyNot, out.getStatus().getErrorMessage());
        if (!out.write (bytes.getData(), bytes.getSize()))
            return failed (whyNot, out.getStatus().failed() ? out.getStatus().getErrorMessage()
                                                            : juce::String ("it could not be written whole"));

        // Buffered bytes may reach the file only here, so the status is checked once more
        // afterwards.
        out.flush();

        if (out.getStatus().failed())
            return failed (whyNot, out.getStatus().getErrorMessage());
    }

    // Written as a whole before it replaces the old content.
    if (temporary.getFile().getSize() != static_cast<juce::int64> (bytes.getSize()))
        return failed (whyNot, "it could not be written whole");

    return temporary.overwriteTargetFileWithTemporary() ||
           failed (whyNot, "it could not take the place of the file that was there");
}
} // namespace wr
