#pragma once

#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/toolkit/core/Observed.h"

#include <memory>

namespace wr
{
class EnvelopeFollowerOscilloscopeAdapter;
class EnvelopeFollowerWarpelRackControls;
class EnvelopeFollowerWarpelRackState;
struct EnvelopeFollowerMeters;

/** The wave panel of a section with an envelope follower: the follower's strip along the panel's right edge,
    212 pixels wide while expanded and 54 while collapsed, 343 high (the panel above its wave selector bar;
    the compressor's strip, always expanded, the panel's full 395), with the wave area box narrowed to end
    where the strip begins. It follows the follower's "active", for which it builds the strip anew, and its
    expanded switch. An enlarged panel has no strip. Message thread only. */
class EnvelopeFollowerWarpelWaveUi : public WarpelWaveUi
{
public:
    EnvelopeFollowerWarpelWaveUi (const WarpelUiContext& context, int band,
                                  const WarpelSectionConfig* section, bool enlarged,
                                  std::function<void()> zoom);
    ~EnvelopeFollowerWarpelWaveUi() override;

    /** The follower state the panel follows: the section's own in the panel's band; none without one. */
    EnvelopeFollowerWarpelRackState* getFollowerState() const;

    /** Where the strip lies; empty while the panel has none. */
    juce::Rectangle<int> getStripArea() const noexcept { return m_stripArea; }
    /** The follower's "active" for which the strip was last laid out. */
    bool getLastSeenActive() const noexcept { return m_lastActive; }
    /** The follower's strip; null while the panel has none. */
    EnvelopeFollowerWarpelRackControls* getStrip() const noexcept { return m_strip; }
    EnvelopeFollowerOscilloscopeAdapter* getOscilloscopeAdapter() const noexcept { return m_adapter.get(); }

protected:
    void registerStateListeners() override;
    void collectTimerSlaves (std::vector<TimerSlave*>& slaves) override;

    /** Lays the strip and the wave area box out for the follower's current state. */
    virtual void updateEnvelopeFollowerControls();
    virtual void setEnvelopeFollowerExpanded (bool expanded);

private:
    bool hasFollower() const;
    void rebuildStrip (EnvelopeFollowerWarpelRackState& follower);
    void dropStrip();
    EnvelopeFollowerMeters& metersOfSection();

    bool m_lastActive = false;
    bool m_expanded = false;
    juce::Rectangle<int> m_stripArea;
    Observed<EnvelopeFollowerWarpelRackControls> m_strip = nullptr;
    // Couples the strip's hover to the oscilloscope and the trace; made and dropped with each strip.
    std::unique_ptr<EnvelopeFollowerOscilloscopeAdapter> m_adapter;
    // Meters of a panel built without the audio side's display data: they stay at rest.
    std::unique_ptr<EnvelopeFollowerMeters> m_restingMeters;
};
} // namespace wr
