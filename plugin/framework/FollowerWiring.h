#pragma once

#include "modulation/envelope/EnvelopeFollowerWarpelRackWrapper.h"
#include "plugin/framework/AllPorts.h"
#include "state/schema/base/WarpelId.h"

#include <memory>
#include <vector>

namespace wr
{
class AudioNodeContext;
class BoolState;
class PluginState;
class WarpelStateBase;
struct WarpelConfig;

/** A module's envelope followers: per band a wrapper that runs the band's followers (one per section that
    has one) in front of the band's client, the meters of followers whose node context keeps none, and what
    a block asks of them (whether one listens to the input, whether one is busy). The followers push the
    sections' modulation with the detector's level before the band client reads it.

    Built on the message thread (`create` once per band, before the module's rack); the blocks run on the
    audio thread, without allocating. */
class FollowerWiring
{
public:
    /** `windowsDelivered`: the followers' hold windows are handed over when the module enters the rack
        (otherwise they are made with the followers). */
    FollowerWiring (AudioNodeContext* context, const WarpelConfig& config, WarpelId id,
                    WarpelStateBase& module, WarpelPorts& ports, AllPorts& allPorts, PluginState& document,
                    bool windowsDelivered);
    ~FollowerWiring();

    /** Puts the band's followers in front of `bandClient`, which works in place on `bandBlock`. */
    void create (int band, AudioClient& bandClient, StereoBlock& bandBlock);
    /** The client the rack runs for a band: the band's wrapper when it has one, else `bandClient`. */
    AudioClient& getBandChain (int band, AudioClient& bandClient) noexcept;
    /** The hold windows of the followers (message thread, for handing them their room). */
    std::vector<SlidingMaximum*> getWindows() const;
    /** Whether a follower's detector is still busy. */
    bool anyBusy() const noexcept;
    /** Whether a follower reads the module's input copy this block. Unless the document watches one of the
        module's followers, only the active ones listen, and nothing else of them need be asked. (A band the
        split just left still runs while its crossover glides out.) */
    bool readInput() const noexcept;

private:
    AudioNodeContext* m_context;
    const WarpelConfig& m_config;
    WarpelId m_warpelId;
    WarpelStateBase& m_module;
    WarpelPorts& m_ports;
    AllPorts& m_allPorts;
    PluginState& m_document;
    bool m_windowsDelivered;
    EnvelopeFollowerWrappers m_wrappers;
    /** Every follower, in creation order (owned by the wrappers). */
    std::vector<EnvelopeFollowerProcessorWarpelRack*> m_followers;
    /** The document switch of each of those followers, in the same order: a block that nothing watches asks
        these alone whether a follower listens, one line each, not also the line of each follower's object. */
    std::vector<const BoolState*> m_switches;
    EnvelopeFollowerProcessorWarpelRack::SplitScratch m_scratch;
    /** Meters for followers whose node context keeps none (tools, tests). */
    std::vector<std::unique_ptr<EnvelopeFollowerMeters>> m_ownMeters;
};
} // namespace wr
