// Opening the built plug-in's editor as a host opens it, through JUCE's own VST3 and LV2 hosting: the bundle
// is loaded and prepared, then its editor is opened twice, and each open is timed step by step:
// - "create": the host's `createEditorIfNeeded` (the plug-in's editor is made in it in both formats);
// - "show": the host's window put on the desktop and made visible (VST3 attaches the plug-in's view here);
// - "paint": from then until the window first shows the product's UI (a coloured pixel on the screen; until
//   then it shows black, or the display's background), the host's message loop running meanwhile (the screen
//   is read every 4 ms, so the figure is up to that late);
// - "close": deleting the host's window, after the loop ran half a second past the first paint.
// Each format runs in a process of its own (this program started again with `--format`), so that each first
// open is its process's first: the two bundles would otherwise share the display connection's, the fonts' and
// the GL driver's first-use costs. Prints the milliseconds per step and open, and VST3 ÷ LV2.
//
// Needs a display (xvfb-run). When the loop has nothing to run it hands JUCE the X events left queued on its
// connection, as the traffic of a desktop would (`host::deliverQueuedWindowEvents`): on a bare display JUCE's
// LV2 hosting window could otherwise stay black. The plug-ins keep their library and preferences in a home of
// the program's own beside it, as the host tests do in theirs.

#include "HostKit.h"

#include "../tests/host/HostDisplay.h"
#include "../tests/support/WindowManagerAtoms.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace wr
{
namespace
{
    constexpr const char* steps[] = {"create", "show", "paint", "close"};
    constexpr int opens = 2;
    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;

    double nowMs()
    {
        return juce::Time::getMillisecondCounterHiRes();
    }

    /** Runs the message loop until `done` holds or `limitMs` passed; false when it never held. Asks `done`
        about every `everyMs` only, running the messages meanwhile: the screen probe's requests would
       otherwise slow the display server and the loop that they measure. */
    template <class Done> bool runUntil (Done&& done, double limitMs, double everyMs = 0.0)
    {
        const double end = nowMs() + limitMs;
        while (!done())
        {
            const double next = nowMs() + everyMs;
            do
            {
                if (nowMs() > end)
                    return false;
                if (!juce::dispatchNextMessageOnSystemQueue (true) && !host::deliverQueuedWindowEvents())
                    juce::Thread::sleep (1);
            } while (nowMs() < next);
        }
        return true;
    }

    void runFor (double ms)
    {
        const double end = nowMs() + ms;
        runUntil ([end] { return nowMs() >= end; }, ms + 1000.0);
    }

    /** The bundle built beside this program, or the one that WR_VST3_BUNDLE or WR_LV2_BUNDLE names (the
        host tests' variables), to compare another build's. */
    juce::File bundle (bool vst3)
    {
        const char* chosen = std::getenv (vst3 ? "WR_VST3_BUNDLE" : "WR_LV2_BUNDLE");
        return juce::File (chosen != nullptr && *chosen != 0 ? chosen
                           : vst3                            ? WR_VST3_BUNDLE_PATH
                                                             : WR_LV2_BUNDLE_PATH);
    }

    /** One format's opens, in this process; prints "<step> <open> <ms>" lines. */
    int openInThisProcess (host::Format format)
    {
        if (!test::createWindowManagerAtoms())
        {
            std::fprintf (stderr, "no display\n");
            return 1;
        }
        juce::ScopedJuceInitialiser_GUI juce;
        host::PluginLoader loader;
        const bool vst3 = format == host::Format::vst3;
        juce::String error;
        auto instance = loader.load (format, bundle (vst3), WR_LV2_URI_TEXT, rate, blockSize, error);
        if (instance == nullptr)
        {
            std::fprintf (stderr, "%s\n", error.toRawUTF8());
            return 1;
        }
        instance->prepareToPlay (rate, blockSize);
        // What loading started (the plug-in's own deferred work) ends before the first open.
        runFor (1000);

        host::ScreenProbe probe;
        for (int open = 1; open <= opens; ++open)
        {
            const double start = nowMs();
            std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
            if (editor == nullptr)
            {
                std::fprintf (stderr, "no editor\n");
                return 1;
            }
            const double created = nowMs();
            editor->addToDesktop (0);
            editor->setVisible (true);
            const double shown = nowMs();
            if (!runUntil ([&] { return probe.showsColour (*editor); }, 60000.0, 4.0))
            {
                std::fprintf (stderr, "the editor never showed its UI\n");
                return 1;
            }
            const double painted = nowMs();
            // JUCE's hosting window handles the embedded window's resize in calls it posts without checking
            // that it still exists: they run before the window goes.
            runFor (500);
            const double closing = nowMs();
            editor.reset();
            const double closed = nowMs();
            runFor (300);
            const double times[] = {created - start, shown - created, painted - shown, closed - closing};
            for (int step = 0; step < 4; ++step)
                std::printf ("%s %d %.3f\n", steps[step], open, times[step]);
            std::fflush (stdout);
        }
        instance->releaseResources();
        instance.reset();
        runFor (200);
        return 0;
    }
} // namespace
} // namespace wr

