#pragma once

#include "ui/modules/ModuleFileMenu.h"

#include <memory>

namespace wr
{
class MoveControl;
class ZeroBreakpointMarkerLine;

/** The Reverb module's panel: the "In" and "Out" sections, the shown band's impulse response (a menu of the
    files, kept in step with the disk, over a picture of the response), decay (in seconds while gated), size,
    width, pre-delay and the switch that clears the tails where the wave reaches the bottom. While that switch
    is on, the wave area marks the wave's zero breakpoints. */
class ReverbWarpelUi : public FileMenuWarpelUi
{
public:
    explicit ReverbWarpelUi (const WarpelUiContext& context);

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    /** The wave area's zero-breakpoint marks, while the wave panel exists. */
    ZeroBreakpointMarkerLine* getZeroBreakpointMarker() const;

    /** The decay's text: percent, or the gated decay time while gated. */
    static juce::String formatDecay (bool gated, float x);

protected:
    void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                         ListenerArray& listeners) override;
    void placeWaveUi (std::unique_ptr<juce::Component> waveUi, ListenerArray& listeners) override;
    void waveUiShownAgain() override;
    bool keepsControlsPerBand() const override { return true; }

private:
    juce::Component::SafePointer<juce::Component> m_zeroBreakpointMarker;
};
} // namespace wr
