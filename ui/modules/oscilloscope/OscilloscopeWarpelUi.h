#pragma once

#include "ui/panels/WarpelUi.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/WaveGridPainters.h"

#include <memory>
#include <vector>

namespace wr
{
class FlipControl;
class OscilloscopeWarpelState;
class SetControl;
class WaveYLabels;

/** The Oscilloscope module's panel: a large two-channel scope that fills the whole panel (opening it closes
    the audio-trigger panel; while that panel is shown the scope starts below it), with a decibel scale, the
    gain (zoom), the view modes, the sidechain trace and freeze. */
class OscilloscopeWarpelUi : public WarpelUiBandSplitted
{
public:
    explicit OscilloscopeWarpelUi (const WarpelUiContext& context);
    ~OscilloscopeWarpelUi() override;

    /** The scope keeps the whole panel when the audio-trigger panel opens; it only makes room for it. */
    void exitEnlargedWave() override;

protected:
    int waveUiBand() const override;
    std::unique_ptr<juce::Component> createWaveUi (ListenerArray& listeners,
                                                   std::function<void()> toggle) override;
};

/** The decibel scale of the scope's lanes. */
struct OscilloscopeScale
{
    /** Top to bottom: the first lane's labels, then in "Split" the second lane's. */
    juce::StringArray labels;
    /** Where each level line lies in its lane, -1 (top) ... 1 (bottom). */
    std::vector<float> positions;
    /** Where each label lies: the line's place, but for the two labels where the lanes of "Split" meet,
        which move apart so as not to overlap. */
    std::vector<float> labelPositions;
    /** How many of them belong to the first lane. */
    int firstLaneCount = 0;

    /** The marks for a display gain of `gainDb` decibels: the levels 0, -6, -12, -18 dB, "-∞" and back,
        moved by the whole steps of 6 dB in the gain and stretched by the rest; marks outside a lane, or
       closer than `minDistance` to its centre or to the next mark toward the lane's edge, are dropped (both
       halves alike). The first label carries the unit. */
    static OscilloscopeScale create (float gainDb, bool split, float minDistance);
};

/** The scope's wave panel: the section's LFO and trigger panel with the scope's controls in one row at the
    bottom, and over the rest the scope (the trace, the sidechain trace) with its grid and scale. Nothing to
    edit, no wave buttons, no zoom. A newly built panel is never frozen, and changing how the scope is
    triggered or which band it shows unfreezes it. Message thread only. */
class OscilloscopeWarpelWaveUi : public WarpelWaveUi
{
public:
    /** `scopeTop`: the room the audio-trigger panel takes above the scope (0 while it is hidden). */
    OscilloscopeWarpelWaveUi (const WarpelUiContext& context, int band, const WarpelSectionConfig* section,
                              int scopeTop);
    ~OscilloscopeWarpelWaveUi() override;

    /** The state's gain as the display uses it: 0 ... 1 (0.25, 0 dB, for a value that is not a number). */
    static float displayGain (float gain) noexcept;

    int getScopeTop() const noexcept { return m_scopeTop; }
    float getGainDb() const noexcept { return m_gainDb; }
    const OscilloscopeScale& getScale() const noexcept { return m_geometry->scale; }
    WaveYLabels* getYLabels() const noexcept { return m_yLabels; }
    MoveControl* getGainSlider() const noexcept { return m_gain; }
    SetControl* getViewModeButton (int mode) const noexcept
    {
        return m_viewModes.at (static_cast<size_t> (mode));
    }
    FlipControl* getSidechainOption() const noexcept { return m_sidechain; }
    FlipControl* getFreezeOption() const noexcept { return m_freeze; }

    /** Where label `index` lies, 0 (top) ... 1 (bottom) of the scope's height. */
    float labelPosition (int index) const;
    /** How far apart (in lane half-heights) the scale's labels keep: a line's height, and never less than the
        panel's least distance. */
    float labelDistance() const;

protected:
    void createOneShotSlider() override {}
    void createZoomButton() override {}
    /** The scope's grid follows the view's lanes from top to bottom and is inset only at the sides. */
    juce::BorderSize<int> oscilloscopeMargins() const override
    {
        using namespace WavePanel::Geometry;
        return {0, innerLeft, 0, innerRight};
    }
    void registerWaveSettingsListeners() override {}
    void createLfoUi() override;
    void createUi() override;
    void registerStateListeners() override;

private:
    /** What the grid and the labels draw, shared with the grid's painter. */
    struct Geometry
    {
        bool split = false;
        /** Per lane (one, or two in "Split"): centre and half height, as parts of the scope's height. */
        std::vector<std::pair<float, float>> lanes;
        OscilloscopeScale scale;
        /** The lane of each position. */
        int laneOf (size_t index) const;
    };

    OscilloscopeWarpelState& getState() const;
    /** Lays the lanes out for the view's height (nothing below 4 pixels) and redraws the scale. */
    void updateLanes();
    void updateScale();
    static void paintGrid (const Geometry& geometry, const WaveGridDescription& grid, juce::Graphics& g);

    int m_scopeTop;
    float m_minLabelDistance;
    float m_gainDb = 0.0f;
    std::shared_ptr<Geometry> m_geometry = std::make_shared<Geometry>();
    Observed<WaveYLabels> m_yLabels = nullptr;
    Observed<MoveControl> m_gain = nullptr;
    std::vector<Observed<SetControl>> m_viewModes;
    Observed<FlipControl> m_sidechain = nullptr;
    Observed<FlipControl> m_freeze = nullptr;
    std::unique_ptr<juce::ComponentListener> m_resizeListener;
};
} // namespace wr
