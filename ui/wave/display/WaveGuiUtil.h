#pragma once

#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace wr
{
class WaveStateModel;

/** A position on a wave: x in 0 .. 8192 (one period), y in -1 (bottom) .. 1 (top). */
struct WavePosition
{
    int x = 0;
    float y = 0.0f;

    bool operator== (const WavePosition& o) const noexcept { return x == o.x && y == o.y; }
};

/** The geometry of a wave control, shared with every object that draws on it or reads the mouse over it:
    the wave drawn inside `waveInsets` of the control, the mouse read inside `mouseInsets`, and the mapping
    between wave positions and the control's pixels. It reads the control's size at every call, so it needs
    no update when the control is resized; after a change of the insets the owner re-lays its children.

    The control binds `refreshHover`, which re-reads the hover at the current mouse position (for objects
    that change the wave under a still mouse). Message thread only. */
class WaveGuiUtil : public UicCarrier
{
public:
    using Insets = juce::BorderSize<int>;

    static constexpr int periodLength = 8192;

    /** For the wave `wave` drawn on `control` (neither owned; both outlive this). */
    WaveGuiUtil (const UicCarrier& carrier, WaveStateModel& wave, juce::Component& control);
    ~WaveGuiUtil() override;

    WaveStateModel& getWave() const noexcept { return m_wave; }
    juce::Component& getComponent() const noexcept { return m_component; }

    /** The margins of the drawing area (top 11, left 0, bottom 11, right 0 until set). */
    const Insets& getWaveInsets() const noexcept { return m_waveInsets; }
    void setWaveInsets (Insets insets) noexcept { m_waveInsets = insets; }
    /** The margins of the area that takes the mouse (none until set). */
    const Insets& getMouseInsets() const noexcept { return m_mouseInsets; }
    void setMouseInsets (Insets insets) noexcept { m_mouseInsets = insets; }

    /** What `refreshHover` does; nothing until bound. */
    void setRefreshHover (std::function<void()> refresh) { m_refreshHover = std::move (refresh); }
    void refreshHover() const
    {
        if (m_refreshHover)
            m_refreshHover();
    }

    /** The drawing area in the control's coordinates (its size may be negative in a control smaller than
        its insets: then nothing maps back). */
    int getInnerWidth() const noexcept;
    int getInnerHeight() const noexcept;

    /** The unrounded pixel of a wave position (markers are drawn there). */
    float toPixelX (float waveX) const noexcept;
    float toPixelY (float waveY) const noexcept;
    juce::Point<float> toPixel (WavePosition position) const noexcept;
    /** The pixel a wave position is drawn at, rounded to the nearest (halves away from zero). */
    juce::Point<int> toRoundedPixel (WavePosition position) const noexcept;

    /** The wave position under a pixel, clamped to the period and the value range; none while the drawing
        area is less than one pixel wide or high (a collapsed control has no positions to offer). */
    std::optional<WavePosition> toWavePosition (juce::Point<int> pixel) const noexcept;

    /** Whether a pixel lies inside the area that takes the mouse. */
    bool isInMouseArea (juce::Point<int> pixel) const noexcept;

private:
    WaveStateModel& m_wave;
    juce::Component& m_component;
    Insets m_waveInsets{11, 0, 11, 0};
    Insets m_mouseInsets{0, 0, 0, 0};
    std::function<void()> m_refreshHover;
};
} // namespace wr
