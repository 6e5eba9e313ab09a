#pragma once

namespace wr
{
/** What the band taps of the modules write to: the plug-in's oscilloscope on the audio side, implemented by
    the oscilloscope's own processor. Audio thread only. */
class AbstractOscilloscopeProcessor
{
public:
    virtual ~AbstractOscilloscopeProcessor() = default;

    /** Follows the editor being open. */
    virtual bool isEnabled() const = 0;
    /** While set, no layer is written. */
    virtual bool isFrozen() const = 0;
    virtual int getNumLayers() const = 0;
    /** Whether the layer's shared trace keeps both channels. */
    virtual bool isLayerStereo (int layer) const = 0;

    /** The two trace-timing arguments every writer passes on unchanged. */
    virtual unsigned char getTimingFlag() const = 0;
    virtual bool getTimingQuery() const = 0;

    /** Append n samples to the layer's trace at its running position. */
    virtual void writeStereo (int layer, const float* left, const float* right, int n,
                              unsigned char timingFlag, bool timingQuery) = 0;
    virtual void writeMono (int layer, const float* left, int n, unsigned char timingFlag,
                            bool timingQuery) = 0;

    // What the module of the selected section tells the traces (nothing where no trace follows an LFO).

    /** Every layer's trace is cleared before its next write. */
    virtual void requestReset() {}
    /** Every layer takes its position from the phase at its next write. */
    virtual void requestResync() {}
    /** The cycles per second and the block-start phase (0 ... 1) every layer follows. */
    virtual void setRateAndPhase (float rate, float phase)
    {
        (void)rate;
        (void)phase;
    }
    /** Whether the writers may draw a one-shot pass of the selected section's LFO. */
    virtual bool isOneShotAllowed() const { return false; }
    /** Whether a trigger that restarts the selected section's LFO begins a new pass over the traces. */
    virtual bool acceptsTriggerRestart() const { return false; }

    // What the Oscilloscope module tells the traces each block.

    /** Whether the editor's selected section is the Oscilloscope module's, and whether its traces stand
        still (no layer is written while they do). */
    virtual void setModuleFlags (bool moduleSelected, bool frozen)
    {
        (void)moduleSelected;
        (void)frozen;
    }
};
} // namespace wr
