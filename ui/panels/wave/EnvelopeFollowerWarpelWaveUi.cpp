#include "ui/panels/wave/EnvelopeFollowerWarpelWaveUi.h"

#include "plugin/registry/WarpelConfig.h"
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"
#include "ui/toolkit/elements/Box.h"

namespace wr
{
EnvelopeFollowerWarpelWaveUi::~EnvelopeFollowerWarpelWaveUi() = default;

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

void EnvelopeFollowerWarpelWaveUi::updateEnvelopeFollowerControls()
{
    if (!hasFollower() || isEnlarged())
        return;
    auto& follower = *getFollowerState();
    // A change of "active" builds the strip anew; until the strip exists only its place is kept.
    m_lastActive = follower.active.m_value;

    setEnvelopeFollowerExpanded (follower.expanded.m_value);
    auto* box = getWaveAreaBox();
    if (box == nullptr)
        return;
    const auto layout = WavePanel::followerLayout (box->getBounds(), getWidth(), m_expanded);
    box->setBounds (layout.box);
    m_stripArea = layout.strip;
}

void EnvelopeFollowerWarpelWaveUi::setEnvelopeFollowerExpanded (bool expanded)
{
    m_expanded = expanded;
}
} // namespace wr
