#include "plugin/framework/WarpelProcessor.h"

#include "dsp/core/AudioMath.h"
#include "state/document/PluginState.h"

#include <cstring>

WarpelProcessor::WarpelProcessor (AudioNodeContext* context, AllPorts& ports, PluginState& document,
                                  WarpelId id)
    : AudioClient (context), m_warpelId (id), m_allPorts (ports), m_document (document),
      m_moduleState (*document.getModuleState (id)), m_valueSmoothers (context)
{
}

WarpelProcessor::~WarpelProcessor() = default;

void WarpelProcessor::reset()
{
    resetSmoothing (false);
    resetDsp();
    m_pendingEvents.clear();
}

void WarpelProcessor::resetSmoothing (bool)
{
    m_valueSmoothers.reset();
}

void WarpelProcessor::scheduleEvents (const TriggerEventList& events, int numSamples)
{
    for (const auto& incoming : events)
    {
        int t = incoming.time + m_upstreamLatency;
        if (incoming.source != TriggerEvent::audio)
            t += m_triggerLatency;
        if (incoming.type == TriggerEvent::fireWave)
        {
            auto* userWave = m_document.getUserWave (incoming.userWave);
            if (userWave == nullptr)
                continue;
            const auto& target = userWave->targetWave.m_value;
            if (target.warpelId == m_warpelId && target.localSectionIndex >= 0)
            {
                auto copy = incoming;
                copy.time = t + getExtraLatency();
                m_pendingEvents.insertSorted (copy);
            }
            auto& indicator = userWave->triggerIndicator;
            indicator.getSimpleModifier()->setValue (!indicator.m_value, indicator.getDefaultContext());
        }
        else if (incoming.type == TriggerEvent::noteOn)
        {
            auto copy = incoming;
            copy.time = t + getExtraLatency();
            m_pendingEvents.insertSorted (copy);
        }
    }

    auto* audioMath = m_context != nullptr ? &m_context->getAudioMath() : nullptr;
    int p = 0;
    while (!m_pendingEvents.empty() && m_pendingEvents.front().time < numSamples)
    {
        const int e = m_pendingEvents.front().time;
        if (e > p)
        {
            processBlock (p, e - p);
            if (audioMath != nullptr)
                audioMath->advance (e - p);
            p = e;
        }
        while (!m_pendingEvents.empty() && m_pendingEvents.front().time == e)
        {
            const auto event = m_pendingEvents.front();
            m_pendingEvents.eraseFront();
            switch (event.type)
            {
            case TriggerEvent::fireWave:
                onWaveSelected (event);
                break;
            case TriggerEvent::preTrigger:
                retriggerMatchingSections (event);
                break;
            case TriggerEvent::noteOn:
                handleTrigger (event);
                break;
            default:
                break;
            }
        }
    }
    if (p < numSamples)
        processBlock (p, numSamples - p);
    if (p > 0 && audioMath != nullptr)
        audioMath->advance (-p);
    m_pendingEvents.shiftAll (-numSamples);
}

void WarpelProcessor::processBlock (int offset, int n)
{
    auto& chain = m_allPorts.getStereo (AllPorts::chain);
    auto& sidechain = m_allPorts.getStereo (AllPorts::sidechainInput);
    auto& working = m_allPorts.getStereo (AllPorts::moduleWorking);
    auto& inputCopy = m_allPorts.getStereo (AllPorts::moduleInputCopy);
    auto& sidechainCopy = m_allPorts.getStereo (AllPorts::moduleSidechainCopy);
    chain.expand (maxBlockSize);
    sidechain.expand (maxBlockSize);

    const auto bytes = sizeof (float) * static_cast<size_t> (n);
    for (int c = 0; c < 2; ++c)
    {
        std::memcpy (working.channel (c), chain.channel (c) + offset, bytes);
        std::memcpy (inputCopy.channel (c), chain.channel (c) + offset, bytes);
        std::memcpy (sidechainCopy.channel (c), sidechain.channel (c) + offset, bytes);
    }
    working.perSample = inputCopy.perSample = sidechainCopy.perSample = true;

    m_valueSmoothers.process (n);
    processModulation (n);
    if (m_document.autoSuspendLevel.m_value == Defs::AutoSuspendLevel::Running)
        process (n);
    postProcessAudio (n);

    working.expand (n);
    sidechainCopy.expand (n);
    for (int c = 0; c < 2; ++c)
    {
        std::memcpy (chain.channel (c) + offset, working.channel (c), bytes);
        std::memcpy (sidechain.channel (c) + offset, sidechainCopy.channel (c), bytes);
    }
    chain.perSample = sidechain.perSample = true;
}
