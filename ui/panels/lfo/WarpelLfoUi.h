#pragma once

#include "state/model/BoolState.h"
#include "state/model/EnumState.h"
#include "ui/panels/lfo/LfoPanelModel.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/Box.h"

#include <array>
#include <functional>
#include <memory>

namespace wr
{
class ClickControl;
class TextEntry;
class CompositeControl;
class FlipControl;
class MoveControl;
class PluginState;
class Placement;
class SelectControl;
class TriggerIndicator;
class ValueAdapter;
class WarpelLfoState;
struct WarpelSectionConfig;

/** The one-row strip of a section's LFO controls: the length menu (the LFO then runs in time with the host),
    the free rate in hertz or as a period, or the pitch offset in octaves, two arrow buttons and the mouse
    wheel stepping through the lengths, and an optional link button for the module's linked section LFOs.
    The base of `WarpelTriggerLfoUi`, never made by itself. Message thread only. */
class WarpelLfoUi : public Box
{
public:
    ~WarpelLfoUi() override;

    using Formatter = std::function<juce::String (float)>;

    SelectControl* getLengthSelector() const noexcept { return m_lengthSelector; }
    MoveControl* getSpeedSlider() const noexcept { return m_speedSlider; }
    MoveControl* getPeriodSlider() const noexcept { return m_periodSlider.get(); }
    MoveControl* getPitchSlider() const noexcept { return m_pitchSlider.get(); }
    FlipControl* getLinkButton() const noexcept { return m_linkButton; }
    juce::Component* getBeatButtons() const noexcept { return m_beatButtons; }
    Box* getTrailingBox() const noexcept { return m_trailingBox; }

    /** Steps the length with the wheel over the selector or the arrows; chooses the selector's host parameter
        with control, option and command held. */
    class MouseWheelListener : public juce::MouseListener
    {
    public:
        explicit MouseWheelListener (WarpelLfoUi& panel) : m_panel (panel) {}
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    private:
        WarpelLfoUi& m_panel;
    };

protected:
    WarpelLfoUi (const UicCarrier& carrier, const WarpelSectionConfig& section, int band,
                 bool showLinkButton);

    virtual void createUi();
    virtual void registerStateListeners();
    virtual void updateLengthSelector();
    virtual void updateRateSliders();
    virtual void updateTimingControls();

    /** A rate slider (100 x 31): background, slot, bar (from the centre when bipolar) and the formatted
        value. Not attached. */
    std::unique_ptr<MoveControl> createSlider (GestureFloatState& state, bool bipolar, Formatter formatter,
                                               const juce::String& tip);
    /** Gives `button` its background and icon and hands it to `parent` (the panel when null). */
    template <class Button>
    Button& addIconButton (std::unique_ptr<Button> button, const char* svgName, const Placement& placement,
                           juce::Component* parent)
    {
        decorateIconButton (*button, svgName);
        return addOwned (parent != nullptr ? *parent : *this, std::move (button), placement);
    }
    /** The background and icon of an icon button. */
    void decorateIconButton (ClickControl& button, const char* svgName);

    /** Keeps a listener that calls `function` on every change of `node`. */
    template <class F> void listen (StateModel& node, F function);

    PluginState& getDocument() const noexcept { return *m_document; }
    WarpelLfoState& getLfo() const noexcept { return *m_lfoState; }
    int getTimingMode() const;
    void stepLength (bool next);

    int m_warpelId;
    int m_band;
    bool m_showPeriod = false;
    juce::OwnedArray<StateModelListener> m_listeners;

private:
    Observed<PluginState> m_document;
    const std::array<const TextEntry*, 6>* m_sectionTips;
    Observed<WarpelLfoState> m_lfoState;
    Observed<BoolState> m_linkState;
    juce::String m_linkTip;
    bool m_showLinkButton;
    MouseWheelListener m_mouseWheelListener{*this};
    Observed<FlipControl> m_linkButton = nullptr;
    Observed<SelectControl> m_lengthSelector = nullptr;
    Observed<ValueAdapter> m_lengthAdapter = nullptr;
    std::unique_ptr<AbstractBroadcaster<ValueAdapterListener>::Listener> m_lengthAdapterListener;
    LfoPanel::RateMirror m_rates;
    Observed<MoveControl> m_speedSlider = nullptr;
    std::unique_ptr<MoveControl> m_periodSlider;
    std::unique_ptr<MoveControl> m_pitchSlider;
    Observed<QvComponent> m_beatButtons = nullptr;
    Observed<Box> m_leadingBox = nullptr;
    Observed<Box> m_trailingBox = nullptr;
};

/** The LFO strip with the section LFO's trigger controls to its right: "Sync", "MIDI" or "Audio", loop or one
    shot, the MIDI and audio set-up buttons, the audio trigger's sidechain switch and a flashing trigger
    indicator. Keeps its own option and loop flag and translates them to and from the LFO's "triggerMode"
    and "triggerSource". The panel the module wave panels create. */
class WarpelTriggerLfoUi : public WarpelLfoUi
{
public:
    using TriggerModeOptions = LfoPanel::TriggerOption;

    WarpelTriggerLfoUi (const UicCarrier& carrier, const WarpelSectionConfig& section, int band,
                        bool showLinkButton);
    ~WarpelTriggerLfoUi() override;

    /** Writes the panel's option and loop flag into the LFO's trigger settings. */
    void applyTriggerOptions();

    CompositeControl* getTriggerRow() const noexcept { return m_triggerRow; }
    ClickControl* getMidiSetupButton() const noexcept { return m_midiSetupButton; }
    FlipControl* getAudioSetupButton() const noexcept { return m_audioSetupButton; }
    FlipControl* getLoopButton() const noexcept { return m_loopButton; }
    FlipControl* getSidechainButton() const noexcept { return m_sidechainButton; }
    CompositeControl* getIndicatorHost() const noexcept { return m_indicatorHost; }
    /** The trigger light's fade, which the editor's timer runs; none before the panel is built. */
    TriggerIndicator* getTriggerIndicator() const noexcept { return m_triggerIndicator.get(); }
    TriggerModeOptions getTriggerOption() const noexcept
    {
        return static_cast<TriggerModeOptions> (m_triggerOptions.getValue());
    }
    bool isLooping() const noexcept { return m_loop.m_value; }

protected:
    void createUi() override;
    void registerStateListeners() override;
    void updateRateSliders() override;
    void updateTimingControls() override;

private:
    void midiSetupClicked();
    void sidechainClicked();

    BoolState m_loop{false};
    Observed<ValueAdapter> m_triggerOptionsAdapter = nullptr;
    std::unique_ptr<AbstractBroadcaster<ValueAdapterListener>::Listener> m_triggerOptionsListener;
    EnumState<LfoPanel::TriggerOption> m_triggerOptions{LfoPanel::TriggerOption::Sync};
    Observed<CompositeControl> m_triggerRow = nullptr;
    Observed<Box> m_triggerSeparator = nullptr;
    Observed<FlipControl> m_loopButton = nullptr;
    Observed<ClickControl> m_midiSetupButton = nullptr;
    Observed<FlipControl> m_audioSetupButton = nullptr;
    Observed<FlipControl> m_sidechainButton = nullptr;
    Observed<CompositeControl> m_indicatorHost = nullptr;
    std::unique_ptr<TriggerIndicator> m_triggerIndicator;
    bool m_updating = false;
};
} // namespace wr
