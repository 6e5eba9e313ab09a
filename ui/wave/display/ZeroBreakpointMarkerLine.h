#pragma once

#include "state/model/StateModel.h"
#include "state/plugin/wave/WavePoint.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ConfigurableElement.h"

#include <functional>
#include <vector>

namespace wr
{
class WaveGuiUtil;

/** A strip along the bottom of the wave area with a dot under each zero breakpoint of the wave (where it
    leaves the bottom), the dot near the hovered point highlighted. The positions are recomputed while the
    strip is visible: when it becomes visible and on every change of the wave. Takes no mouse clicks. Message
    thread only; the wave control (its geometry and hover) outlives the strip. */
class ZeroBreakpointMarkerLine : public ConfigurableElement,
                                 public AbstractBroadcaster<StateModelListener>::Listener
{
public:
    /** The wave control's hovered point: reading it, and dropping it once it has left the wave. */
    struct Hover
    {
        std::function<WavePointRef()> get;
        std::function<void()> clear;
    };

    ZeroBreakpointMarkerLine (const UicCarrier* carrier, const WaveGuiUtil& geometry, Hover hover,
                              const StyleWrapper& style);
    ~ZeroBreakpointMarkerLine() override;

    const std::vector<int>& getZeroBreakpoints() const noexcept { return m_zeroBreakpoints; }

    /** The dot's centre x for a breakpoint at wave position `x`, in the control's pixels. */
    float dotX (int x) const noexcept;
    /** Whether the dot at wave position `x` is drawn hovered (dropping a hovered point that is gone). */
    bool isDotHovered (int x);

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    const StyleClass& getStyleClass() const override;
    void stateChanged (const StateUpdateContext& context, StateModel& node) override;

private:
    /** The hovered point's rounded pixel in the control, when there is one still in the wave. */
    std::optional<juce::Point<int>> hoveredPixel();
    void refresh();

    const WaveGuiUtil& m_geometry;
    Hover m_hover;
    std::vector<int> m_zeroBreakpoints;
};
} // namespace wr
