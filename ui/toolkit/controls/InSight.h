#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr
{
/** Whether a click at the centre of `component` would reach it (or one of its parts): nothing of its window
    lies over it there, a dialog's overlay above all. The invisible absorber of an open popup's closing click
    counts as nothing: it hides no control. A component that is not showing is not in sight. Keys go only to
    what is in sight, whatever brings them (a click, Tab, the window having the focus again). */
bool isInSight (const juce::Component& component);
} // namespace wr
