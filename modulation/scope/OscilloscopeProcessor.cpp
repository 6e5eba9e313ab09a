/*
 * Hands rate, phase, resets and sample blocks to one writer per layer, and answers the callers'
 * questions about what should be drawn. Resets and resyncs are only marked here and take effect at
 * a layer's next write, while samples go straight to the writer picked by index. The writers share
 * one set of steps owned by this object, so the layers have to be driven alike.
 */
#include "modulation/scope/OscilloscopeProcessor.h"

#include "modulation/lfo/OscCore.h"

namespace wr
{
OscilloscopeProcessor::OscilloscopeProcessor (AudioNode* parent)
    : AudioNode (parent != nullptr ? parent->getNodeContext() : nullptr, parent)
{
}

OscilloscopeProcessor::~OscilloscopeProcessor() = default;

// The subscription lives in a member, so a second call replaces the first.
void OscilloscopeProcessor::listenToEditorOpen (StateValue<bool>& editorOpen)
{
    m_editorOpenListener.reset (
        editorOpen.addValueListener (true, [this] (bool open) { editorOpenChanged (open); }));
}

void OscilloscopeProcessor::editorOpenChanged (bool open) noexcept
{
    // Only the change from closed to open clears. A repeated open finds the member already true
    // and keeps the traces, so the member has to be updated after this test.
    if (open && !m_editorOpen && !isFrozen() && !m_layers.empty())
        requestReset();
    m_editorOpen = open;
}

OscilloscopeLayerProcessor& OscilloscopeProcessor::addLayer (OscilloscopeLayerData& trace)
{
    // Each writer has its own allocation, so the reference returned below stays valid when the
    // vector grows.
    m_layers.push_back (std::make_unique<OscilloscopeLayerProcessor> (this, trace));
    // The layers are written with the same blocks at the same rate and phase: their positions step alike.
    m_layers.back()->shareSteps (&m_steps);
    return *m_layers.back();
}

OscilloscopeLayerProcessor* OscilloscopeProcessor::getLayer (int index) noexcept
{
    if (index < 0 || index >= getNumLayers())
        return nullptr;
    return m_layers[static_cast<size_t> (index)].get();
}

void OscilloscopeProcessor::setSource (OscCore* oscillator, OscController* controller) noexcept
{
    m_oscillator = oscillator;
    m_controller = controller;
}

void OscilloscopeProcessor::requestReset() noexcept
{
    // Raises flags instead of touching samples; two requests before a write merge into one.
    for (auto& layer : m_layers)
        layer->getTrace().m_resetPending.store (1, std::memory_order_release);
}

void OscilloscopeProcessor::requestResync() noexcept
{
    for (auto& layer : m_layers)
        layer->setResyncPending();
}

void OscilloscopeProcessor::setRateAndPhase (float rate, float phase) noexcept
{
    for (auto& layer : m_layers)
    {
        layer->setRate (rate);
        layer->setPhase (phase);
    }
}

bool OscilloscopeProcessor::isLayerStereo (int layer) const
{
    if (layer < 0 || layer >= getNumLayers())
        return false;
    return m_layers[static_cast<size_t> (layer)]->getTrace().m_hasSecond;
}

bool OscilloscopeProcessor::getTimingQuery() const
{
    // A missing oscillator is ruled out before it is called, and a stopped one answers false even
    // in one-shot mode.
    return m_oneShotAllowed && m_oscillator != nullptr && m_oscillator->isOneShot() &&
           !m_oscillator->isStopped();
}

void OscilloscopeProcessor::writeStereo (int layer, const float* left, const float* right, int n,
                                         unsigned char timingFlag, bool timingQuery)
{
    // A block for an index outside the list is dropped.
    if (auto* writer = getLayer (layer))
        writer->writeStereo (left, right, n, timingFlag != 0, timingQuery);
}

void OscilloscopeProcessor::writeMono (int layer, const float* left, int n, unsigned char timingFlag,
                                       bool timingQuery)
{
    if (auto* writer = getLayer (layer))
        writer->writeMono (left, n, timingFlag != 0, timingQuery);
}
} // namespace wr
