#pragma once

namespace wr
{
/** What detectors and module processors reach of input monitoring (through the plug-in context): the signal
    a monitored detector works on, and the latencies it must be aligned with. Audio thread only. Not deleted
    through this interface. */
class AbstractInputMonitoringProcessor
{
public:
    /** Appends `count` samples of the monitored signal; a null `right` repeats `left`. */
    virtual void pushMonitorSignal (const float* left, const float* right, int count) = 0;
    /** The latency the plug-in reports, in samples. */
    virtual void setLatency (int samples) = 0;
    /** The latency already present where the next pushed signal is taken, in samples. */
    virtual void setTapLatency (int samples) = 0;

protected:
    ~AbstractInputMonitoringProcessor() = default;
};
} // namespace wr
