#pragma once

#include "ui/panels/WarpelUi.h"
#include "ui/wave/display/WaveAxisLabels.h"

namespace wr
{
/** The Delay module's panel: the "Time Center" note menu over the feedback filter range, "Stereo Offset" over
    "Ping-Pong", the Time, Send and Volume section sliders, and "Mod. Depth" over "Feedback". The wave's value
    axis names the centre delay time in its middle. The module is switched off in this build, so no editor
    shows this panel. */
class DelayWarpelUi : public WarpelUiBandSplitted
{
public:
    explicit DelayWarpelUi (const WarpelUiContext& context);
    ~DelayWarpelUi() override;

    /** The value-axis labels of the wave panel now shown; none before it is placed. */
    WaveYLabels* getYLabels() const noexcept { return m_yLabels.getComponent(); }

protected:
    void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                         ListenerArray& listeners) override;
    void placeWaveUi (std::unique_ptr<juce::Component> waveUi, ListenerArray& listeners) override;
    void waveUiShownAgain() override;

private:
    /** Goes with the wave panel that holds it. */
    juce::Component::SafePointer<WaveYLabels> m_yLabels;
};
} // namespace wr
