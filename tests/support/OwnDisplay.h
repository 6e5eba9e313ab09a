#pragma once

#include "support/WindowManagerAtoms.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace wr::test
{
/** An X server of the process's own (a virtual frame buffer) that DISPLAY names from its start on. It ends
    with the process however the process ends: stopped at exit, and, since the process holds the server's
    only lasting connection (the window-manager atoms' one), ending by itself when that connection closes
    with a process that crashed or was killed. Without Xvfb the process stays on the display it was given,
    and says so. */
class OwnXServer
{
public:
    OwnXServer()
    {
        int ready[2];
        if (::pipe2 (ready, O_CLOEXEC) != 0)
            return;
        // The server writes its display number to its standard output once it takes connections; a number of
        // its own choosing, so that servers started at once never race for one.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_adddup2 (&actions, ready[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const char* arguments[] = {"Xvfb",       "-displayfd", "1", "-nolisten",    "tcp",
                                   "-terminate", "-screen",    "0", "1280x1024x24", nullptr};
        const int spawned =
            ::posix_spawnp (&m_pid, "Xvfb", &actions, nullptr, const_cast<char**> (arguments), environ);
        posix_spawn_file_actions_destroy (&actions);
        ::close (ready[1]);

        std::string number;
        char c = 0;
        while (spawned == 0 && readByte (ready[0], c) && c != '\n')
            number += c;
        ::close (ready[0]);

        if (spawned != 0)
            m_pid = 0;
        if (!number.empty() && number.find_first_not_of ("0123456789") == std::string::npos)
            ::setenv ("DISPLAY", (":" + number).c_str(), 1);
        else
            std::fprintf (stderr,
                          "No X server of this process's own could be started (Xvfb): the tests run on "
                          "the shared display, where other processes take the focus and the pointer.\n");
    }

    ~OwnXServer()
    {
        if (m_pid <= 0)
            return;
        // Asked to end, the server removes its lock and socket files. It can miss the request when it comes
        // just before the server goes back to waiting for clients (seen: it slept on until its own ten-minute
        // timer, holding the test past its time limit), so after a grace it is stopped outright.
        ::kill (m_pid, SIGTERM);
        for (int tries = 0; tries < 200; ++tries)
        {
            if (::waitpid (m_pid, nullptr, WNOHANG) != 0)
                return;
            ::usleep (10000);
        }
        ::kill (m_pid, SIGKILL);
        ::waitpid (m_pid, nullptr, 0);
    }

    OwnXServer (const OwnXServer&) = delete;
    OwnXServer& operator= (const OwnXServer&) = delete;

private:
    static bool readByte (int fd, char& c)
    {
        for (;;)
        {
            const auto n = ::read (fd, &c, 1);
            if (n >= 0 || errno != EINTR)
                return n == 1;
        }
    }

    pid_t m_pid = 0;
};

/** Test processes that run side by side on one X server disturb each other's windows: the keyboard focus
    that one takes is gone from another (menu windows close then, focus tests see it lost), and the system
    pointer one moves enters and leaves the windows another has at the same place. The test programs whose
    tests open windows therefore run every process on an X server of its own (see OwnDisplayForEveryTest.cpp).
    JUCE opens the display anew for every test (its window system goes with the GUI initialiser), so
    switching before the first window of a test is enough. */
inline void useOwnDisplay()
{
    static OwnXServer server;
    static const bool atoms = createWindowManagerAtoms();
    (void)atoms;
}
} // namespace wr::test
