#pragma once

#include "plugin/framework/VectorScope.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/ConfigurableElement.h"

#include <array>

namespace wr
{
/** Shows the vector scope's grid in the Pan and Width panels: a half disc in three sectors over a background,
    with every cell the audio thread marked drawn bright ("TRACE_INITIAL") and fading by 0.8 per frame, in
    alpha and towards "TRACE_FADED" in colour. Every paint takes the new marks (reading and clearing each cell
    at once, so the audio side never waits); the editor's tick repaints it when that would change the picture.
   The grid counts its rows from the bottom; the picture has its top row first, so the level grows upwards. */
class VectorScopeView : public ConfigurableElement, public TimerSlave
{
public:
    static constexpr int innerMargin = 12;
    static constexpr float fadePerFrame = 0.8f;

    VectorScopeView (const UicCarrier* carrier, VectorScopeGrid& grid, const StyleWrapper& style);

    /** Repaints when the next paint would draw another picture: a mark came, a cell is still fading, the
        colours or the size changed. */
    void timerCallback() override;

    const StyleClass& getStyleClass() const override;
    void paint (juce::Graphics& g) override;

    /** Takes the new marks into the picture and fades every cell by one frame; what each paint does first. */
    void updatePicture();
    const juce::Image& getPicture() const noexcept { return m_picture; }

    /** Where the picture is drawn in a view of `width` x `height`: a 2:1 area as large as fits inside the
        margin, centred (empty when nothing fits). */
    static juce::Rectangle<float> drawingArea (int width, int height) noexcept;

private:
    VectorScopeGrid& m_grid;
    juce::Image m_picture;
    std::array<float, VectorScopeGrid::width * VectorScopeGrid::height> m_brightness{};
    /** Each cell's brightness as the last paint drew it (0 for a cell drawn clear). */
    std::array<float, VectorScopeGrid::width * VectorScopeGrid::height> m_shown{};
    std::uint64_t m_shownLook = 0;
};
} // namespace wr