namespace wr
{
namespace
{
    /** The figures of one format's run: milliseconds by step and open. */
    using Figures = std::map<std::pair<std::string, int>, double>;

    bool runFormat (const juce::String& self, const char* format, Figures& figures)
    {
        juce::ChildProcess child;
        if (!child.start (juce::StringArray{self, "--format", format}))
            return false;
        const auto output = child.readAllProcessOutput();
        child.waitForProcessToFinish (120000);
        if (child.getExitCode() != 0)
        {
            std::fprintf (stderr, "%s run failed:\n%s\n", format, output.toRawUTF8());
            return false;
        }
        for (const auto& line : juce::StringArray::fromLines (output))
        {
            const auto fields = juce::StringArray::fromTokens (line, " ", "");
            if (fields.size() == 3)
                figures[{fields[0].toStdString(), fields[1].getIntValue()}] = fields[2].getDoubleValue();
        }
        return figures.size() == std::size (steps) * opens;
    }

    int compareFormats (const juce::String& self)
    {
        // The plug-ins' preferences and library: the program's own, every run alike.
        const auto home = juce::File (WR_BENCH_HOME);
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        for (const auto& [name, folder] :
             {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"},
              std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"}})
            setenv (name, home.getChildFile (folder).getFullPathName().toRawUTF8(), 1);

        Figures vst3, lv2;
        if (!runFormat (self, "vst3", vst3) || !runFormat (self, "lv2", lv2))
            return 1;
        std::printf ("%-8s %4s %10s %10s %9s\n", "step", "open", "VST3 ms", "LV2 ms", "VST3/LV2");
        for (int open = 1; open <= opens; ++open)
        {
            double vst3Total = 0.0, lv2Total = 0.0;
            for (const char* step : steps)
            {
                const double v = vst3[{step, open}], l = lv2[{step, open}];
                vst3Total += v;
                lv2Total += l;
                std::printf ("%-8s %4d %10.2f %10.2f %9.2f\n", step, open, v, l, l > 0.0 ? v / l : 0.0);
            }
            std::printf ("%-8s %4d %10.2f %10.2f %9.2f\n", "total", open, vst3Total, lv2Total,
                         lv2Total > 0.0 ? vst3Total / lv2Total : 0.0);
        }
        return 0;
    }
} // namespace
} // namespace wr

int main (int argc, char** argv)
{
    if (argc == 3 && std::string (argv[1]) == "--format")
    {
        wr::host::Format format;
        if (!wr::host::PluginLoader::parseFormat (argv[2], {}, format))
            return 2;
        return wr::openInThisProcess (format);
    }
    return wr::compareFormats (
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName());
}
