#pragma once

#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ConfigurableElement.h"
#include "ui/toolkit/elements/WaveGridPainters.h"

#include <functional>

namespace wr
{
class WaveGridUtil;

/** The grid behind a wave: vertical lines at the divisions of the wave's `WaveGridUtil`, horizontal lines
    across the value range (or note lines), drawn by one replaceable painter (the time grid unless a panel
    installs its own). The wave control keeps its insets: top and bottom 0, left and right its own margins.

    Takes no mouse clicks, is buffered to an image and repaints when its divisions, painter, insets or style
    change. The util outlives the grid; the grid unregisters from it when it goes. Message thread only. */
class WaveGrid : public ConfigurableElement
{
public:
    WaveGrid (const UicCarrier* carrier, WaveGridUtil& util);
    ~WaveGrid() override;

    /** Replaces the painter; an empty one paints nothing. */
    void setLayer (WaveGridPainter painter);

    /** The insets the lines are laid between; repaints only on a change. */
    void setInsets (juce::BorderSize<int> insets);
    const juce::BorderSize<int>& getInsets() const noexcept { return m_insets; }

    /** What the painter is given: size, insets, divisions, note mode and the colours of the current style
        (the grid's own faint whites where the style has none). */
    WaveGridDescription describe() const;

    /** `count` horizontal lines at `position (i)` (0 .. 1, top to bottom) of the inset height, in the current
        colour of `g`; for painters of other panels. */
    static void drawHorizontalLines (const WaveGridDescription& grid, juce::Graphics& g, int count,
                                     const std::function<float (int)>& position);

    void paint (juce::Graphics& g) override;
    const StyleClass& getStyleClass() const override;
    void styleChanged() override { repaint(); }

private:
    WaveGridUtil& m_util;
    WaveGridPainter m_layer;
    juce::BorderSize<int> m_insets;
};
} // namespace wr
