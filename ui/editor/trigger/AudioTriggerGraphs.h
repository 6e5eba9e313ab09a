#pragma once

#include "modulation/trigger/AudioTriggerProcessor.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/ConfigurableElement.h"

#include <array>
#include <memory>

namespace wr
{
/** The last 1024 elements of a trigger graph's feed, with the oldest dropped when a new one arrives at a full
    ring. Position 0 is the newest (`newestFirst`) or the oldest. Its storage is made once. */
class AudioTriggerGraphRing
{
public:
    using Element = AudioTriggerGraphData::Element;
    static constexpr int capacity = 1024;

    explicit AudioTriggerGraphRing (bool newestFirst);

    void push (const Element& element) noexcept;
    void clear() noexcept;
    int size() const noexcept { return m_count; }
    /** The element at `position` (0 .. size - 1). */
    const Element& at (int position) const noexcept;

private:
    std::unique_ptr<std::array<Element, capacity>> m_slots;
    bool m_newestFirst;
    int m_count = 0;
    int m_oldest = 0;
};

/** What both trigger graphs share: the feed, the threshold line, the bars and trigger marks. A paint takes at
    most one ring's worth of the feed (a writer that keeps up is never chased); levels and detections that are
    not finite count as 0, and none is drawn beyond the graph's height. The editor's tick repaints it while it
    shows; hidden, it reads nothing. Message thread only. */
class AudioTriggerGraph : public ConfigurableElement, public TimerSlave
{
public:
    using Element = AudioTriggerGraphData::Element;

    /** `data` is the audio trigger's feed (not owned, outlives the graph). */
    AudioTriggerGraph (const UicCarrier& carrier, const AudioTriggerGraphData& data);
    ~AudioTriggerGraph() override;

    /** The trigger's threshold (0 .. 1) the line shows. */
    void setThreshold (float threshold);
    float getThreshold() const noexcept { return m_threshold; }
    /** Where the threshold line lies in a drawing `height` high (its centre, half a pixel off the rows). */
    static float thresholdLineY (float threshold, float height) noexcept;

    void timerCallback() override;
    void styleChanged() override { repaint(); }

protected:
    /** Takes what waits in the feed, at most one ring's worth, handing each element to `take`. */
    template <class F> int readFeed (F take);
    /** A 1-pixel column from `top` down to `bottom`, drawn only when it has room. */
    static void bar (juce::Graphics& g, float x, float top, float bottom, juce::Colour colour);
    /** The trigger mark: a diamond under (`cx`, `y`). */
    static void addMark (juce::Path& marks, float cx, float y);
    /** A level or detection in pixels above the bottom: its magnitude times the height, at most the height.
     */
    static float heightOf (float value, float height) noexcept;

private:
    const AudioTriggerGraphData& m_data;
    std::array<Element, 64> m_chunk{};
    float m_threshold = 1.0f;
};

/** The scrolling history of the trigger's input level and detection, one column per element, newest at the
    right. */
class AudioTriggerFloatingGraph : public AudioTriggerGraph
{
public:
    /** `sampleRate` gives the current sample rate (for the scroll between ticks). */
    AudioTriggerFloatingGraph (const UicCarrier& carrier, const AudioTriggerGraphData& data,
                               std::function<double()> sampleRate);
    ~AudioTriggerFloatingGraph() override;

    const AudioTriggerGraphRing& getHistory() const noexcept { return m_history; }
    float getScrollOffset() const noexcept { return m_offset; }

    const StyleClass& getStyleClass() const override;
    void paint (juce::Graphics& g) override;

private:
    std::function<double()> m_sampleRate;
    AudioTriggerGraphRing m_history{true};
    juce::uint32 m_lastPaint = 0;
    float m_offset = 0.0f;
};

/** A close-up that starts again at every trigger: 50 elements before it, the trigger and what follows, until
    the drawing area's width is full; each trigger flashes the frame, fading by half per paint. */
class AudioTriggerSnapshotGraph : public AudioTriggerGraph
{
public:
    static constexpr int preRoll = 50;

    AudioTriggerSnapshotGraph (const UicCarrier& carrier, const AudioTriggerGraphData& data);
    ~AudioTriggerSnapshotGraph() override;

    /** Where the bars are drawn within the graph. */
    void setArea (juce::Rectangle<float> area) { m_area = area; }
    juce::Rectangle<float> getArea() const noexcept { return m_area; }

    const AudioTriggerGraphRing& getSnapshot() const noexcept { return m_snapshot; }
    float getFlash() const noexcept { return m_flash; }

    const StyleClass& getStyleClass() const override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void take (const Element& element);

    juce::Rectangle<float> m_area{0.0f, 5.0f, 216.0f, 86.0f};
    AudioTriggerGraphRing m_history{false};
    AudioTriggerGraphRing m_snapshot{false};
    bool m_capturing = false;
    float m_flash = 0.0f;
    juce::Path m_frame;
};
} // namespace wr
