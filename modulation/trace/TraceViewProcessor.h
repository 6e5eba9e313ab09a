#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/core/AudioNode.h"
#include "runtime/fifo/CircularFifoStream.h"

#include <cstdint>
#include <limits>

namespace wr
{
/** One record from the audio side to the trace views. Every record carries the oscillator's phase advance
    per sample at the time it was sent. */
struct TraceViewCommand
{
    enum Type : std::int32_t
    {
        segment = 0,  ///< the signal's range between two phases
        clear = 1,    ///< forget everything drawn
        nextCycle = 2 ///< the trace goes on at `start` in a new cycle
    };

    std::int32_t type = segment;
    float start = 0.0f;
    float end = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
    float increment = 0.0f;
};

/** The audio side of the trace views: reduces the traced modulation signal of every block to one
    minimum/maximum pair per 1/1018 of the traced oscillator's cycle and sends them, with the cycle wraps and
    the jumps of the oscillator, through a lock-free ring of 4096 records to the view that draws them.

    The feeder (audio thread, or whoever drains the audio side while no block runs) writes the block-start
    phase and the frequency before each `pushBlock`; nothing here allocates or locks after construction. A
    full ring drops what does not fit. */
class TraceViewProcessor : public AudioNode
{
public:
    static constexpr int numSlots = 4096;
    static constexpr int pointsPerCycle = 1018;

    /** Shares the parent's node context (its sample rate). Allocates the ring. */
    explicit TraceViewProcessor (AudioNode* parent);
    ~TraceViewProcessor() override;

    /** The read side, for the one view that drains it (message thread). */
    DataSource<TraceViewCommand>& getInput() noexcept { return m_stream; }

    /** Clears the views: sends a clear record, forgets the running point and position, and makes the next
        block start the trace at its own phase. */
    void restart() noexcept;

    /** The next block follows the oscillator's phase where it jumped. */
    void requestResync() noexcept { m_resync = true; }
    bool isResyncRequested() const noexcept { return m_resync; }

    /** The traced oscillator's phase at the start of the coming block (0 ... 1) and its frequency in Hz. */
    void setBlockStart (double phase, double frequency) noexcept
    {
        m_blockStartPhase = phase;
        m_frequency = frequency;
    }

    /** Feeds `numSamples` samples of the traced signal (a constant port holds its first value throughout). */
    void pushBlock (const MonoPort& port, int numSamples) noexcept;

private:
    void send (std::int32_t type, double start, double end, float minimum, float maximum,
               double increment) noexcept;
    void resetRange() noexcept
    {
        m_min = std::numeric_limits<float>::max();
        m_max = -std::numeric_limits<float>::max();
    }

    CircularFifoStream<TraceViewCommand> m_stream{numSlots};
    float m_min = std::numeric_limits<float>::max();
    float m_max = -std::numeric_limits<float>::max();
    double m_frequency = 1.0;
    double m_segmentStart = 0.0;
    double m_phase = 0.0;
    double m_blockStartPhase = 0.0;
    std::int32_t m_samplesInPoint = 0;
    bool m_resync = false;
};
} // namespace wr
