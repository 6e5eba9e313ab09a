#pragma once

#include "plugin/framework/VectorScope.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/ConfigurableElement.h"

#include <array>

namespace wr
{
/** Shows the vector scope's grid in the Pan and Width panels: every editor tick it takes the marks the audio
    thread left in the grid (reading and clearing each cell at once, so the audio side never waits), keeps
    each cell's brightness, draws it with alpha = brightness squared and fades it by 0.8 per frame. The grid
    counts its rows from the bottom; the picture has its top row first, so the level grows upwards. */
class VectorScopeView : public ConfigurableElement, public TimerSlave
{
public:
    static constexpr int innerMargin = 12;
    static constexpr float fadePerFrame = 0.8f;

    VectorScopeView (const UicCarrier* carrier, VectorScopeGrid& grid, const StyleWrapper& style);

    /** Repaints on every editor tick. */
    void timerCallback() override { repaint(); }

    void paint (juce::Graphics& g) override;

    /** Takes the new marks into the picture and fades every cell by one frame; what each paint does first. */
    void updatePicture();
    const juce::Image& getPicture() const noexcept { return m_picture; }

private:
    VectorScopeGrid& m_grid;
    juce::Image m_picture;
    std::array<float, VectorScopeGrid::width * VectorScopeGrid::height> m_brightness{};
};
} // namespace wr
