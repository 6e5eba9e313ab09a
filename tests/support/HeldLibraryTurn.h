#pragma once

// Another instance's turn at the preset library, as the tests that make instances wait for it take it.

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace wr::test
{
/** Another instance's turn at the library of a folder, held from construction until `release` or destruction:
    the lock on the file that every version of the plug-in takes its turn at, through a descriptor of its own,
    as another process holds it. The file's name is the one older versions take: the tests say it themselves,
    so that the plug-in cannot rename it unseen. */
class HeldLibraryTurn
{
public:
    explicit HeldLibraryTurn (const juce::File& libraryFolder)
    {
        libraryFolder.createDirectory();
        m_fd = ::open (libraryFolder.getChildFile (".presets-repair.lock").getFullPathName().toRawUTF8(),
                       O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd >= 0 && ::flock (m_fd, LOCK_EX) != 0)
            release();
    }
    ~HeldLibraryTurn() { release(); }

    HeldLibraryTurn (const HeldLibraryTurn&) = delete;
    HeldLibraryTurn& operator= (const HeldLibraryTurn&) = delete;

    bool isHeld() const noexcept { return m_fd >= 0; }

    void release() noexcept
    {
        if (m_fd >= 0)
            ::close (m_fd); // releases the lock
        m_fd = -1;
    }

private:
    int m_fd = -1;
};
} // namespace wr::test
