#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class WaveStateModel;

/** One oscilloscope trace: per horizontal slot the minimum and maximum of the samples it covers, written by
    one audio-side layer writer and read by the oscilloscope display while it is written (a column read
    mid-write is tolerated by the display). */
struct OscilloscopeLayerData
{
    static constexpr int capacity = 1019;

    /** One slot: the minimum and the maximum. */
    struct Entry
    {
        float m_low = 0.0f;
        float m_high = 0.0f;
    };

    std::array<Entry, capacity> m_first{};
    /** Used only when `m_hasSecond` is set. */
    std::array<Entry, capacity> m_second{};
    bool m_hasSecond = true;
    /** The number of slots. */
    std::int32_t m_capacity = capacity;
    /** Set by any thread; the writer clears the trace to the fill value before its next write. */
    std::atomic<std::uint8_t> m_resetPending{0};
    /** The index of the last written slot plus 1 (0 before the first write). */
    std::atomic<std::int32_t> m_writePosition{0};
    float m_fillValue = 0.0f;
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
    juce::File m_clipboardFile;
    std::unique_ptr<WaveStateModel> m_clipboardWave;
    std::array<std::unique_ptr<OscilloscopeTrace>, numTraces> m_traces;
    std::array<DisplayLevelPair, numLevelPairs> m_levels;
    /** Zero-filled working data of the displays. */
    std::vector<std::uint8_t> m_workingData;
};
