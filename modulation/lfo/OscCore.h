#pragma once

namespace wr
{
/** What a rate controller drives: an oscillator with a frequency, a phase and block rendering. */
class OscCore
{
public:
    virtual ~OscCore() = default;

    virtual void setFrequency (double hertz) = 0;
    virtual double getFrequency() const = 0;
    /** Sets the phase (cycles) and restarts the progress of a one-shot from it. */
    virtual void setPhase (double cycles) = 0;
    virtual double getPhase() const = 0;
    /** The phase wrapped into [0, 1) at the start of the last block. */
    virtual double getBlockStartPhase() const = 0;
    /** Removes the whole cycles from the phase; returns them. */
    virtual double wrapPhase() = 0;
    /** The phase the editor shows. */
    virtual float getDisplayPhase() const = 0;
    /** The progress of a one-shot, 0 ... 1. */
    virtual float getProgress() const = 0;
    /** Whether modulation inputs drive the oscillator; kept for the controllers, no rendering reads it. */
    virtual void setModulated (bool modulated) = 0;
    virtual void setOneShot (bool oneShot) = 0;
    virtual bool isOneShot() const = 0;
    virtual void resume() = 0;
    virtual bool isStopped() const = 0;
    virtual float getLastValue() const = 0;
    /** Renders numSamples into the output port: renderMode 0 every sample, 2 one value per 32 samples. */
    virtual void render (int numSamples, int renderMode) = 0;
    /** Phase and progress 0, stopped. */
    virtual void stop() = 0;
};
} // namespace wr
