/*
 * Puts a band's followers in front of the module's own client: they are appended at build time,
 * and a block then runs them in that order before the inner client. The first follower added fixes
 * the document and module, which lets a block ask once whether followers may be watched and hand
 * them the same answer. The mixer reaches the wrappers through a provider that looks them up by
 * band.
 */
#include "modulation/envelope/EnvelopeFollowerWarpelRackWrapper.h"

#include <juce_core/juce_core.h>

namespace wr
{
EnvelopeFollowerWarpelRackWrapper::EnvelopeFollowerWarpelRackWrapper (AudioNodeContext* context,
                                                                      StereoBlock& bandAudio,
                                                                      AudioClient& inner)
    : AudioClient (context), m_inner (inner), m_bandAudio (bandAudio)
{
}

EnvelopeFollowerWarpelRackWrapper::~EnvelopeFollowerWarpelRackWrapper()
{
    // A vector's own destructor leaves the order of its elements' destruction open, so popping
    // from the back fixes it.
    while (!m_followers.empty())
        m_followers.pop_back();
}

EnvelopeFollowerProcessorWarpelRack&
EnvelopeFollowerWarpelRackWrapper::addFollower (std::unique_ptr<EnvelopeFollowerProcessorWarpelRack> follower)
{
    jassert (follower != nullptr);
    if (m_followers.empty())
    {
        m_document = &follower->getDocument();
        m_moduleId = follower->getModuleId();
    }
    jassert (m_document == &follower->getDocument() && m_moduleId == follower->getModuleId());
    m_followers.push_back (std::move (follower));
    return *m_followers.back();
}

void EnvelopeFollowerWarpelRackWrapper::process (int count)
{
    if (!m_followers.empty())
    {
        // Needs at least one follower, since m_document stays null until the first is added.
        const bool watched = EnvelopeFollowerProcessorWarpelRack::mayBeWatched (*m_document, m_moduleId);
        for (auto& follower : m_followers)
            follower->process (count, watched);
    }
    m_inner.process (count);
}

void EnvelopeFollowerWarpelRackWrapper::reset()
{
    for (auto& follower : m_followers)
        follower->reset();
    m_inner.reset();
}

void EnvelopeFollowerWarpelRackWrapper::releaseResources()
{
    for (auto& follower : m_followers)
        follower->releaseResources();
}

bool EnvelopeFollowerWarpelRackWrapper::isAnyFollowerBusy() const noexcept
{
    for (const auto& follower : m_followers)
        if (follower->isBusy())
            return true;
    return false;
}

EnvelopeFollowerProcessorWarpelRack* EnvelopeFollowerWarpelRackWrapper::getFollower (int index) const noexcept
{
    return index >= 0 && index < getNumFollowers() ? m_followers[static_cast<size_t> (index)].get() : nullptr;
}

PerBandClientProvider asReferencePerBandProvider (const EnvelopeFollowerWrappers& wrappers)
{
    // The lambda holds a reference to the array, which must outlive the provider; wrappers put in
    // later are still found.
    return [&wrappers] (Defs::Band band) -> AudioClient&
    {
        const auto index = static_cast<size_t> (band);
        jassert (index < wrappers.size() && wrappers[index] != nullptr);
        return *wrappers[index];
    };
}
} // namespace wr
