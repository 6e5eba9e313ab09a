#pragma once

#include "modulation/trigger/AudioTriggerProcessor.h"
#include "state/model/StateModel.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/Box.h"

#include <functional>

namespace wr
{
class AudioTriggerFloatingGraph;
class AudioTriggerSnapshotGraph;
class AudioTriggerState;
class ClickControl;
class FlipControl;
class MoveControl;
class PluginState;
class SelectControl;

/** The set-up panel of the global audio trigger, across the top of the editor: threshold, side chain, solo,
    input filter, algorithm, detail, trigger shift and MIDI out, the close button and the detector's two live
    graphs. It shows while the trigger's "setupIsVisible" is set and greys over while the plug-in is bypassed.

    Solo asks the input monitoring for the trigger's detector input (mode 2, source 0); hiding or deleting the
    panel ends that monitoring, but never another's (a listening envelope follower keeps its own). Message
    thread only. */
class AudioTriggerPanel : public Box
{
public:
    static constexpr int width = 1040, height = 170;

    /** The graphs read `floatingData` and `snapshotData` (the audio trigger's, outliving the panel);
        `sampleRate` gives the current rate. */
    AudioTriggerPanel (const UicCarrier& carrier, PluginState& document,
                       const AudioTriggerGraphData& floatingData, const AudioTriggerGraphData& snapshotData,
                       std::function<double()> sampleRate);
    ~AudioTriggerPanel() override;

    /** Ends the input monitoring of the trigger's detector input that the solo asked for, and no other. */
    static void endTriggerMonitoring (PluginState& document);

    /** The MIDI note's name for the menu: "C-2" for note 0 up to "G8" for note 127. */
    static juce::String noteName (int note);

    MoveControl* getThresholdSlider() const noexcept { return m_threshold; }
    FlipControl* getSoloToggle() const noexcept { return m_solo; }
    SelectControl* getMidiOutMenu() const noexcept { return m_midiOut; }
    ClickControl* getCloseButton() const noexcept { return m_close; }
    AudioTriggerFloatingGraph* getFloatingGraph() const noexcept { return m_floating; }
    AudioTriggerSnapshotGraph* getSnapshotGraph() const noexcept { return m_snapshot; }
    bool isBypassOverlayShown() const noexcept { return m_bypassOverlay; }

    const StyleClass& getStyleClass() const override;
    void paintOverChildren (juce::Graphics& g) override;
    void visibilityChanged() override;

private:
    template <class F> void listen (std::initializer_list<StateModel*> nodes, F function)
    {
        auto listener = std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
        for (auto* node : nodes)
            node->addListener (listener.get());
        listener->stateChanged (StateUpdateContext (0), **nodes.begin());
        m_listeners.add (std::move (listener));
    }

    void createUi (const AudioTriggerGraphData& floatingData, const AudioTriggerGraphData& snapshotData,
                   std::function<double()> sampleRate);
    void createMidiMenu();
    void soloClicked();
    void endOwnMonitoring();

    PluginState& m_document;
    AudioTriggerState& m_state;
    bool m_bypassOverlay = false;
    Observed<MoveControl> m_threshold = nullptr;
    Observed<FlipControl> m_solo = nullptr;
    Observed<SelectControl> m_midiOut = nullptr;
    Observed<ClickControl> m_close = nullptr;
    Observed<AudioTriggerFloatingGraph> m_floating = nullptr;
    Observed<AudioTriggerSnapshotGraph> m_snapshot = nullptr;
    juce::OwnedArray<StateModelListener> m_listeners;
};
} // namespace wr
