/*
 * Fills a monitor buffer once per block and later writes it over the main output. prepareBlock
 * sizes the buffer and either copies the chosen input bus into it or leaves it silent for
 * pushMonitorSignal to fill piece by piece; applyToOutput comes last. m_writePosition restarts at
 * 0 in prepareBlock and marks where the next piece goes, so the calls must keep this order within
 * a block.
 */
#include "plugin/services/InputMonitoringProcessor.h"

#include <algorithm>

namespace wr
{
InputMonitoringProcessor::InputMonitoringProcessor (AudioNodeContext* nodeContext,
                                                    juce::AudioProcessor& processor,
                                                    InputMonitoringStateModel& state)
    : AudioNode (nodeContext), m_processor (processor), m_state (state), m_monitorBuffer (2, reservedSamples)
{
    // A new AudioBuffer has unspecified contents, and getMonitorBuffer may be read before the
    // first block.
    m_monitorBuffer.clear();
    m_delay = std::make_unique<LatencyCompensationDelay> (this, nullptr);
}

InputMonitoringProcessor::~InputMonitoringProcessor() = default;

int InputMonitoringProcessor::getMainOutputChannels() const noexcept
{
    // A missing or disabled main output counts as 0 channels, which makes applyToOutput copy
    // nothing.
    const auto* bus = m_processor.getBus (false, 0);
    return bus != nullptr && bus->isEnabled() ? bus->getNumberOfChannels() : 0;
}

void InputMonitoringProcessor::clearMonitor() noexcept
{
    if (!m_monitorBuffer.hasBeenCleared())
        m_monitorBuffer.clear();
}

void InputMonitoringProcessor::prepareBlock (juce::AudioBuffer<float>& buffer)
{
    // Offline rendering never monitors: switch it off before the first offline block is heard.
    if (m_processor.isNonRealtime() && m_state.mode.m_value != InputMonitoringMode::Off)
        m_state.mode.getSimpleModifier()->setValue (InputMonitoringMode::Off, StateUpdateContext (0));

    const auto mode = m_state.mode.m_value;
    if (mode == InputMonitoringMode::Off)
        return;

    const int numSamples = buffer.getNumSamples();
    // At least two channels even for a mono output, because channels 0 and 1 are both written
    // below and in pushMonitorSignal. The last argument keeps the existing storage when it is
    // large enough.
    m_monitorBuffer.setSize (std::max (getMainOutputChannels(), 2), numSamples, false, false, true);
    m_writePosition = 0;

    if (mode != InputMonitoringMode::InputBus)
    {
        clearMonitor(); // the detectors fill it during the block
        return;
    }

    const int source = static_cast<int> (m_state.source.m_value);
    const auto* bus =
        source >= 0 && source < m_processor.getBusCount (true) ? m_processor.getBus (true, source) : nullptr;
    if (bus == nullptr || !bus->isEnabled() || bus->getNumberOfChannels() == 0)
    {
        clearMonitor();
        return;
    }

    const int offset = m_processor.getChannelIndexInProcessBlockBuffer (true, source, 0);
    const auto& layout = bus->getCurrentLayout();
    // Indices are -1 for absent channels. A mono bus has no left, so its centre feeds both sides.
    int left = layout.getChannelIndexForType (juce::AudioChannelSet::left);
    int right = layout.getChannelIndexForType (juce::AudioChannelSet::right);
    if (left < 0)
        left = right = layout.getChannelIndexForType (juce::AudioChannelSet::centre);

    // With the bus starting at channel 2 and right at index 1, channel 3 is read, so the buffer
    // needs at least 4 channels.
    if (left < 0 || right < 0 || offset + std::max (left, right) >= buffer.getNumChannels())
    {
        clearMonitor();
        return;
    }

    m_monitorBuffer.copyFrom (0, 0, buffer, offset + left, 0, numSamples);
    m_monitorBuffer.copyFrom (1, 0, buffer, offset + right, 0, numSamples);
    // Marks the block as full, so a detector's push finds no room and cannot overwrite the bus
    // signal.
    m_writePosition = numSamples;
}

void InputMonitoringProcessor::pushMonitorSignal (const float* left, const float* right, int count)
{
    // Bounded by the block and the delay line, whatever a caller hands in.
    count = std::min (count, m_monitorBuffer.getNumSamples() - m_writePosition);
    if (count <= 0 || left == nullptr)
        return;

    // Only the latency the tap has not yet had is added: 512 in total with 128 at the tap gives
    // 384. A tap later than the total gets 0.
    const int delay = std::clamp (m_latency - m_tapLatency, 0, m_delay->getRingSize());
    m_delay->leftDelay = delay;
    m_delay->rightDelay = delay;
    // Taking the write pointers marks the buffer as holding a signal.
    m_delay->processTo (left, right != nullptr ? right : left,
                        m_monitorBuffer.getWritePointer (0) + m_writePosition,
                        m_monitorBuffer.getWritePointer (1) + m_writePosition, count);
    m_writePosition += count;
}

void InputMonitoringProcessor::applyToOutput (juce::AudioBuffer<float>& buffer)
{
    if (m_state.mode.m_value == InputMonitoringMode::Off)
        return;

    // The smallest count wins, so a mono output takes channel 0 only.
    const int channels =
        std::min ({getMainOutputChannels(), buffer.getNumChannels(), m_monitorBuffer.getNumChannels()});
    const int numSamples = std::min (buffer.getNumSamples(), m_monitorBuffer.getNumSamples());
    for (int channel = 0; channel < channels; ++channel)
        buffer.copyFrom (channel, 0, m_monitorBuffer, channel, 0, numSamples);
}
} // namespace wr
