#pragma once

#include "modulation/wave/WaveBreakpointTable.h"
#include "state/model/StateModel.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/ConfigurableElement.h"

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace wr
{
class NextWaveYProvider;
class WaveStateModel;

/** The line of one wave: sampled once per pixel column of the inner area (the component less its margins),
    stroked 2.5 pixels wide into an outline that painting only fills. A wave change marks the outline stale;
    the next tick of the editor's timer rebuilds it (a resize or `updatePath` at once).

    With a play source the line carries a running light: a gradient whose head follows the LFO's play
    position and whose tail covers the last 1/2.9 s of play (a fixed band at high rates). The position and
    rate are published by the audio side as atomics; a value that is not finite shows no light.

    `periodWidth` below 1 repeats the period across the width (background waves of faster LFOs); at exactly 1
    with margins the line continues into them. Takes no mouse clicks. Message thread only; the wave outlives
    the curve. */
class WaveCurve : public ConfigurableElement,
                  public TimerSlave,
                  public AbstractBroadcaster<StateModelListener>::Listener
{
public:
    WaveCurve (const UicCarrier* carrier, int waveId, WaveStateModel& wave,
               NextWaveYProvider* nextWaveYProvider = nullptr);
    ~WaveCurve() override;

    int getWaveId() const noexcept { return m_waveId; }

    /** Rebuilds the outline from the wave, repaints and reports the change. */
    void updatePath();
    /** Called after every rebuild of the outline, also an empty one. */
    void setOnPathChanged (std::function<void()> callback) { m_onPathChanged = std::move (callback); }

    /** The insets of the inner area; rebuilds the outline. */
    void setMargins (juce::BorderSize<int> margins);
    const juce::BorderSize<int>& getMargins() const noexcept { return m_margins; }
    /** Whether the line continues into the left and right margins (on by default). */
    void setDrawMarginParts (bool draw);
    /** The dimmed colours while the host has released the audio processing. */
    void setBypassed (bool bypassed);
    bool isBypassed() const noexcept { return m_bypassed; }
    /** One period's width as a fraction of the inner width; rebuilds the outline. */
    void setPeriodWidth (float periodWidth);
    float getPeriodWidth() const noexcept { return m_periodWidth; }

    /** The play position (0 .. 1 of a period) and rate (periods per second) of the wave's LFO, as the audio
        side publishes them; null for no running light. Both outlive the curve. */
    void setPlaySource (const std::atomic<float>* position, const std::atomic<float>* rate);

    /** The light's tail start and head as fractions of the inner width, as the last tick placed them. */
    bool isLightShown() const noexcept { return m_lightShown; }
    float getLightStart() const noexcept { return m_lightStart; }
    float getLightEnd() const noexcept { return m_lightEnd; }

    /** Where a tick puts the light for a play position and rate: {tail start, head}; none when either is not
        finite. */
    static std::optional<std::pair<float, float>> placeLight (float position, float rate) noexcept;
    /** The offsets of the copies of one period after the first (`periodWidth` below 1): every multiple of
        the period's pixel width up to left + inner width. None for a period of no width. */
    static std::vector<float> periodCopyOffsets (float periodWidth, int left, int innerWidth);

    /** The wave's value per pixel column of an inner width: column i at position trunc(i × 8192 / width), as
        the table's `valueAt` gives it, found in one walk over the table. */
    static void sampleColumns (const WaveBreakpointTable& table, int width, std::vector<float>& values);

    const juce::Path& getCurvePath() const noexcept { return m_curvePath; }

    void paint (juce::Graphics& g) override;
    void resized() override { updatePath(); }
    const StyleClass& getStyleClass() const override;
    void timerCallback() override;
    /** Follows the wave as it is now. */
    void catchUp() override { timerCallback(); }
    void stateChanged (const StateUpdateContext& context, StateModel& node) override;

private:
    /** The wave's value at position x of the period, as the LFO renders it. */
    float sample (int x) const { return m_breakpoints.valueAt (x); }
    void fillLine (juce::Graphics& g);
    /** Fills the line where it crosses a narrow clip from a stroke of only the columns around it; false (and
        nothing drawn) where the whole line must be filled. */
    bool fillLineAround (juce::Graphics& g, juce::Rectangle<int> clip);

    /** What the line was sampled for: a change of any of it redraws the whole curve. */
    struct Layout
    {
        int left, right, top, bottom, width, height;
        float periodWidth;
        bool operator== (const Layout& other) const noexcept
        {
            return left == other.left && right == other.right && top == other.top && bottom == other.bottom &&
                   width == other.width && height == other.height && periodWidth == other.periodWidth;
        }
    };
    /** The area the newly sampled line (the next columns and margin values) differs from the drawn one in:
        empty when nothing changed, so that a point drag repaints a strip around the point rather than the
        whole wave. */
    template <typename ToY> juce::Rectangle<int> changedArea (const Layout& layout, ToY y) const;

    std::function<void()> m_onPathChanged;
    juce::BorderSize<int> m_margins;
    bool m_drawMarginParts = true;
    int m_waveId;
    bool m_pathDirty = false;
    WaveStateModel& m_wave;
    Observed<NextWaveYProvider> m_nextWaveYProvider;
    WaveBreakpointTable m_breakpoints;
    std::vector<float> m_columns; // the line's values, kept between rebuilds
    std::vector<float> m_marginValues;
    std::vector<float> m_nextColumns, m_nextMarginValues; // the rebuild's, compared with the drawn ones
    std::optional<Layout> m_sampledLayout;
    bool m_bypassed = false;
    float m_periodWidth = 1.0f;
    Observed<const std::atomic<float>> m_playPosition = nullptr;
    Observed<const std::atomic<float>> m_playRate = nullptr;
    bool m_lightShown = false;
    float m_lightStart = 0.0f, m_lightEnd = 0.0f;
    juce::Path m_curvePath, m_rightMarginPath, m_leftMarginPath;
    juce::Path m_stripLine, m_stripPath; // reused by every narrow repaint
};
} // namespace wr
