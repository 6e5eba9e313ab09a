#pragma once

#include "plugin/framework/VectorScope.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/ConfigurableElement.h"

#include <array>

namespace wr
{
/** Shows the vector scope's grid in the Pan and Width panels: a half disc in three sectors over a background,
    with every cell the audio thread marked drawn bright ("TRACE_INITIAL") and fading by 0.8 per frame, in
    alpha and towards "TRACE_FADED" in colour. A frame is one tick of the editor's timer: the tick takes the
   new marks (reading and clearing each cell at once, so the audio side never waits), fades the picture and
    repaints the view when that changed it. A paint only draws the picture, so a repaint asked for by anything
    else neither fades the trace nor makes a steady one flicker (a silent input keeps its one dot still).
   The grid counts its rows from the bottom; the picture has its top row first, so the level grows upwards. */
class VectorScopeView : public ConfigurableElement, public TimerSlave
{
public:
    static constexpr int innerMargin = 12;
    static constexpr float fadePerFrame = 0.8f;

    VectorScopeView (const UicCarrier* carrier, VectorScopeGrid& grid, const StyleWrapper& style);

    /** One frame: takes the marks into the picture and repaints when the picture, the colours or the size
        changed. */
    void timerCallback() override;

    const StyleClass& getStyleClass() const override;
    void paint (juce::Graphics& g) override;

    /** Takes the new marks into the picture and fades every cell by one frame; true when a cell is drawn
        otherwise than before. */
    bool updatePicture();
    const juce::Image& getPicture() const noexcept { return m_picture; }

    /** Where the picture is drawn in a view of `width` x `height`: a 2:1 area as large as fits inside the
        margin, centred (empty when nothing fits). */
    static juce::Rectangle<float> drawingArea (int width, int height) noexcept;

private:
    VectorScopeGrid& m_grid;
    juce::Image m_picture;
    std::array<float, VectorScopeGrid::width * VectorScopeGrid::height> m_brightness{};
    /** Each cell's brightness as the picture holds it (0 for a cell drawn clear). */
    std::array<float, VectorScopeGrid::width * VectorScopeGrid::height> m_shown{};
    std::uint64_t m_shownLook = 0;
};
} // namespace wr
