#include "ui/panels/wave/EnvelopeFollowerWarpelWaveUi.h"

#include "plugin/registry/WarpelConfig.h"
#include "state/context/BaseContext.h"
#include "state/context/DisplayData.h"
#include "state/context/FollowerMeters.h"
#include "state/document/PluginState.h"
#include "ui/panels/wave/EnvelopeFollowerTraceView.h"
#include "ui/panels/wave/EnvelopeFollowerWarpelRackControls.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/visualisers/EnvelopeFollowerOscilloscopeAdapter.h"
#include "ui/toolkit/core/Placement.h"
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"
#include "ui/toolkit/elements/Box.h"

namespace wr
{
EnvelopeFollowerWarpelWaveUi::EnvelopeFollowerWarpelWaveUi (const WarpelUiContext& context, int band,
                                                            const WarpelSectionConfig* section, bool enlarged,
                                                            std::function<void()> zoom)
    : WarpelWaveUi (context, band, section, enlarged, std::move (zoom))
{
}

EnvelopeFollowerWarpelWaveUi::~EnvelopeFollowerWarpelWaveUi()
{
    // The strip may read the resting meters, which go with this object before its children do.
    dropStrip();
}

void EnvelopeFollowerWarpelWaveUi::dropStrip()
{
    if (m_adapter != nullptr)
        m_adapter->release();
    m_adapter.reset();
    if (m_strip != nullptr)
        removeOwned (*this, *m_strip).reset();
    m_strip = nullptr;
}

bool EnvelopeFollowerWarpelWaveUi::hasFollower() const
{
    return getSection().hasEnvelopeFollower && getFollowerState() != nullptr;
}

EnvelopeFollowerWarpelRackState* EnvelopeFollowerWarpelWaveUi::getFollowerState() const
{
    return WavePanel::findFollowerState (getDocument(), getSection(), getBand());
}

void EnvelopeFollowerWarpelWaveUi::registerStateListeners()
{
    WarpelWaveUi::registerStateListeners();
    if (!hasFollower())
        return;
    auto& follower = *getFollowerState();
    listen ({&follower.expanded}, [this] (const StateUpdateContext&) { updateEnvelopeFollowerControls(); });
    listen ({&follower.active}, [this] (const StateUpdateContext&) { updateEnvelopeFollowerControls(); });
    updateEnvelopeFollowerControls();
}

void EnvelopeFollowerWarpelWaveUi::collectTimerSlaves (std::vector<TimerSlave*>& slaves)
{
    WarpelWaveUi::collectTimerSlaves (slaves);
    if (m_adapter != nullptr)
        slaves.push_back (m_adapter.get());
}

void EnvelopeFollowerWarpelWaveUi::updateEnvelopeFollowerControls()
{
    if (!hasFollower() || isEnlarged())
        return;
    auto& follower = *getFollowerState();
    // A change of "active" builds the strip anew: its styles are fixed for one value.
    if (m_strip == nullptr || m_lastActive != follower.active.m_value)
    {
        rebuildStrip (follower);
        if (isKept())
            setKept (true); // the new strip's parts must not tick while the panel is kept
    }

    setEnvelopeFollowerExpanded (follower.expanded.m_value);
    auto* box = getWaveAreaBox();
    if (box == nullptr)
        return;
    const auto layout = WavePanel::followerLayout (box->getBounds(), getWidth(), m_expanded);
    box->setBounds (layout.box);
    m_stripArea = layout.strip.withHeight (m_strip->getHeight());
    m_strip->setTopLeftPosition (m_stripArea.getPosition());
}

void EnvelopeFollowerWarpelWaveUi::rebuildStrip (EnvelopeFollowerWarpelRackState& follower)
{
    m_lastActive = follower.active.m_value;
    dropStrip();

    const auto& section = getSection();
    // The compressor's strip stands beside its taller level display, the full height of the panel.
    const int height = section.hasMakeup
                           ? WavePanel::followerStripHeight + WavePanel::Geometry::selectorBarHeight
                           : WavePanel::followerStripHeight;
    auto strip = std::make_unique<EnvelopeFollowerWarpelRackControls> (
        *this, getDocument(), section, getBand(), getDocument().getModuleState (getWarpelId())->split,
        height);
    strip->createUi (metersOfSection(), follower);
    strip->registerStateListeners (follower);
    if (section.hasMakeup)
        strip->pinExpanded();
    m_strip = &addOwned (*this, std::move (strip),
                         TopLeft (getWidth() - EnvelopeFollowerWarpelRackControls::collapsedWidth, 0));

    if (auto* scope = getOscilloscope())
    {
        EnvelopeFollowerOscilloscopeAdapter::Fader fader;
        auto* context = getUiContext();
        if (const auto* styles =
                context != nullptr ? dynamic_cast<const ProductStyles*> (context->getStyles()) : nullptr)
            fader = styles->createOscFader (getWarpelId(), static_cast<Defs::Band> (getBand()));
        m_adapter = std::make_unique<EnvelopeFollowerOscilloscopeAdapter> (
            *this, *scope, getTraceView(), *m_strip, m_strip->getThresholdSlider(), m_strip->getInputBox(),
            std::move (fader));
    }
}

EnvelopeFollowerMeters& EnvelopeFollowerWarpelWaveUi::metersOfSection()
{
    auto* base = getBaseContext();
    if (auto* display = base != nullptr ? base->getDisplayData() : nullptr)
        return display->getFollowerMeters().get (static_cast<int> (getWarpelId()), getBand(),
                                                 getSection().sectionIndex);
    if (m_restingMeters == nullptr)
        m_restingMeters = std::make_unique<EnvelopeFollowerMeters>();
    return *m_restingMeters;
}

void EnvelopeFollowerWarpelWaveUi::setEnvelopeFollowerExpanded (bool expanded)
{
    m_expanded = m_strip != nullptr && m_strip->isPinned() ? true : expanded;
    if (m_strip != nullptr)
        m_strip->setExpanded (m_expanded);
    // The trace takes its second look beside a folded strip.
    if (auto* trace = getTraceView())
        trace->setKindIndex (m_expanded ? 0 : 1); // refused where the style has one look only
}
} // namespace wr
