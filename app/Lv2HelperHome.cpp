// Linked into JUCE's LV2 manifest helper, which the build runs once on the finished LV2 bundle: the helper
// loads the plug-in and builds an instance to describe it, and an instance makes the preset library and the
// preferences in the user's folders. Before the helper's main() runs, HOME and the XDG user folders point at
// a folder of the build tree, so that building never writes into the builder's home.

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
        }
    };

    const BuildTreeHome buildTreeHome;
} // namespace
} // namespace wr
