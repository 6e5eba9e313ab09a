// What an open editor repaints while it plays, counted rather than timed: under the editor's OpenGL context a
// repaint of any area renders a whole frame, so an editor whose picture does not change should ask for none.
//
// The editor shows in a window of its own and runs on the real message loop (its timers at their own rates)
// for a few seconds of wall time, its processor fed silent blocks at the pace of that time with the transport
// stopped. A cache on the editor takes every repainted area, as the OpenGL context's does; what was asked for
// is painted whenever the loop has nothing left to do, as a frame would be. Printed per second of the
// measured span, after a settling span: the pixels repainted (the union of a frame's areas), the frames, and
// the pixels each owner asked for (every component whose area, seen through its ancestors, is the repainted
// one, joined by "="; else the deepest that holds it).
// - "idle_empty_rack" and "idle_twelve_modules" (bound: 0 pixels per second);
// - "free_lfo" (Volume alone), "free_lfo_follower" (Pan alone, its envelope follower on and its meters
//   showing) and "free_lfo_time" (Time alone, its offset strip showing), the module's LFO looping at a rate
//   in hertz: only the moving things repaint, the wave's line with its running light (the play position's
//   marker) and the traces over it. "marker_trace_px_per_s" counts what they asked for, "other_px_per_s"
//   what anything else did (bound 0): with silence and the transport stopped nothing else moves, neither the
//   follower's meters nor the Time module's strip, whose pointer shows only while the host plays.
// Run it on a display: `xvfb-run -a build/bench/wr_bench --benchmark_filter=EditorIdle`.

#include "plugin/processor/AudioProcessor.h"
#include "state/document/WarpelSlotOrder.h"
#include "state/document/PluginState.h"
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"
#include "ui/editor/AudioEditor.h"

#include <benchmark/benchmark.h>
#include <juce_opengl/juce_opengl.h>

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// Xlib's own names, declared here: its header's macros clash with JUCE's.
extern "C"
{
    void* XOpenDisplay (const char*);
    unsigned long XInternAtom (void*, const char*, int);
    int XCloseDisplay (void*);
}

namespace wr
{
namespace
{
    using Clock = std::chrono::steady_clock;

    DisplayAreaSource fullHd()
    {
        return [] { return std::vector<DisplayArea>{{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}}; };
    }

    std::string typeName (const juce::Component& c)
    {
        int status = 0;
        char* name = abi::__cxa_demangle (typeid (c).name(), nullptr, nullptr, &status);
        std::string result = status == 0 && name != nullptr ? name : typeid (c).name();
        std::free (name);
        if (result.rfind ("wr::", 0) == 0)
            result = result.substr (4);
        return result;
    }

