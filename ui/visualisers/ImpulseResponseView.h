#pragma once

#include "state/context/DisplayData.h"
#include "state/sync/TransferState.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/ConfigurableElement.h"
#include "ui/visualisers/DisplayDigest.h"

#include <memory>
#include <vector>

namespace wr
{
class SegmentedImpulseResponseStereo;

/** A Reverb band's impulse response, per column the band between its smallest and largest sample on a
    square-root scale around the middle, with the live overlay of how the reverb responds now: the envelope
    weighted by the recent levels the module publishes (newest at the left), scaled by the root of the latest
    peak, drawn in one colour inside the envelope and in another where it sticks out. Samples, levels and
    peaks that are not finite count as 0. The editor's tick repaints it. Message thread only. */
class ImpulseResponseView : public ConfigurableElement, public TimerSlave
{
public:
    struct Column
    {
        float minimum = 0.0f, maximum = 0.0f;
    };

    ImpulseResponseView (const UicCarrier* carrier,
                         TransferState<SegmentedImpulseResponseStereo>& impulseResponse,
                         OscilloscopeLayerData& layer, AtomicPeakValue& peak, const StyleWrapper& style);
    ~ImpulseResponseView() override;

    /** The envelope of `length` samples of `samples` (its first channel twice when it has one) times `gain`
       over `columns` columns: ceil(length / columns) samples each, columns past the end at 0. */
    static std::vector<Column> computeEnvelope (const juce::AudioBuffer<float>& samples, int length,
                                                float gain, int columns);

    const std::vector<Column>& getEnvelope() const noexcept { return m_envelope; }
    juce::Rectangle<int> getInnerBounds() const noexcept { return m_innerBounds; }

    /** Repaints when the next paint would draw another picture: the response or the size changed, the live
        trace or its peak moved. */
    void timerCallback() override;
    const StyleClass& getStyleClass() const override;
    void styleChanged() override { m_dirty = true; }
    void resized() override { m_dirty = true; }
    void paint (juce::Graphics& g) override;

private:
    void rebuild();
    void paintOverlay (juce::Graphics& g);

    TransferState<SegmentedImpulseResponseStereo>& m_impulseResponse;
    OscilloscopeLayerData& m_layer;
    AtomicPeakValue& m_peak;
    /** The digest of the picture the last tick's repaint asked for. */
    std::uint64_t m_shownDigest = 0;
    bool m_dirty = true;
    juce::Path m_outline;
    juce::Rectangle<int> m_innerBounds;
    juce::Path m_envelopePath, m_outsidePath, m_overlayPath;
    std::vector<Column> m_envelope;
    std::vector<std::unique_ptr<StateValueListener>> m_listeners;
};
} // namespace wr
