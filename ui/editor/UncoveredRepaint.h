#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace wr
{
/** Paints the window of a component again, as it is painted when uncovered, once a window of this program
   that could have covered it has gone (a file chooser, a menu, a settings window).

    JUCE's X11 windowing waits for the server to have closed a window, and so reads the server's notices of
    what the closing uncovered into Xlib's queue; its event loop waits on the connection and looks into that
    queue only when the next event comes in. Until then the closed window's picture stays over the editor
    (until the mouse moves), and a click aimed at it reaches what lies beneath. Message thread. */
class UncoveredRepaint
{
public:
    /** Watches over the window that shows `component` (none while it shows in none). */
    explicit UncoveredRepaint (juce::Component& component);

    /** Paints the window again if a window other than its own that was shown at the last check has gone or
        been hidden since. Cheap: run it on the editor's timer. */
    void check();

private:
    void repaintWindow();

    juce::Component& m_component;
    /** The program's other windows shown at the last check. */
    std::vector<juce::Component::SafePointer<juce::Component>> m_windows;
};
} // namespace wr
