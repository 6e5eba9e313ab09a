#pragma once

#include "state/context/FollowerMeters.h"
#include "state/context/SpectrumArray.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace wr
{
class WaveStateModel;

/** One oscilloscope trace: per horizontal slot the minimum and maximum of the samples it covers, written by
    one audio-side layer writer and read by the oscilloscope display while it is written (a column read
    mid-write is tolerated by the display). */
struct OscilloscopeLayerData
{
    static constexpr int capacity = 1019;

    /** One slot: the minimum and the maximum. The display reads slots while the audio side writes them, so
        each value is a relaxed atomic (plain moves on the platforms built for); a slot may still pair a
        minimum and a maximum of two passes, which the display tolerates. */
    struct Entry
    {
        Entry() = default;
        Entry (float low, float high) noexcept : m_low (low), m_high (high) {}
        Entry (const Entry& other) noexcept : m_low (other.low()), m_high (other.high()) {}
        Entry& operator= (const Entry& other) noexcept
        {
            m_low.store (other.low(), std::memory_order_relaxed);
            m_high.store (other.high(), std::memory_order_relaxed);
            return *this;
        }

        float low() const noexcept { return m_low.load (std::memory_order_relaxed); }
        float high() const noexcept { return m_high.load (std::memory_order_relaxed); }

        std::atomic<float> m_low{0.0f};
        std::atomic<float> m_high{0.0f};
    };

    std::array<Entry, capacity> m_first{};
    /** Used only when `m_hasSecond` is set. */
    std::array<Entry, capacity> m_second{};
    bool m_hasSecond = true;
    /** The number of slots in use: the display sets it (with a refill) when its width changes, the writer
        takes it over when it does the refill. */
    std::atomic<std::int32_t> m_capacity{capacity};
    /** Set by any thread; the writer clears the trace to the fill value before its next write. */
    std::atomic<std::uint8_t> m_resetPending{0};
    /** The index of the last written slot plus 1 (0 before the first write). */
    std::atomic<std::int32_t> m_writePosition{0};
    float m_fillValue = 0.0f;

    /** Display side: shows `slots` slots (kept within 1 ... capacity) from the writer's next refill on, which
        it asks for when the number changes. */
    void setResolution (int slots) noexcept
    {
        const auto clamped = slots < 1 ? 1 : (slots > capacity ? capacity : slots);
        if (m_capacity.exchange (clamped, std::memory_order_acq_rel) != clamped)
            m_resetPending.store (1, std::memory_order_release);
    }
    int getResolution() const noexcept { return m_capacity.load (std::memory_order_acquire); }
};

using OscilloscopeTrace = OscilloscopeLayerData;

/** Zero-fills a trace, sets its capacity and clears its flags (both channels, fill value 0). */
void initOscilloscopeTrace (OscilloscopeTrace& trace);

/** A level and a counter that an audio-side module updates and a visualiser reads. */
struct DisplayLevelPair
{
    /** Written atomically by the audio side. */
    std::atomic<std::int32_t> m_level{0};
    std::int32_t m_counter = 1;
};

/** One end of a range that an audio-side module widens block by block and a display reads and empties.
    Value and block count travel as one atomic word, so the display never pairs a value with another
    period's count. Lock-free on both sides. */
class DisplayRangeCell
{
public:
    /** Audio side: keeps `value` when the cell is empty or `value` is greater than the kept one, and counts
        the block. */
    void widen (float value) noexcept
    {
        auto word = m_word.load (std::memory_order_relaxed);
        for (;;)
        {
            const auto count = static_cast<std::uint32_t> (word >> 32);
            const float kept = toFloat (static_cast<std::uint32_t> (word));
            const float next = count == 0 || value > kept ? value : kept;
            const auto nextCount = count == 0xffffffffu ? count : count + 1;
            const auto nextWord = (static_cast<std::uint64_t> (nextCount) << 32) | toBits (next);
            if (m_word.compare_exchange_weak (word, nextWord, std::memory_order_release,
                                              std::memory_order_relaxed))
                return;
        }
    }

    /** Display side: the kept value and the number of blocks since the last call (0: nothing kept, `value`
        untouched); empties the cell. */
    std::uint32_t take (float& value) noexcept
    {
        const auto word = m_word.exchange (0, std::memory_order_acquire);
        const auto count = static_cast<std::uint32_t> (word >> 32);
        if (count != 0)
            value = toFloat (static_cast<std::uint32_t> (word));
        return count;
    }

    /** Whether a value is kept (tests and displays that only peek). */
    bool isEmpty() const noexcept { return (m_word.load (std::memory_order_acquire) >> 32) == 0; }

private:
    static std::uint32_t toBits (float f) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &f, sizeof bits);
        return bits;
    }
    static float toFloat (std::uint32_t bits) noexcept
    {
        float f;
        std::memcpy (&f, &bits, sizeof f);
        return f;
    }

    std::atomic<std::uint64_t> m_word{0};
};

