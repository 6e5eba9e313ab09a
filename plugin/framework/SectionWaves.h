#pragma once

#include "modulation/wave/WaveProcessor.h"

#include <memory>

namespace wr
{
class AllPorts;
class PluginState;

/** The renderable waves of every section LFO of a document: band by band, module by module in id order (all
    fourteen, enabled or not), section by section; one shared render buffer. The first Time, Volume and Shift
    sections and the last Reverb section of each band collect their jump positions, the Reverb "Out" section
    its zero breakpoints, and the first Time section's data ends its one-shot runs in ramp mode 0.

    The document must outlive the set: its waves listen to the document's wave states. */
std::unique_ptr<WaveProcessor> createSectionWaves (PluginState& document,
                                                   AudioNodeContext* context = nullptr);

/** Points every section's ports at the section's wave in the set. */
void connectSectionWaves (AllPorts& ports, PluginState& document, WaveProcessor& waves);
} // namespace wr
