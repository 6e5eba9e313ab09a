#pragma once

#include "plugin/processor/StateListenerList.h"

namespace wr
{
class PluginState;
struct WarpelProcessorTable;

/** Keeps each section band's selected wave, the wave its module plays and its automated wave button in
    step: the selected wave sounds from the module's next modulation pass on (a favourite slot is copied into
    the section's wave where it is picked); a selected user wave n shows button n + 1, any other selection
    no button; and a button pressed (or automated) selects its user wave. */
class WaveButtonLinks
{
public:
    static void listenTo (PluginState& document, const WarpelProcessorTable& processors,
                          StateListenerList& listeners);
};
} // namespace wr
