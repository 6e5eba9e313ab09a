#include "plugin/services/MidiPortsProcessor.h"

#include "texts/Texts.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventFactory.h"

namespace wr
{
MidiInputCallback::MidiInputCallback()
{
    for (auto& buffer : m_buffers)
        buffer.ensureSize (reservedBytes);
}

void MidiInputCallback::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    receive (message);
}

void MidiInputCallback::receive (const juce::MidiMessage& message)
{
    const int channel = m_channel.load();
    if (channel != 0)
    {
        const auto* data = message.getRawData();
        const int status = message.getRawDataSize() > 0 ? data[0] : 0;
        // System messages have no channel: with a channel chosen, they are dropped too.
        const int messageChannel = status < 0xf0 ? (status & 0x0f) + 1 : 0;
        if (messageChannel != channel)
            return;
    }

    std::lock_guard<std::mutex> lock (m_lock);
    m_buffers[m_current].addEvent (message, 0);
}

void MidiInputCallback::takeReceived (juce::MidiBuffer& midi) noexcept
{
    // An append in progress keeps its messages for the next block instead of making the audio thread wait.
    if (!m_lock.try_lock())
        return;
    const int read = m_current;
    const int next = 1 - read;
    m_buffers[next].clear();
    m_current = next;
    m_lock.unlock();

    // Every message sits at sample 0 in order of arrival, so the half is the block's MIDI as it is. Swapping
    // hands it over without copying or allocating; the half keeps the block buffer's (cleared) storage and
    // is cleared again before it receives.
    midi.clear();
    midi.swapWith (m_buffers[read]);
}

void MidiInputCallback::discardReceived()
{
    std::lock_guard<std::mutex> lock (m_lock);
    for (auto& buffer : m_buffers)
        buffer.clear();
}

MidiPortsProcessor::MidiPortsProcessor (AudioNodeContext* nodeContext, EventFactory& reports,
                                        std::unique_ptr<MidiDeviceBackend> backend)
    : AudioNode (nodeContext), m_reports (reports), m_backend (std::move (backend))
{
    for (const auto& device : m_backend->getAvailableDevices())
        m_inputDeviceNames.add (device.name);
    m_midiInputCallback = std::make_unique<MidiInputCallback>();
    startTimer (pollIntervalMs);
}

MidiPortsProcessor::~MidiPortsProcessor()
{
    stopTimer();
    if (m_midiInput != nullptr)
        m_midiInput->stop();
    for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it)
        it->reset();
    m_listeners.clear();
    m_midiInput.reset();
    m_midiInputCallback.reset();
}

void MidiPortsProcessor::setMidiState (MidiState& state)
{
    addMidiInStates (state.inDevice, state.inChannel);
}

void MidiPortsProcessor::addMidiInStates (StateValue<MidiDevice>& device, StateValue<MidiChannel>& channel)
{
    m_listeners.emplace_back (device.addValueListener (true, [this] (MidiDevice value)
                                                       { deviceChanged (static_cast<int> (value)); }));
    m_listeners.emplace_back (channel.addValueListener (
        true, [this] (MidiChannel value) { m_midiInputCallback->setChannel (static_cast<int> (value)); }));
}

void MidiPortsProcessor::deviceChanged (int device)
{
    m_selectedInputDevice.store (device);
    // Audio-side values change on the audio thread or, while no block runs, on the message thread; only the
    // message thread may open or close a device. The thread is told by its id: asking the message manager
    // takes its mutex, which the audio thread must not wait on.
    if (juce::Thread::getCurrentThreadId() == m_messageThread)
    {
        m_requestedDevice.store (noRequest);
        openDevice (device);
    }
    else
    {
        m_requestedDevice.store (device);
    }
}

void MidiPortsProcessor::applyPendingDeviceChange()
{
    const int device = m_requestedDevice.exchange (noRequest);
    if (device != noRequest)
        openDevice (device);
}

void MidiPortsProcessor::openDevice (int device)
{
    if (m_midiInput != nullptr)
        m_midiInput->stop();

    if (device == 0)
    {
        m_midiInput.reset();
        return;
    }

    // The device list of this moment: devices may have come and gone since the names were listed.
    const auto devices = m_backend->getAvailableDevices();
    const juce::String identifier =
        device >= 1 && device - 1 < devices.size() ? devices[device - 1].identifier : juce::String();
    std::unique_ptr<MidiDeviceBackend::OpenDevice> opened;
    if (identifier.isNotEmpty())
        opened = m_backend->openDevice (identifier, *m_midiInputCallback);

    m_midiInput = std::move (opened);
    if (m_midiInput != nullptr)
    {
        m_midiInputCallback->discardReceived();
        m_midiInput->start();
    }
    else
    {
        TextCatalogue::initialiseFromPreferences(); // loads once; a no-op afterwards
        m_reports.postEvent (StringEvent (reportActionId, Texts::get().errorMidiOpenDeviceFailed.text));
    }
}

void MidiPortsProcessor::processMidiInput (juce::MidiBuffer& midi)
{
    if (isMidiInputFromHost())
        return;
    midi.clear();
    m_midiInputCallback->takeReceived (midi);
}

void MidiPortsProcessor::finishMidiBlock (juce::AudioBuffer<float>&, juce::MidiBuffer& midi)
{
    if (!isMidiInputFromHost())
        midi.clear();
}
} // namespace wr
