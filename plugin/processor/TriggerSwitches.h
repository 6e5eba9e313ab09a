#pragma once

#include "plugin/processor/StateListenerList.h"

namespace wr
{
class PluginState;

/** The document's derived trigger switches, which nothing stores: "midiTriggeringActive" (a MIDI note can
    start an LFO of a running module) and the audio trigger's "active" (an audio onset can). They follow
    the LFOs' timing and trigger settings and the modules' "on" and "VISIBLE"; a change of the audio switch
    from elsewhere than the audio side falls back to the computed value. */
class TriggerSwitches
{
public:
    /** Keeps both switches of `document` in step with what they are derived from. */
    static void listenTo (PluginState& document, StateListenerList& listeners);

    /** Works the MIDI switch out for `document` (also a loaded one before it is applied). */
    static void updateMidi (PluginState& document);
    static void updateAudio (PluginState& document);
};
} // namespace wr