    /** The components whose repaint `area` (in `root`'s space) may be: every visible one whose area seen
        through its ancestors is `area`, the deepest first; else the deepest that holds it. Two components of
        one area (a trace over the wave's line) cannot be told apart by the area alone. */
    std::vector<const juce::Component*> ownersOf (const juce::Component& root, juce::Rectangle<int> area)
    {
        std::vector<std::pair<int, const juce::Component*>> exact;
        const juce::Component* holder = &root;
        int holderDepth = 0;
        std::function<void (const juce::Component&, juce::Rectangle<int>, int)> visit =
            [&] (const juce::Component& c, juce::Rectangle<int> clip, int depth)
        {
            const auto seen = root.getLocalArea (&c, c.getLocalBounds()).getIntersection (clip);
            if (seen == area)
                exact.emplace_back (depth, &c);
            if (seen.contains (area) && depth > holderDepth)
            {
                holder = &c;
                holderDepth = depth;
            }
            for (auto* child : c.getChildren())
                if (child->isVisible())
                    visit (*child, seen, depth + 1);
        };
        visit (root, root.getLocalBounds(), 0);
        if (exact.empty())
            return {holder};
        std::stable_sort (exact.begin(), exact.end(),
                          [] (const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<const juce::Component*> owners;
        for (const auto& [depth, c] : exact)
            owners.push_back (c);
        return owners;
    }

    /** Whether a component shows what moves while a free LFO runs over silence: the wave's line, whose
        running light marks the play position, and the traces drawn over the wave. */
    bool movesWithTheLfo (const std::string& type)
    {
        return type == "WaveCurve" || type.find ("TraceView") != std::string::npos;
    }

    /** Takes the editor's repaints as its OpenGL context would, painting nothing itself. */
    class RepaintCounter final : public juce::CachedComponentImage
    {
    public:
        explicit RepaintCounter (juce::Component& owner) : m_owner (owner) {}

        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return invalidate (m_owner.getLocalBounds()); }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            const auto clipped = area.getIntersection (m_owner.getLocalBounds());
            if (clipped.isEmpty())
                return false;
            m_pending.add (clipped);
            if (m_counting)
            {
                std::string label;
                bool moving = false;
                for (const auto* owner : ownersOf (m_owner, clipped))
                {
                    std::string path = typeName (*owner);
                    moving = moving || movesWithTheLfo (path);
                    if (const auto* parent = owner->getParentComponent();
                        parent != nullptr && parent != &m_owner)
                        path = typeName (*parent) + " > " + path;
                    label += (label.empty() ? "" : " = ") + path;
                }
                const double pixels = static_cast<double> (clipped.getWidth()) * clipped.getHeight();
                m_owners[label + " " + clipped.toString().toStdString()] += pixels;
                (moving ? m_movingPixels : m_otherPixels) += pixels;
            }
            return false; // no peer beneath
        }
        void releaseResources() override {}

        /** Paints what was asked for into `frame`, as the context's next frame would. */
        void renderFrame (juce::Image& frame)
        {
            if (m_pending.isEmpty())
                return;
            const auto pending = std::exchange (m_pending, {});
            if (m_counting)
            {
                ++m_frames;
                for (const auto& r : pending)
                    m_pixels += static_cast<double> (r.getWidth()) * r.getHeight();
            }
            juce::Graphics g (frame);
            if (g.reduceClipRegion (pending))
                m_owner.paintEntireComponent (g, false);
        }

        void startCounting()
        {
            m_counting = true;
            m_frames = 0;
            m_pixels = 0.0;
            m_movingPixels = m_otherPixels = 0.0;
            m_owners.clear();
        }

        double pixels() const noexcept { return m_pixels; }
        int frames() const noexcept { return m_frames; }
        /** The pixels asked for by what moves with a free LFO (`movesWithTheLfo`), and by anything else. */
        double movingPixels() const noexcept { return m_movingPixels; }
        double otherPixels() const noexcept { return m_otherPixels; }
        const std::map<std::string, double>& owners() const noexcept { return m_owners; }

    private:
        juce::Component& m_owner;
        juce::RectangleList<int> m_pending;
        bool m_counting = false;
        int m_frames = 0;
        double m_pixels = 0.0;
        double m_movingPixels = 0.0, m_otherPixels = 0.0;
        std::map<std::string, double> m_owners;
    };

    template <class Node, class Value> void write (Node& node, const Value& value)
    {
        node.getSimpleModifier()->setValue (value, node.getDefaultContext());
    }

    /** Adds the modules to the rack as the module browser does, the last one's panel shown. */
    void addModules (PluginState& document, const std::vector<WarpelId>& modules)
    {
        for (auto id : modules)
        {
            auto* state = document.getModuleState (id);
            write (state->on, true);
            write (state->VISIBLE, true);
            write (document.selectedSection, SectionId{id, 0});
        }
    }

    struct Run
    {
        double seconds = 0.0;
        double pixels = 0.0;
        double movingPixels = 0.0, otherPixels = 0.0;
        int frames = 0;
        std::map<std::string, double> owners;
    };

    /** JUCE names a window's properties by atoms that a window manager makes: on a bare X server it would set
        them as atom 0 and end the process. Made here, before JUCE opens its display. */
    void makeWindowManagerAtoms()
    {
        if (void* display = XOpenDisplay (nullptr))
        {
            for (const char* name :
                 {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                  "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                  "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_ALLOWED_ACTIONS", "_MOTIF_WM_HINTS",
                  "_NET_FRAME_EXTENTS", "_NET_WORKAREA"})
                XInternAtom (display, name, 0);
            XCloseDisplay (display);
        }
    }