/** What the processor shares with the visualisers: the wave clipboard, the oscilloscope traces, the
    level pairs and the plain working data of the displays. Built by the processor, destroyed with the
    base context's data. */
class DisplayData
{
public:
    static constexpr int numTraces = 5;
    static constexpr int numLevelPairs = 5;
    static constexpr size_t workingDataSize = 160688;

    DisplayData();
    ~DisplayData();

    DisplayData (const DisplayData&) = delete;
    DisplayData& operator= (const DisplayData&) = delete;

    /** "WaveClipboard.json" in the maker's folder of the user's application data (`getMakerDataFolder`),
        where every product of the maker finds it. */
    const juce::File& getClipboardFile() const noexcept { return m_clipboardFile; }
    WaveStateModel* getClipboardWave() const noexcept { return m_clipboardWave.get(); }

    /** The oscilloscope traces the processor's layer writers fill. */
    OscilloscopeTrace& getTrace (int index) noexcept { return *m_traces[static_cast<size_t> (index)]; }
    const OscilloscopeTrace& getTrace (int index) const noexcept
    {
        return *m_traces[static_cast<size_t> (index)];
    }

    /** The level pairs the audio-side modules update and the visualisers read. */
    DisplayLevelPair& getLevelPair (int index) noexcept { return m_levels[static_cast<size_t> (index)]; }
    const DisplayLevelPair& getLevelPair (int index) const noexcept
    {
        return m_levels[static_cast<size_t> (index)];
    }

    /** The Filter module's modulated ranges for its transfer-function display: the negated minimum and the
        maximum of the cutoff, then the same two of the resonance. */
    std::array<DisplayRangeCell, 4>& getFilterRanges() noexcept { return m_filterRanges; }

    /** The envelope followers' meters, shared by the audio-side followers and their panels. */
    EnvelopeFollowerMeterTable& getFollowerMeters() noexcept { return m_followerMeters; }

    /** The Reverb band the editor shows writes its input here, the trace spanning the response's duration,
        and publishes the peak of its Volume value beside it. */
    OscilloscopeTrace& getImpulseResponseTrace() noexcept { return m_impulseResponseTrace; }
    AtomicPeakValue& getImpulseResponsePeak() noexcept { return m_impulseResponsePeak; }

    /** The spectrum of the chain after the module the editor shows, written by the processor's analyser. */
    SpectrumArray& getSpectrum() noexcept { return m_spectrum; }

    /** Zero-filled working data of the displays. */
    const std::vector<std::uint8_t>& getWorkingData() const noexcept { return m_workingData; }

private:
    juce::File m_clipboardFile;
    std::unique_ptr<WaveStateModel> m_clipboardWave;
    std::array<std::unique_ptr<OscilloscopeTrace>, numTraces> m_traces;
    std::array<DisplayLevelPair, numLevelPairs> m_levels;
    std::array<DisplayRangeCell, 4> m_filterRanges;
    EnvelopeFollowerMeterTable m_followerMeters;
    OscilloscopeTrace m_impulseResponseTrace;
    AtomicPeakValue m_impulseResponsePeak{0.0f, 1};
    SpectrumArray m_spectrum;
    std::vector<std::uint8_t> m_workingData;
};
} // namespace wr
