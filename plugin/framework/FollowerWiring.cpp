/*
 * Builds a module's envelope followers band by band and answers a block's questions about them.
 * `create` fills a setup with pointers into the document, the module's ports and this object,
 * gives the follower to the band's wrapper and records it in two parallel lists. `getBandChain`
 * then returns the wrapper as the client to run, and the queries walk the lists. Because of those
 * pointers, the document, the ports, the band blocks and this object must stay in place while the
 * followers live.
 */
#include "plugin/framework/FollowerWiring.h"

#include "plugin/framework/LfoBank.h"
#include "plugin/registry/WarpelConfig.h"
#include "state/document/PluginState.h"

#include <algorithm>

namespace wr
{
FollowerWiring::FollowerWiring (AudioNodeContext* context, const WarpelConfig& config, WarpelId id,
                                WarpelStateBase& module, WarpelPorts& ports, AllPorts& allPorts,
                                PluginState& document, bool windowsDelivered)
    : m_context (context), m_config (config), m_warpelId (id), m_module (module), m_ports (ports),
      m_allPorts (allPorts), m_document (document), m_windowsDelivered (windowsDelivered)
{
}

FollowerWiring::~FollowerWiring()
{
    // The wrappers own the followers, which point at `m_scratch` and `m_ownMeters`. Those members
    // are declared later and so would be destroyed first; resetting the wrappers here, last band
    // first, ends the followers while both still exist.
    for (auto b = m_wrappers.size(); b-- > 0;)
        m_wrappers[b].reset();
}

void FollowerWiring::create (int band, AudioClient& bandClient, StereoBlock& bandBlock)
{
    auto& split = m_module.split;
    for (size_t s = 0; s < m_config.sections.size(); ++s)
    {
        const auto& config = m_config.sections[s];
        auto* section = findSectionState (m_module, band, config.sectionIndex);
        auto* ports = m_ports.getBand (band)->getSection (config.sectionIndex);
        auto* envPorts = ports != nullptr ? ports->getEnvPorts() : nullptr;
        // A section gets a follower only if the config, the document state and the ports all
        // provide for it. A band where no section does keeps a null wrapper.
        if (!config.hasEnvelopeFollower || section == nullptr || envPorts == nullptr ||
            section->getEnvelopeFollowerState() == nullptr)
            continue;

        auto& wrapper = m_wrappers[static_cast<size_t> (band)];
        if (wrapper == nullptr)
            wrapper = std::make_unique<EnvelopeFollowerWarpelRackWrapper> (m_context, bandBlock, bandClient);

        // The meters are looked up by the position `s`, whereas the setup below carries the
        // config's `sectionIndex`.
        auto* meters = m_context != nullptr ? m_context->getEnvelopeFollowerMeters (
                                                  static_cast<int> (m_warpelId), band, static_cast<int> (s))
                                            : nullptr;
        // Each meters object has its own allocation, so the pointer kept in the setup survives
        // growth of the vector.
        if (meters == nullptr)
            meters = m_ownMeters.emplace_back (std::make_unique<EnvelopeFollowerMeters>()).get();

        EnvelopeFollowerProcessorWarpelRack::Setup setup;
        setup.inputs.mainInput = &m_allPorts.getStereo (AllPorts::moduleInputCopy);
        setup.inputs.sidechain = &m_allPorts.getStereo (AllPorts::moduleSidechainCopy);
        setup.inputs.state = section->getEnvelopeFollowerState();
        setup.inputs.threshold = &(*envPorts)[0];
        setup.inputs.amount = &(*envPorts)[1];
        setup.inputs.offset = &(*envPorts)[2];
        setup.inputs.destination = &ports->m_lfoOutput;
        setup.inputs.meters = meters;
        setup.bandAudio = &bandBlock;
        setup.crossover = {&m_ports.m_split.m_low, &split.lowSlope,     &m_ports.m_split.m_high,
                           &split.highSlope,       &split.selectedBand, &split.soloSelectedBand};
        setup.splitScratch = &m_scratch;
        setup.moduleId = static_cast<int> (m_warpelId);
        setup.band = band;
        setup.sectionIndex = config.sectionIndex;
        setup.config.followDuckModes = config.followDuckModes;
        setup.config.analogFollower = config.hasMakeup;
        setup.config.depthFactors = config.followerDepthFactors;
        setup.document = &m_document;
        setup.windowDelivered = m_windowsDelivered;
        m_followers.push_back (
            &wrapper->addFollower (std::make_unique<EnvelopeFollowerProcessorWarpelRack> (m_context, setup)));
        m_switches.push_back (&setup.inputs.state->active);
    }
}

AudioClient& FollowerWiring::getBandChain (int band, AudioClient& bandClient) noexcept
{
    auto& wrapper = m_wrappers[static_cast<size_t> (band)];
    return wrapper != nullptr ? static_cast<AudioClient&> (*wrapper) : bandClient;
}

std::vector<SlidingMaximum*> FollowerWiring::getWindows() const
{
    std::vector<SlidingMaximum*> windows;
    // The pointers lead into the followers' cores and hold only as long as the wrappers do.
    for (auto* follower : m_followers)
        windows.push_back (&follower->getOwnCore().getWindow());
    return windows;
}

bool FollowerWiring::anyBusy() const noexcept
{
    for (const auto* follower : m_followers)
        if (follower->isBusy())
            return true;
    return false;
}

bool FollowerWiring::readInput() const noexcept
{
    if (m_followers.empty())
        return false;
    if (!EnvelopeFollowerProcessorWarpelRack::mayBeWatched (m_document, static_cast<int> (m_warpelId)))
        return std::any_of (m_switches.begin(), m_switches.end(),
                            [] (const auto* active) { return active->m_value; });
    // While watched, an inactive follower can need the input too, so the switches alone do not
    // decide.
    return std::any_of (m_followers.begin(), m_followers.end(),
                        [] (const auto* follower) { return follower->readsInput(); });
}
} // namespace wr
