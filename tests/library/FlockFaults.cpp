#include "FlockFaults.h"

#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <mutex>
#include <utility>

namespace wr::test
{
namespace
{
    std::mutex flockFaultLock;
    std::function<int (int)> currentFlockFault;
    std::atomic<int> flockFaultCalls{0};
} // namespace

FlockFault::FlockFault (std::function<int (int operation)> fault)
{
    const std::lock_guard<std::mutex> guard (flockFaultLock);
    currentFlockFault = std::move (fault);
    flockFaultCalls = 0;
}

FlockFault::~FlockFault()
{
    const std::lock_guard<std::mutex> guard (flockFaultLock);
    currentFlockFault = nullptr;
}

int FlockFault::calls() const noexcept
{
    return flockFaultCalls.load();
}

HeldLibraryTurn::HeldLibraryTurn (const juce::File& libraryFolder)
{
    libraryFolder.createDirectory();
    // The name every version takes its turn by, older ones included.
    m_fd = ::open (libraryFolder.getChildFile (".presets-repair.lock").getFullPathName().toRawUTF8(),
                   O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd >= 0 && ::flock (m_fd, LOCK_EX) != 0)
        release();
}

void HeldLibraryTurn::release() noexcept
{
    if (m_fd >= 0)
        ::close (m_fd);
    m_fd = -1;
}
} // namespace wr::test

extern "C"
{
    int __real_flock (int fd, int operation);
    int __wrap_flock (int fd, int operation)
    {
        using namespace wr::test;
        std::function<int (int)> fault;
        {
            const std::lock_guard<std::mutex> guard (flockFaultLock);
            fault = currentFlockFault;
        }
        if (fault)
        {
            ++flockFaultCalls;
            if (const int answer = fault (operation); answer < 0)
            {
                errno = -answer;
                return -1;
            }
        }
        return __real_flock (fd, operation);
    }
}
