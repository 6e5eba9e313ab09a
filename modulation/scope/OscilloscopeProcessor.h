#pragma once

#include "dsp/core/AbstractOscilloscopeProcessor.h"
#include "dsp/core/AudioNode.h"
#include "modulation/scope/OscilloscopeLayerProcessor.h"
#include "state/model/SimpleStateModel.h"

#include <atomic>
#include <memory>
#include <vector>

namespace wr
{
class OscCore;
class OscController;

/** The audio-side oscilloscope: the layer writers over the shared traces, the selected section's oscillator
    whose cycle the traces follow, and the flags the writers' callers consult.

    Layers are added while the processor is built; everything else runs on the audio thread, except
    `setFrozen` (atomic) and `requestReset` (the traces' atomic reset-pending flags). */
class OscilloscopeProcessor : public AudioNode, public AbstractOscilloscopeProcessor
{
public:
    explicit OscilloscopeProcessor (AudioNode* parent);
    ~OscilloscopeProcessor() override;

    /** Follows the audio-side editor-open value; runs its listener at once. */
    void listenToEditorOpen (StateValue<bool>& editorOpen);
    /** Opening the editor clears every trace (unless frozen or without layers). */
    void editorOpenChanged (bool open) noexcept;

    /** Appends a writer over the trace (at build time: allocates). */
    OscilloscopeLayerProcessor& addLayer (OscilloscopeLayerData& trace);
    OscilloscopeLayerProcessor* getLayer (int index) noexcept;

    /** The selected section's oscillator and controller (not owned; either may be none). */
    void setSource (OscCore* oscillator, OscController* controller) noexcept;
    OscCore* getOscillator() const noexcept { return m_oscillator; }
    OscController* getController() const noexcept { return m_controller; }

    void setFrozen (bool frozen) noexcept { m_frozen.store (frozen, std::memory_order_release); }
    void setModuleFlags (bool moduleSelected, bool frozen) noexcept override
    {
        m_moduleSelected.store (moduleSelected, std::memory_order_relaxed);
        setFrozen (frozen);
    }
    bool isModuleSelected() const noexcept { return m_moduleSelected.load (std::memory_order_relaxed); }
    void setOneShotAllowed (bool allowed) noexcept { m_oneShotAllowed = allowed; }
    bool isOneShotAllowed() const noexcept override { return m_oneShotAllowed; }
    void setFreeRunning (bool freeRunning) noexcept { m_freeRunning = freeRunning; }

    /** Every layer's trace is cleared before its next write. Safe from any thread. */
    void requestReset() noexcept override;
    /** Every layer takes its position from the phase at its next write. */
    void requestResync() noexcept override;
    /** The rate (cycles per second) and block-start phase every layer follows. */
    void setRateAndPhase (float rate, float phase) noexcept override;
    /** A restart of the selected section's LFO begins a new pass while an editor shows the traces and they
        follow the LFO's cycle (not free-running); a closed editor clears them when it opens anyway. */
    bool acceptsTriggerRestart() const noexcept override
    {
        return m_editorOpen && !m_freeRunning && !m_layers.empty();
    }

    bool isEnabled() const override { return m_editorOpen; }
    bool isFrozen() const override { return m_frozen.load (std::memory_order_acquire); }
    int getNumLayers() const override { return static_cast<int> (m_layers.size()); }
    bool isLayerStereo (int layer) const override;
    unsigned char getTimingFlag() const override { return m_freeRunning ? 1 : 0; }
    /** Whether the writers draw a one-shot pass: the oscillator runs a one-shot cycle and one-shots are
        allowed. */
    bool getTimingQuery() const override;
    void writeStereo (int layer, const float* left, const float* right, int n, unsigned char timingFlag,
                      bool timingQuery) override;
    void writeMono (int layer, const float* left, int n, unsigned char timingFlag, bool timingQuery) override;

private:
    OscilloscopeSteps m_steps;
    std::vector<std::unique_ptr<OscilloscopeLayerProcessor>> m_layers;
    OscCore* m_oscillator = nullptr;
    OscController* m_controller = nullptr;
    bool m_freeRunning = false;
    std::atomic<bool> m_frozen{false};
    bool m_oneShotAllowed = false;
    // Written by the audio thread, read by the editor's scope panel.
    std::atomic<bool> m_moduleSelected{false};
    bool m_editorOpen = false;
    std::unique_ptr<StateValueListener> m_editorOpenListener;
};
} // namespace wr
