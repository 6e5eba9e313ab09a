/*
 * Taps one band's audio for the oscilloscope around the band's mixer. `process` writes the band
 * input and the side block, runs the mixer, then writes the same band block again as output. When
 * the mixer has latency, the two early taps first go through delays of that length. The tap flags
 * only decide what is written; the mixer runs for every block.
 */
#include "dsp/bands/OscilloscopeClient.h"

#include "dsp/core/AbstractOscilloscopeProcessor.h"
#include "dsp/core/BlockOperations.h"
#include "dsp/delay/SampleDelay.h"

#include <algorithm>

namespace wr
{
OscilloscopeClient::OscilloscopeClient (AudioNodeContext* context, StereoBlock& bandBlock,
                                        StereoBlock& sideBlock, DryWet& mixer,
                                        AbstractOscilloscopeProcessor* scope)
    : AudioClient (context), m_bandBlock (bandBlock), m_sideBlock (sideBlock), m_mixer (mixer),
      m_scope (scope)
{
    // The delays are created here because `process` must not allocate. With no latency reported
    // now, both stay null and `process` writes the taps undelayed.
    if (mixer.hasLatency())
    {
        m_inputDelay = std::make_unique<SampleDelay> (this, nullptr, DryWet::maximumLatency);
        m_sideDelay = std::make_unique<SampleDelay> (this, nullptr, DryWet::maximumLatency);
    }
}

OscilloscopeClient::~OscilloscopeClient() = default;

void OscilloscopeClient::write (int layer, const StereoBlock& block, int n) noexcept
{
    // Layers count from 0, so a scope with 2 layers takes layers 0 and 1 and drops the side layer
    // 2.
    if (m_scope == nullptr || !m_scope->isEnabled() || m_scope->isFrozen() ||
        m_scope->getNumLayers() <= layer)
        return;

    // A constant block is written as the samples it stands for (silence only when its value is 0).
    const StereoBlock* source = &block;
    StereoBlock expanded;
    if (!block.perSample)
    {
        BlockOperations::copy (expanded, block, n);
        expanded.expand (n);
        source = &expanded;
    }
    const auto flag = m_scope->getTimingFlag();
    const bool query = m_scope->getTimingQuery();
    if (m_scope->isLayerStereo (layer))
        m_scope->writeStereo (layer, source->left, source->right, n, flag, query);
    else
        m_scope->writeMono (layer, source->left, n, flag, query);
}

void OscilloscopeClient::process (int n)
{
    if (m_tapInput)
    {
        const int latency = m_mixer.getLatencySamples();
        if (latency > 0 && m_inputDelay != nullptr)
        {
            const int d = std::min (latency, m_inputDelay->getRingSize());
            StereoBlock delayed;
            // `processTo` takes plain sample pointers and cannot see the flag, so a constant block
            // is expanded first and the result is flagged by hand.
            m_bandBlock.expand (n);
            m_inputDelay->leftDelay = m_inputDelay->rightDelay = d;
            m_inputDelay->processTo (m_bandBlock.left, m_bandBlock.right, delayed.left, delayed.right, n);
            delayed.perSample = true;
            write (0, delayed, n);

            // Expanding the copy leaves the module's own side block as it was.
            BlockOperations::copy (delayed, m_sideBlock, n);
            delayed.expand (n);
            m_sideDelay->leftDelay = m_sideDelay->rightDelay = d;
            m_sideDelay->processTo (delayed.left, delayed.right, delayed.left, delayed.right, n);
            write (2, delayed, n);
        }
        else
        {
            write (0, m_bandBlock, n);
            write (2, m_sideBlock, n);
        }
    }

    m_mixer.process (n);

    if (m_tapOutput)
        write (1, m_bandBlock, n);
}

void OscilloscopeClient::reset()
{
    m_mixer.reset();
    if (m_inputDelay != nullptr)
    {
        m_inputDelay->clear();
        m_sideDelay->clear();
    }
}
} // namespace wr
