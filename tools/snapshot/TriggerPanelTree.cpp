/*
 * Builds a component that shows an AudioTriggerPanel over a plugin state of its own. The host's
 * constructor sets up the document, writes synthetic envelopes into two streams and only then
 * creates the panel, which gets the streams through two AudioTriggerGraphData wrappers. The
 * factory function hands the host out as a plain component.
 */
#include "TriggerPanelTree.h"

#include "state/document/PluginState.h"
#include "ui/editor/trigger/AudioTriggerGraphs.h"
#include "ui/editor/trigger/AudioTriggerPanel.h"

#include <cmath>

namespace wr::snapshot
{
namespace
{
    class TriggerPanelHost : public juce::Component
    {
    public:
        explicit TriggerPanelHost (const UicCarrier& carrier)
        {
            using Element = AudioTriggerGraphData::Element;
            m_document.audioTriggering.setupIsVisible.getSimpleModifier()->setValue (true,
                                                                                     StateUpdateContext (0));
            m_document.audioTriggering.threshold.getSimpleModifier()->setValue (0.45f,
                                                                                StateUpdateContext (0));
            // Hits every 150 elements decaying from 0.9; the detection crosses the threshold at each hit.
            for (int i = 0; i < 700; ++i)
            {
                const int since = i % 150;
                const float level = 0.9f * std::exp (-0.04f * static_cast<float> (since)) + 0.03f;
                const float detection = since == 0 ? 0.7f : (since == 75 ? -0.3f : 0.0f);
                const Element e{level, detection};
                m_floating.write (&e, 1);
            }
            // One hit at element 120: a floor of 0.05 before it, 0.85 + 0.05 = 0.9 at the hit,
            // then a decay to about 0.06 at element 259. Detection is 0.75 at the hit, above the
            // 0.45 threshold, with negative dips at elements 7, 47, 87 and so on.
            for (int i = 0; i < 260; ++i)
            {
                const int since = i - 120;
                const float level =
                    since < 0 ? 0.05f : 0.85f * std::exp (-0.03f * static_cast<float> (since)) + 0.05f;
                const Element e{level, since == 0 ? 0.75f : (i % 40 == 7 ? -0.2f : 0.0f)};
                m_snapshot.write (&e, 1);
            }
            m_panel = std::make_unique<AudioTriggerPanel> (carrier, m_document, m_floatingData,
                                                           m_snapshotData, [] { return 44100.0; });
            addAndMakeVisible (*m_panel);
        }

        void resized() override { m_panel->setTopLeftPosition (0, 0); }

    private:
        PluginState m_document;
        // Declared before the wrappers that point to them, and those before the panel, so that the
        // panel is destroyed first.
        CircularFifoStream<AudioTriggerGraphData::Element> m_floating{1024};
        CircularFifoStream<AudioTriggerGraphData::Element> m_snapshot{1024};
        AudioTriggerGraphData m_floatingData{&m_floating};
        AudioTriggerGraphData m_snapshotData{&m_snapshot};
        std::unique_ptr<AudioTriggerPanel> m_panel;
    };
} // namespace

std::unique_ptr<juce::Component> createTriggerPanelTree (const UicCarrier& carrier)
{
    return std::make_unique<TriggerPanelHost> (carrier);
}
} // namespace wr::snapshot
