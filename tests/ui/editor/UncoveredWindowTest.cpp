#include "EditorFixture.h"

namespace wr::test
{
namespace
{
    /** A window that holds the editor, as a host's or the standalone program's does: notes every area its
        peer paints (editor and all), whatever paints the editor itself. */
    class HostWindow final : public juce::Component
    {
    public:
        void paintOverChildren (juce::Graphics& g) override { painted.add (g.getClipBounds()); }

        juce::RectangleList<int> painted;
    };

    /** A window of the program's own over the editor, as a file chooser's or a menu's. */
    class CoverWindow final : public juce::Component
    {
    public:
        CoverWindow() { setOpaque (true); }
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::white);
            ++paints;
        }

        int paints = 0;
    };
} // namespace

using UncoveredEditor = EditorFixture;

TEST_F (UncoveredEditor, WhereAWindowOfTheProgramWentFromOverTheEditorTheEditorIsPaintedAgain)
{
    auto editor = openReady (1280, 1024);
    HostWindow window;
    window.setBounds (editor->getLocalBounds());
    window.addAndMakeVisible (*editor);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (runUntil ([&] { return !window.painted.isEmpty(); }));

    const juce::Rectangle<int> covered (100, 120, 400, 300);
    // A window that closes (a file chooser) and one that hides and stays (the tooltip's), each twice.
    for (const bool hides : {false, true})
        for (int round = 0; round < 2; ++round)
        {
            auto cover = std::make_unique<CoverWindow>();
            cover->setBounds (covered);
            cover->addToDesktop (0);
            cover->setVisible (true);
            cover->toFront (false);
            ASSERT_TRUE (runUntil ([&] { return cover->paints > 0; }));
            editor->tick(); // as the editor's timer ticks while a file chooser is open
            window.painted.clear();
            if (hides)
                cover->setVisible (false);
            else
                cover.reset(); // its window closes
            editor->tick();
            // Closed or hidden by JUCE on X11, the window leaves the server's notices of what it uncovered in
            // Xlib's queue, which the event loop reads only when the next event comes in: without one,
            // nothing repaints.
            ASSERT_TRUE (runUntil ([&] { return window.painted.containsRectangle (covered); }))
                << (hides ? "hidden" : "closed") << " #" << round;
        }
}
} // namespace wr::test
