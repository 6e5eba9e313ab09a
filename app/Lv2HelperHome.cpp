// Linked into JUCE's LV2 manifest helper, which the build runs once on the finished LV2 bundle: the helper
// loads the plug-in and builds an instance to describe it, and an instance makes the preset library and the
// preferences in the user's folders. Before the helper's main() runs, HOME and the XDG user folders point at
// a folder of the build tree, so that building never writes into the builder's home.
//
// The run also builds an editor (to tell whether it resizes), and JUCE opens a display for that: the one the
// environment names, or ":0.0" when none is named. A build has started no display, so whatever answers there
// belongs to someone else and may go away while the helper holds it (Xlib then ends the process, and the
// description is left half written). The helper gets a name that no X server answers to, so that it connects
// to none and describes the editor without one, whatever the builder's environment holds.

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace wr
{
namespace
{
    struct BuildTreeHome
    {
        BuildTreeHome()
        {
            std::error_code ignored;
            std::filesystem::create_directories (WR_LV2_HELPER_HOME, ignored);
            ::setenv ("HOME", WR_LV2_HELPER_HOME, 1);
            // Unset, each folder follows HOME.
            for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
                ::unsetenv (name);
            // No host, no screen number: Xlib refuses the name before it connects anywhere.
            ::setenv ("DISPLAY", "no-display", 1);
        }
    };

    const BuildTreeHome buildTreeHome;
} // namespace
} // namespace wr
