/*
 * Replaces a file twice, then tries targets that cannot be replaced, and checks that failed calls
 * leave nothing behind.
 */
#include "runtime/files/FileReplacement.h"
#include "support/TemporaryEnvironment.h"

#include <gtest/gtest.h>

namespace wr
{
TEST (FileReplacement, ReplacingAFileWritesTheWholeNewContentOrNothing)
{
    const test::TemporaryFolder folder;
    const auto target = folder.getChildFile ("a/b/file.dat");
    // The second content is shorter, so bytes left over from the first would show up.
    const juce::MemoryBlock first ("first content", 13), second ("2nd", 3);

    ASSERT_TRUE (replaceFileContent (target, first));
    ASSERT_TRUE (replaceFileContent (target, second));
    juce::MemoryBlock read;
    ASSERT_TRUE (target.loadFileAsData (read));
    EXPECT_EQ (read, second) << "replaced, not appended";

    // A directory in the target's place and an empty File must both be refused.
    ASSERT_TRUE (folder.getChildFile ("dir.dat").createDirectory());
    EXPECT_FALSE (replaceFileContent (folder.getChildFile ("dir.dat"), first));
    EXPECT_FALSE (replaceFileContent (juce::File(), first));
    EXPECT_EQ (folder.getFolder().findChildFiles (juce::File::findFiles, true).size(), 1)
        << "no temporary file stays";
}
} // namespace wr
