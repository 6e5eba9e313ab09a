#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr
{
/** Whether a click at the centre of `component` would reach it (or one of its parts): nothing of its window
    lies over it there, a dialog's overlay above all. The invisible absorber of an open popup's closing click
    counts as nothing: it hides no control. A component that is not showing is not in sight. Keys go only to
    what is in sight, whatever brings them (a click, Tab, the window having the focus again). */
bool isInSight (const juce::Component& component);

/** Makes `area` (a dialog's overlay) keep its window's keys while it shows: no component outside it holds
   them then, whatever brings them (Tab, a click that JUCE hands on to a parent, the window handing back the
    component it remembers). Of several such areas showing, the one painted over the others keeps them. */
void keepKeysWithin (juce::Component& area);

/** Whether `component` may hold the keys: no area that keeps them shows in its window, or it lies within the
    one that keeps them. Judged by what holds what, not by where anything lies: a dialog's field that asks for
    the keys before the dialog is laid out may hold them. */
bool mayHoldKeys (const juce::Component& component);

/** Makes the window of `holder`, which holds the keys, remember it as the component to hand them back to when
    the window has the system's focus again: a window remembers that only as it loses the focus, so it is
    passed through a loss and a gain with `holder` holding them. Nothing where it remembers `holder` already.
    May delete `holder` (its focus calls run). */
void rememberAsKeyHolder (juce::Component& holder);
} // namespace wr
