#pragma once

#include "state/model/FloatState.h"
#include "state/model/StateModel.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/editor/TimerSlave.h"

#include <memory>

namespace wr
{
class BandSplitState;
class Box;
class EnvelopeFollowerWarpelRackState;
class FlipControl;
class MoveControl;
class PluginState;
class RangeSliderControl;
class SetControl;
struct EnvelopeFollowerMeters;
struct WarpelSectionConfig;

/** The envelope follower's strip beside a section's wave: power and fold buttons, the threshold slider with
    the two input meters, the amount slider with the follower's output meter, the input box (side chain,
    listen, band or free input filter) and the dynamics box (mode, attack, hold, release, makeup, shift and
    depth pages, as far as the section has them). The follower of the Dynamics module is its compressor's
    detector: its strip reads thresholds in decibels and ratios, has a makeup page and no depth page.

    Built for one value of the follower's "active" (its styles are fixed then): the wave panel builds a new
    strip when that changes. Folded it is 54 wide and shows the buttons and the amount slider; unfolded 212.
    The listen toggle asks the input monitoring for this follower's input (mode 2, source 1, this strip's
    instance) and follows whoever holds it; a strip going gives back only its own monitoring. The meters read
    the peak values the audio side fills, one tick of the editor's timer at a time. Message thread only. */
class EnvelopeFollowerWarpelRackControls : public QvComponent, public TimerSlave
{
public:
    static constexpr int expandedWidth = 212, collapsedWidth = 54;

    /** `crossover` is the module's (its band edges show in the band-mode slider); `height` the strip's. */
    EnvelopeFollowerWarpelRackControls (const UicCarrier& carrier, PluginState& document,
                                        const WarpelSectionConfig& section, int band,
                                        BandSplitState& crossover, int height);
    ~EnvelopeFollowerWarpelRackControls() override;

    /** The instance the input monitoring names a follower by: module, band and section, a byte each. */
    static int packInstance (int module, int band, int section) noexcept
    {
        return ((module & 0xFF) << 16) | ((band & 0xFF) << 8) | (section & 0xFF);
    }

    /** Builds every control over `state` with its meters, then folds the strip. */
    void createUi (EnvelopeFollowerMeters& meters, EnvelopeFollowerWarpelRackState& state);
    /** Follows the follower's mode, depth, filter set-up and switch, and the document's input monitoring. */
    void registerStateListeners (EnvelopeFollowerWarpelRackState& state);

    /** Captions and meter ranges for a mode; restacks the dynamics box. */
    void updateMeter (int mode);

    /** Folds (54 wide) or unfolds (212); nothing once pinned. */
    void setExpanded (bool expanded);
    /** Unfolds for good: the fold button no longer shows or clicks. */
    void pinExpanded();
    bool isExpanded() const noexcept { return m_expanded; }
    bool isPinned() const noexcept { return m_pinned; }

    int getInstance() const noexcept { return m_instance; }
    bool isCompressor() const noexcept;
    FlipControl* getExpandButton() const noexcept { return m_expandButton; }
    FlipControl* getPowerButton() const noexcept { return m_powerButton; }
    MoveControl* getThresholdSlider() const noexcept { return m_thresholdSlider; }
    MoveControl* getAmountSlider() const noexcept { return m_amountSlider; }
    MoveControl* getAttackSlider() const noexcept { return m_attackSlider; }
    MoveControl* getReleaseSlider() const noexcept { return m_releaseSlider; }
    Box* getInputBox() const noexcept { return m_inputBox; }
    Box* getDynamicsBox() const noexcept { return m_dynamicsBox; }
    FlipControl* getListenToggle() const noexcept { return m_listenToggle; }
    /** The input filter's own band; null for sections without a filter set-up. */
    RangeSliderControl* getFreeBandSlider() const noexcept { return m_freeBandSlider; }
    /** The module's crossover band of this strip's band, shown while the filter follows it. */
    RangeSliderControl* getBandModeSlider() const noexcept { return m_bandModeSlider; }

    void timerCallback() override;
    void visibilityChanged() override;

private:
    using MeterGeometry = std::function<std::pair<juce::Rectangle<int>, juce::Rectangle<int>> (
        float, float, juce::Rectangle<int>)>;

    template <class F> void listen (std::initializer_list<StateModel*> nodes, F function, bool runNow)
    {
        auto listener = std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
        for (auto* node : nodes)
            node->addListener (listener.get());
        if (runNow)
            listener->stateChanged (StateUpdateContext (0), **nodes.begin());
        m_listeners.add (std::move (listener));
    }

    void createButtons (EnvelopeFollowerWarpelRackState& state);
    void createLevelSliders (EnvelopeFollowerMeters& meters, EnvelopeFollowerWarpelRackState& state);
    void createInputBox (EnvelopeFollowerWarpelRackState& state);
    void createDynamicsBox (EnvelopeFollowerWarpelRackState& state);
    void stackDynamicsBox();
    void listenClicked();
    bool monitorsThis() const;
    void endOwnMonitoring();
    void setListenShown (bool on);

    PluginState& m_document;
    const WarpelSectionConfig& m_section;
    int m_band;
    BandSplitState& m_crossover;
    int m_instance;
    int m_height;
    bool m_active = false;
    bool m_expanded = false;
    bool m_pinned = false;

    Observed<FlipControl> m_expandButton = nullptr;
    Observed<FlipControl> m_powerButton = nullptr;
    Observed<MoveControl> m_thresholdSlider = nullptr;
    Observed<MoveControl> m_amountSlider = nullptr;
    Observed<MoveControl> m_attackSlider = nullptr;
    Observed<MoveControl> m_releaseSlider = nullptr;
    Observed<Box> m_inputBox = nullptr;
    Observed<Box> m_dynamicsBox = nullptr;
    Observed<FlipControl> m_listenToggle = nullptr;
    Observed<RangeSliderControl> m_freeBandSlider = nullptr;
    Observed<RangeSliderControl> m_bandModeSlider = nullptr;
    // The fixed outer edge of the outer bands' band-mode slider (never stored).
    FloatState m_bandEdge{0.0f};

    // The meters' ranges change with mode and depth; the sliders' meters read them through these.
    std::shared_ptr<MeterGeometry> m_thresholdGeometry, m_amountGeometry;

    juce::OwnedArray<StateModelListener> m_listeners;
};
} // namespace wr
