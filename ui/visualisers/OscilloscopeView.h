#pragma once

#include "state/context/DisplayData.h"
#include "ui/styles/OscilloscopeColours.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/ConfigurableElement.h"
#include "ui/visualisers/DisplayDigest.h"

#include <memory>
#include <vector>

namespace wr
{
/** Draws the oscilloscope traces the audio side writes (one minimum/maximum pair per pixel column) behind a
    module's wave: filled envelopes of one channel, of both channels in two halves or overlaid, or a filled
    level graph. Each of its layers draws one trace in its own colours, the first layer first. The editor's
    tick repaints it while a layer is active and what it would draw has changed.

    It reads the traces while the audio thread writes them: a column read mid-write is drawn as it is, values
    that are not finite draw as 0, and nothing is drawn far outside the view however large the values. Its
    width sets how many columns the traces hold (one per pixel plus one, at most the traces' capacity), so a
    wider view draws only the columns the traces have. Message thread only. */
class OscilloscopeView : public ConfigurableElement, public TimerSlave, public OscilloscopeLayerColours
{
public:
    /** One trace and its colours ("Layer" keys in its own attribute lists). */
    class Layer : public Configurable
    {
    public:
        Layer (const UicCarrier* carrier, OscilloscopeLayerData& data, const StyleWrapper& style);

        const StyleClass& getStyleClass() const override;

        OscilloscopeLayerData& getData() const noexcept { return m_data; }
        bool isActive() const noexcept { return m_active; }
        void setActive (bool active) noexcept { m_active = active; }

    private:
        OscilloscopeLayerData& m_data;
        bool m_active = true;
    };

    /** One column of a snapshot. */
    struct Column
    {
        float minimum = 0.0f, maximum = 0.0f;
    };

    OscilloscopeView (const UicCarrier* carrier, const StyleWrapper& style);
    ~OscilloscopeView() override;

    /** Appends a layer over `data`, drawn after (over) the ones before. */
    Layer& addLayer (OscilloscopeLayerData& data, const StyleWrapper& style);
    Layer& getLayer (int index) const { return *m_layers.at (static_cast<std::size_t> (index)); }

    /** Off: the view neither draws nor sizes the traces. */
    void setDrawing (bool on) noexcept { m_enabled = on; }
    bool isDrawing() const noexcept { return m_enabled; }
    void setGain (float gain) noexcept { m_gain = gain; }
    float getGain() const noexcept { return m_gain; }
    /** Draws the layers in their frozen colours. */
    void setFrozen (bool frozen) noexcept { m_frozen = frozen; }
    bool isFrozen() const noexcept { return m_frozen; }

    float getSplitCentreLeft() const noexcept { return m_splitCentreLeft; }
    float getSplitCentreRight() const noexcept { return m_splitCentreRight; }
    float getSplitHalfHeight() const noexcept { return m_splitHalfHeight; }
    /** The copies the waveform views drew last (of the left and right channels). */
    const std::vector<Column>& getLeftSnapshot() const noexcept { return m_leftSnapshot; }
    const std::vector<Column>& getRightSnapshot() const noexcept { return m_rightSnapshot; }

    /** From now on the view covers its parent whole, following its size. */
    void fillParent();

    /** Repaints while a layer is active and what it draws has changed, and once more when the last one went
        off. */
    void timerCallback() override { tick(); }

    const StyleClass& getStyleClass() const override;
    void styleChanged() override { tick(); }
    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentSizeChanged() override;

    int getNumLayers() const override { return static_cast<int> (m_layers.size()); }
    void setLayerColour (int layer, juce::Colour colour) override;
    void setLayerAttribute (int layer, const ColourKey& key, juce::Colour colour) override;

private:
    void tick();
    /** Everything the next paint draws from. */
    DisplayDigest pictureDigest() const;
    juce::Colour layerColour (const Layer& layer) const;
    void paintLevels (juce::Graphics& g, const Layer& layer, bool logarithmic);
    /** Copies the trace's channels (the right one only when the trace has it and `right` is set); false while
        the trace is being refilled, which keeps the previous copies. */
    bool takeSnapshot (const OscilloscopeLayerData& data, bool left, bool right);
    void paintChannel (juce::Graphics& g, const Layer& layer, juce::Colour colour,
                       const std::vector<Column>& snapshot, float centre, float halfHeight);

    bool m_enabled = true;
    bool m_layersActive = false;
    /** The digest of the picture the last tick's repaint asked for. */
    std::uint64_t m_shownDigest = 0;
    float m_gain = 1.0f;
    bool m_frozen = false;
    bool m_fillsParent = false;
    float m_splitCentreLeft = 0.0f, m_splitCentreRight = 0.0f, m_splitHalfHeight = 0.0f;
    std::vector<Column> m_leftSnapshot, m_rightSnapshot;
    juce::Path m_path;
    std::vector<std::unique_ptr<Layer>> m_layers;
};
} // namespace wr