    /** Opens an editor on `processor` and runs the loop and the silent audio: `settle` seconds, then
       `measure` seconds counted. */
    Run runEditor (AudioProcessor& processor, double settle, double measure)
    {
        constexpr double rate = 48000.0;
        constexpr int blockSize = 512;
        processor.prepareToPlay (rate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        auto editor = std::make_unique<AudioEditor> (processor, fullHd());
        editor->completeSetUp();
        // Counted in the context's place: the editor shows in a window of its own, painted only here.
        if (auto* context = juce::OpenGLContext::getContextAttachedTo (*editor))
            context->detach();
        editor->addToDesktop (0);
        editor->setVisible (true);
        auto* counter = new RepaintCounter (*editor);
        editor->setCachedComponentImage (counter); // the editor owns it
        juce::Image frame (juce::Image::ARGB, 1920, 1080, true);

        const auto start = Clock::now();
        double samplesRun = 0.0;
        bool counting = false;
        Clock::time_point countStart;
        for (;;)
        {
            const double elapsed = std::chrono::duration<double> (Clock::now() - start).count();
            if (!counting && elapsed >= settle && editor->isUiReady())
            {
                counting = true;
                countStart = Clock::now();
                counter->startCounting();
            }
            if (counting && std::chrono::duration<double> (Clock::now() - countStart).count() >= measure)
                break;
            while (samplesRun + blockSize <= elapsed * rate)
            {
                buffer.clear();
                processor.processBlock (buffer, midi);
                samplesRun += blockSize;
            }
            if (!juce::dispatchNextMessageOnSystemQueue (true))
            {
                counter->renderFrame (frame);
                juce::Thread::sleep (1);
            }
        }
        Run run;
        run.seconds = std::chrono::duration<double> (Clock::now() - countStart).count();
        run.pixels = counter->pixels();
        run.frames = counter->frames();
        run.movingPixels = counter->movingPixels();
        run.otherPixels = counter->otherPixels();
        run.owners = counter->owners();
        editor.reset();
        processor.releaseResources();
        return run;
    }

    void report (benchmark::State& state, const char* label, const Run& run)
    {
        state.counters["px_per_s"] = run.pixels / run.seconds;
        state.counters["frames_per_s"] = run.frames / run.seconds;
        std::printf ("%s: %.0f px/s, %.1f frames/s\n", label, run.pixels / run.seconds,
                     run.frames / run.seconds);
        for (const auto& [owner, pixels] : run.owners)
            std::printf ("    %-60s %12.0f px/s\n", owner.c_str(), pixels / run.seconds);
    }

    void BM_EditorIdleEmptyRack (benchmark::State& state)
    {
        makeWindowManagerAtoms();
        juce::ScopedJuceInitialiser_GUI gui;
        for (auto _ : state)
        {
            AudioProcessor processor;
            report (state, "idle_empty_rack", runEditor (processor, 2.0, 4.0));
        }
    }
    BENCHMARK (BM_EditorIdleEmptyRack)->Iterations (1)->Unit (benchmark::kSecond);

    void BM_EditorIdleTwelveModules (benchmark::State& state)
    {
        makeWindowManagerAtoms();
        juce::ScopedJuceInitialiser_GUI gui;
        for (auto _ : state)
        {
            AudioProcessor processor;
            const auto& order = WarpelSlotOrder::getDefaultModuleOrder();
            addModules (processor.getUserDocument(), {order.begin(), order.end()});
            report (state, "idle_twelve_modules", runEditor (processor, 2.0, 4.0));
        }
    }
    BENCHMARK (BM_EditorIdleTwelveModules)->Iterations (1)->Unit (benchmark::kSecond);

    /** `module` alone in the rack, its first section's LFO looping at its rate in hertz; `follower` switches
        that section's envelope follower on and shows its meters. */
    void runFreeLfo (benchmark::State& state, const char* label, WarpelId module, bool follower)
    {
        makeWindowManagerAtoms();
        juce::ScopedJuceInitialiser_GUI gui;
        for (auto _ : state)
        {
            AudioProcessor processor;
            auto& document = processor.getUserDocument();
            addModules (document, {module});
            auto* section = document.getModuleState (module)->getBand (0)->getSection (0);
            write (section->lfo.timingMode, LfoTimingMode::Hz);
            write (section->lfo.triggerMode, LfoTriggerMode::Loop);
            if (auto* rack = section->getEnvelopeFollowerState(); rack != nullptr && follower)
            {
                write (rack->active, true);
                write (rack->expanded, true);
            }
            const auto run = runEditor (processor, 2.0, 4.0);
            report (state, label, run);
            state.counters["marker_trace_px_per_s"] = run.movingPixels / run.seconds;
            state.counters["other_px_per_s"] = run.otherPixels / run.seconds;
            std::printf ("    marker/trace %.0f px/s, other %.0f px/s\n", run.movingPixels / run.seconds,
                         run.otherPixels / run.seconds);
        }
    }

    void BM_EditorIdleFreeLfo (benchmark::State& state)
    {
        runFreeLfo (state, "free_lfo", WarpelId::Volume, false);
    }
    BENCHMARK (BM_EditorIdleFreeLfo)->Iterations (1)->Unit (benchmark::kSecond);

    void BM_EditorIdleFreeLfoFollower (benchmark::State& state)
    {
        runFreeLfo (state, "free_lfo_follower", WarpelId::Pan, true);
    }
    BENCHMARK (BM_EditorIdleFreeLfoFollower)->Iterations (1)->Unit (benchmark::kSecond);

    void BM_EditorIdleFreeLfoTime (benchmark::State& state)
    {
        runFreeLfo (state, "free_lfo_time", WarpelId::Time, false);
    }
    BENCHMARK (BM_EditorIdleFreeLfoTime)->Iterations (1)->Unit (benchmark::kSecond);
} // namespace
} // namespace wr
