/*
 * Carries SIGTERM and SIGINT through a pipe from the signal handler to JUCE's event loop, which
 * asks the application to quit outside signal context.
 */
#include "QuitSignals.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace wr
{
namespace
{
    int quitPipe[2] = {-1, -1};

    void requestQuit (int)
    {
        // Async-signal-safe: one write, errno kept for the code the signal interrupted.
        const int saved = errno;
        const char byte = 'q';
        [[maybe_unused]] const auto written = ::write (quitPipe[1], &byte, 1);
        errno = saved;
    }

    void quitOnMessageThread (int fd)
    {
        char bytes[16];
        // Three signals pending together give one quit request; the non-blocking read fails once
        // the pipe is empty, ending the loop.
        while (::read (fd, bytes, sizeof (bytes)) > 0)
        {
        }
        if (auto* application = juce::JUCEApplicationBase::getInstance())
            application->systemRequestedQuit();
    }
} // namespace

void installQuitSignals()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Non-blocking also keeps a full pipe from stalling the handler. Without a pipe, both signals
    // keep their earlier handling.
    if (::pipe2 (quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    juce::LinuxEventLoop::registerFdCallback (quitPipe[0], quitOnMessageThread);

    struct sigaction action = {};
    action.sa_handler = requestQuit;
    sigemptyset (&action.sa_mask);
    // System calls that a signal interrupts resume where they can, instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction (SIGTERM, &action, nullptr);
    sigaction (SIGINT, &action, nullptr);
}
} // namespace wr
