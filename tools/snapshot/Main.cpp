// Paints a registered component tree into a PNG file at a given size, scale and hover point, without a
// window.

#include "Snapshot.h"

#include "modules/WarpelTable.h"

#include <cstdio>
#include <cstdlib>

namespace
{
/** A home of the tool's own for the run, removed at exit: the editor's trees build a plug-in instance, which
    keeps its preset library and preferences in the home, and a picture must neither read the user's nor
    write into it. */
class OwnHome
{
public:
    OwnHome()
        : m_folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getNonexistentChildFile ("wr-snapshot-home", {}, false))
    {
        if (!m_folder.createDirectory())
            return;
        ::setenv ("HOME", m_folder.getFullPathName().toRawUTF8(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            ::unsetenv (name);
    }
    ~OwnHome() { m_folder.deleteRecursively(); }

    OwnHome (const OwnHome&) = delete;
    OwnHome& operator= (const OwnHome&) = delete;

private:
    juce::File m_folder;
};
} // namespace

int main (int argc, char** argv)
{
    const OwnHome home;
    // The module panels read the registry, which is handed the module table here as in the plug-in.
    wr::installWarpelTable (wr::getWarpelTable());
    juce::ScopedJuceInitialiser_GUI gui;
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    const auto& registry = wr::snapshot::Registry::getInstance();
    if (arguments.size() == 1 && arguments[0] == "--list")
    {
        for (const auto& tree : registry.getTrees())
            std::printf ("%s\t%dx%d\t%s\n", tree.name.toRawUTF8(), tree.defaultSize.x, tree.defaultSize.y,
                         tree.description.toRawUTF8());
        return 0;
    }

    juce::String error;
    juce::File output;
    const auto request = wr::snapshot::parseArguments (arguments, output, error);
    if (!request)
    {
        std::fprintf (stderr, "%s\n", error.toRawUTF8());
        return 2;
    }
    const auto image = wr::snapshot::render (registry, *request, error);
    if (!image.isValid())
    {
        std::fprintf (stderr, "%s\n", error.toRawUTF8());
        return 1;
    }

    // Written beside the target and moved over it, so that a failed write never leaves a truncated picture.
    juce::TemporaryFile temporary (output);
    {
        juce::FileOutputStream stream (temporary.getFile());
        if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream (image, stream))
        {
            std::fprintf (stderr, "Cannot write %s\n", output.getFullPathName().toRawUTF8());
            return 1;
        }
    }
    if (!temporary.overwriteTargetFileWithTemporary())
    {
        std::fprintf (stderr, "Cannot write %s\n", output.getFullPathName().toRawUTF8());
        return 1;
    }
    return 0;
}
