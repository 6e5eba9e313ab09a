#pragma once

#include "ui/panels/WarpelUi.h"
#include "ui/panels/wave/EnvelopeFollowerWarpelWaveUi.h"

namespace wr
{
class WaveYLabels;

/** The Dynamics (compressor) module's panel: no controls of its own; its wave panel is a level display. */
class DynamicsWarpelUi : public WarpelUiBandSplitted
{
public:
    explicit DynamicsWarpelUi (const WarpelUiContext& context);
    ~DynamicsWarpelUi() override;

protected:
    std::unique_ptr<juce::Component> createWaveUi (ListenerArray& listeners,
                                                   std::function<void()> toggle) override;
};

/** The Dynamics wave panel: the band's volume wave is set by the compressor, not drawn, so the wave area
   shows the follower's levels over a decibel scale (0 dB at the top to -60 dB at the bottom, a line every 6
   dB) instead of a curve to edit: no curve, no clicks in the wave area, no LFO panel and no zoom button. The
    wave area takes the room the LFO panel leaves. Message thread only. */
class DynamicsWarpelWaveUi : public EnvelopeFollowerWarpelWaveUi
{
public:
    using EnvelopeFollowerWarpelWaveUi::EnvelopeFollowerWarpelWaveUi;
    ~DynamicsWarpelWaveUi() override;

    /** The extra height the wave area gets below the base layout. */
    static constexpr int extraHeight = 52;

protected:
    void createUi() override;
    void createLfoUi() override {}
    void createZoomButton() override {}
    /** The decibel scale spans the taller level display. */
    int yLabelsBottomMargin() const override
    {
        return WarpelWaveUi::yLabelsBottomMargin() - extraHeight - 32;
    }
};
} // namespace wr
