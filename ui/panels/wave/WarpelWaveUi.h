#pragma once

#include "state/model/StateModel.h"
#include "ui/panels/WarpelUiContext.h"
#include "ui/panels/wave/WavePanelModel.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/QvComponent.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace wr
{
class Box;
class EnvelopeFollowerTraceView;
class FlipControl;
class MoveControl;
class OscilloscopeView;
class PluginState;
class StateModelListener;
class TimerSlave;
class WarpelLfoState;
class WarpelTriggerLfoUi;
class WaveButtons;
class WaveToolButtons;
class WaveControl;
class WavePhaseSlider;
class WaveStack;
class WaveXLabels;
class WaveYLabels;
class ZeroBreakpointMarkerLine;
struct WarpelSectionConfig;

/** The lower area of every module panel, for the wave of one section in one band: the wave area box (where
    the wave editor goes), the section's LFO and trigger panel, the zoom button and, for sections with one,
    the LFO smoothing control. It follows every module of the rack (in the rack, on, crossovers, LFO rates) to
    know which of their waves lie behind the edited one at which time scale, the one-shot settings for the
    one-shot end slider, and the wave settings for the oscilloscope behind the wave.

    Built when it is added to its parent (`addTo`), never rebuilt: the module panel replaces it. Takes no
    clicks itself; its children do. Message thread only. */
class WarpelWaveUi : public QvComponent
{
public:
    using Formatter = std::function<juce::String (float)>;

    /** `zoom` enlarges or shrinks the wave (the module panel's toggle); the module is the section's. */
    WarpelWaveUi (const WarpelUiContext& context, int band, const WarpelSectionConfig* section, bool enlarged,
                  std::function<void()> zoom);
    ~WarpelWaveUi() override;

    /** The x-axis labels for `count` grid divisions by the section's timing (see
     * `WavePanel::createTimeLabels`). */
    juce::StringArray createTimeLabels (int count) const;
    /** The text of a position 0 .. 1 across the wave: for a tempo-synced LFO the note position (in quarters
        with `quarterDivisions`, else in the grid's divisions) followed by its time at the host's tempo, set
        apart as " ^[...^]" (no time while the tempo is unknown); the time within the period at a free rate;
        none for the note pitch. */
    Formatter getGridStringConverter (bool quarterDivisions) const;

    WarpelId getWarpelId() const noexcept { return m_warpelId; }
    int getBand() const noexcept { return m_band; }
    bool isEnlarged() const noexcept { return m_enlarged; }
    const WarpelSectionConfig& getSection() const noexcept { return *m_section; }

    Box* getWaveAreaBox() const noexcept { return m_waveAreaBox; }
    /** The editor of the section's wave, filling the wave area box. */
    WaveControl* getWaveControl() const noexcept { return m_waveControl; }
    WarpelTriggerLfoUi* getLfoUi() const noexcept { return m_lfoUi; }
    FlipControl* getZoomButton() const noexcept { return m_zoomButton; }
    MoveControl* getSmoothingControl() const noexcept { return m_smoothing; }
    /** The oscilloscope behind the wave, filling the wave area box. */
    OscilloscopeView* getOscilloscope() const noexcept { return m_oscilloscope; }
    /** The follower's or the smoothed LFO's trace over the wave; none for sections without either, or
        without the audio side's trace. */
    EnvelopeFollowerTraceView* getTraceView() const noexcept { return m_traceView; }
    /** The row of wave buttons; none for modules without factory waves. */
    WaveButtons* getWaveButtons() const noexcept { return m_waveButtons; }
    /** The wave editor's tool column (0) and command row (1); null on panels without wave buttons. */
    WaveToolButtons* getToolButtons (int group) const noexcept { return m_toolButtons[group == 0 ? 0 : 1]; }

    /** The waves of the rack behind the edited one, for the wave editor's stack. */
    const WavePanel::BackgroundWaves& getBackgroundWaves() const noexcept { return *m_backgroundWaves; }
    /** The rack's other waves behind the edited one. */
    WaveStack* getWaveStack() const noexcept { return m_waveStack; }
    WaveXLabels* getXLabels() const noexcept { return m_xLabels; }
    WaveYLabels* getYLabels() const noexcept { return m_yLabels; }
    /** The strip of dots under the wave's zero breakpoints; none for sections without marks. */
    ZeroBreakpointMarkerLine* getZeroBreakpointMarker() const noexcept { return m_zeroBreakpointMarker; }
    WavePhaseSlider* getOneShotSlider() const noexcept { return m_oneShotSlider; }
    /** Whether the one-shot end slider is to be shown. */
    bool isOneShotSliderShown() const noexcept { return m_oneShotShown; }
    /** The oscilloscope's "VIEW_MODE" and which of its four layers show. */
    int getOscilloscopeViewMode() const noexcept { return m_viewMode; }
    bool isOscilloscopeLayerShown (int layer) const noexcept;

    /** Hides the panel while the module panel keeps it for a return to its band, or shows it again. While it
        is kept, the editor's timer calls none of its parts; its state listeners stay, so that it shows the
        document as it is when it comes back. */
    void setKept (bool kept);
    bool isKept() const noexcept { return m_kept; }

protected:
    /** Places the panel, adds it to `parent` and builds it. */
    void addTo (juce::Component& parent, const Placement& placement) override;

    /** The one-shot end slider, shown while the section's trigger and timing modes call for it. */
    virtual void createOneShotSlider();
    /** The background waves' stack, first in the wave area box. */
    virtual void createWaveStack();
    /** The time labels over the wave and the value labels beside it. */
    virtual void createAxisLabels();
    /** The dots under the wave's zero breakpoints along the bottom of the wave area. */
    virtual void createZeroBreakpointMarker();
    /** How far above the panel's bottom the value labels end: where the wave area box ends. */
    virtual int yLabelsBottomMargin() const { return WavePanel::Geometry::belowBox; }
    /** The oscilloscope's margins inside the wave area: the grid's, so that its columns are the wave's times.
     */
    virtual juce::BorderSize<int> oscilloscopeMargins() const
    {
        using namespace WavePanel::Geometry;
        return {innerTop, innerLeft, innerBottom, innerRight};
    }
    /** The section's LFO and trigger panel. */
    virtual void createLfoUi();
    /** The editor of the section's wave in the wave area box. */
    virtual void createWaveControl();
    void createToolButtons();
    /** The button that enlarges or shrinks the wave. */
    virtual void createZoomButton();
    /** The trace over everything in the wave area box, for sections with a follower or a smoothed LFO. */
    void createTraceView();
    /** Builds the panel. */
    virtual void createUi();
    /** Adds every part of the panel that the editor's timer calls: the components among its children and the
        helpers they own. */
    virtual void collectTimerSlaves (std::vector<TimerSlave*>& slaves);
    /** The listeners of every module's presence, crossovers and LFO rates. */
    virtual void registerStateListeners();
    /** The listeners of the oscilloscope's view mode and layers. */
    virtual void registerWaveSettingsListeners();
    /** The wave control's grid and position texts follow the section's timing and the triplet switch. */
    virtual void registerGridListener();

    /** Shows or hides the background waves of one module. */
    void updateBackgroundWaves (WarpelId module);
    /** Gives the stack a curve, in its style and at its scale, for each background wave shown, and takes it
        from each one hidden. */
    void showBackgroundWaves();

    /** Keeps a listener that calls `function` on every change of any of `nodes`. */
    template <class F> void listen (std::initializer_list<StateModel*> nodes, F function)
    {
        auto listener = std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
        for (auto* node : nodes)
            node->addListener (listener.get());
        m_listeners.add (std::move (listener));
    }

    PluginState& getDocument() const noexcept { return *m_document; }
    /** The LFO of a section in a band. */
    WarpelLfoState& getLfo (const WarpelSectionConfig& section, int band) const;
    WarpelLfoState& getOwnLfo() const { return getLfo (*m_section, m_band); }
    const WarpelUiContext& getPanelContext() const noexcept { return m_context; }

private:
    void createSmoothingControl();

    WarpelUiContext m_context;
    Observed<PluginState> m_document;
    WarpelId m_warpelId;
    int m_band;
    Observed<const WarpelSectionConfig> m_section;
    bool m_enlarged;
    std::function<void()> m_zoom;

    Observed<Box> m_waveAreaBox = nullptr;
    Observed<WaveControl> m_waveControl = nullptr;
    Observed<WaveStack> m_waveStack = nullptr;
    Observed<WaveXLabels> m_xLabels = nullptr;
    Observed<WaveYLabels> m_yLabels = nullptr;
    Observed<ZeroBreakpointMarkerLine> m_zeroBreakpointMarker = nullptr;
    Observed<WavePhaseSlider> m_oneShotSlider = nullptr;
    Observed<WarpelTriggerLfoUi> m_lfoUi = nullptr;
    Observed<FlipControl> m_zoomButton = nullptr;
    Observed<MoveControl> m_smoothing = nullptr;
    Observed<OscilloscopeView> m_oscilloscope = nullptr;
    Observed<EnvelopeFollowerTraceView> m_traceView = nullptr;
    Observed<WaveButtons> m_waveButtons = nullptr;
    std::array<Observed<WaveToolButtons>, 2> m_toolButtons{};

    std::unique_ptr<WavePanel::BackgroundWaves> m_backgroundWaves;
    bool m_oneShotShown = false;
    bool m_kept = false;
    int m_viewMode = 0;
    std::array<bool, 4> m_layersShown{true, true, true, true};

    juce::OwnedArray<StateModelListener> m_listeners;
};
} // namespace wr
