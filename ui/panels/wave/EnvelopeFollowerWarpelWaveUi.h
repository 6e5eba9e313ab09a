#pragma once

#include "ui/panels/wave/WarpelWaveUi.h"

namespace wr
{
class EnvelopeFollowerWarpelRackState;

/** The wave panel of a section with an envelope follower: the follower's strip along the panel's right edge,
    212 pixels wide while expanded and 54 while collapsed, 343 high (the panel above its wave selector bar),
    with the wave area box narrowed to end where the strip begins. It follows the follower's "active" and
    its expanded switch. An enlarged panel has no strip. The strip itself comes with the envelope follower's
    controls; until then its place shows the module panel's background. Message thread only. */
class EnvelopeFollowerWarpelWaveUi : public WarpelWaveUi
{
public:
    using WarpelWaveUi::WarpelWaveUi;
    ~EnvelopeFollowerWarpelWaveUi() override;

    /** The follower state the panel follows: the section's own in the panel's band; none without one. */
    EnvelopeFollowerWarpelRackState* getFollowerState() const;

    /** Where the strip lies; empty while the panel has none. */
    juce::Rectangle<int> getStripArea() const noexcept { return m_stripArea; }
    /** The follower's "active" for which the strip was last laid out. */
    bool getLastSeenActive() const noexcept { return m_lastActive; }

protected:
    void registerStateListeners() override;

    /** Lays the strip and the wave area box out for the follower's current state. */
    virtual void updateEnvelopeFollowerControls();
    virtual void setEnvelopeFollowerExpanded (bool expanded);

private:
    bool hasFollower() const;

    bool m_lastActive = false;
    bool m_expanded = false;
    juce::Rectangle<int> m_stripArea;
};
} // namespace wr
