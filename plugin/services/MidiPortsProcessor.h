#pragma once

#include "dsp/core/AudioNode.h"
#include "plugin/services/MidiDeviceBackend.h"
#include "state/document/MidiState.h"
#include "state/model/SimpleStateModel.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace wr
{
class EventFactory;

/** What the host-facing processor and the MIDI set-up dialog see of the MIDI ports. */
class AbstractMidiPortsProcessor
{
public:
    virtual ~AbstractMidiPortsProcessor() = default;

    /** Audio thread, before MIDI becomes trigger events: replaces the block's MIDI by the device's. */
    virtual void processMidiInput (juce::MidiBuffer& midi) = 0;
    /** Audio thread, after all chunks: device MIDI is not passed back to the host. */
    virtual void finishMidiBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) = 0;
    virtual void setMidiState (MidiState& state) = 0;
    virtual juce::StringArray getMidiInputDeviceNames() const = 0;
    virtual bool isMidiInputFromHost() const = 0;
    virtual bool isMidiOutputToHost() const = 0;
};

/** Receives the open device's messages on the platform's MIDI thread into one half of a double buffer,
    filtered by channel. The audio thread switches the halves and reads the other one; the switch and the
    appends are serialised by a short lock that the audio thread only tries, so it never waits: while an
    append holds the lock the switch waits for the next block, and no message is lost or delivered twice. */
class MidiInputCallback : public juce::MidiInputCallback
{
public:
    /** Room reserved in each half so that ordinary traffic never allocates. */
    static constexpr size_t reservedBytes = 8192;

    MidiInputCallback();

    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    /** The MIDI thread's work, also the test seam: filter and append. */
    void receive (const juce::MidiMessage& message);

    /** 0 every channel, 1 to 16 that channel only. Any thread. */
    void setChannel (int channel) noexcept { m_channel.store (channel); }
    int getChannel() const noexcept { return m_channel.load(); }

    /** Audio thread: when the halves can be switched now, the received messages go into `midi` (which the
        caller has cleared) at sample 0, in order of arrival. Never allocates, never waits. */
    void takeReceived (juce::MidiBuffer& midi) noexcept;

    /** Message thread, before a device starts: drops what an earlier device left unread. */
    void discardReceived();

private:
    juce::MidiBuffer m_buffers[2];
    int m_current = 0;
    std::mutex m_lock;
    std::atomic<int> m_channel{1};
};

/** Takes MIDI input from one of the computer's MIDI input devices instead of the host, as the audio-side
    "midi" settings say. Opening and closing a device may block, so it never happens on the audio thread: the
    settings' listeners only record the wish, and the message thread applies it (at once when the change
    arrives there, otherwise from a timer). */
class MidiPortsProcessor : public AudioNode, public AbstractMidiPortsProcessor, private juce::Timer
{
public:
    /** Lists the devices present now. `reports` receives the error report of a device that cannot be opened
        (id 2). Message thread. */
    MidiPortsProcessor (
        AudioNodeContext* nodeContext, EventFactory& reports,
        std::unique_ptr<MidiDeviceBackend> backend = MidiDeviceBackend::createSystemBackend());
    ~MidiPortsProcessor() override;

    void processMidiInput (juce::MidiBuffer& midi) override;
    void finishMidiBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void setMidiState (MidiState& state) override;
    /** Listens to both values, applying their current values at once. */
    void addMidiInStates (StateValue<MidiDevice>& device, StateValue<MidiChannel>& channel);
    juce::StringArray getMidiInputDeviceNames() const override { return m_inputDeviceNames; }
    bool isMidiInputFromHost() const override { return m_selectedInputDevice.load() == 0; }
    bool isMidiOutputToHost() const override { return true; }

    /** Message thread: opens or closes the device a change asked for. Runs from the timer; public so that an
        owner draining the audio queue on the message thread can apply the change at once. */
    void applyPendingDeviceChange();

    bool isDeviceOpen() const noexcept { return m_midiInput != nullptr; }
    MidiInputCallback& getCallback() noexcept { return *m_midiInputCallback; }

    /** How often the message thread looks for a device change. */
    static constexpr int pollIntervalMs = 20;

private:
    void deviceChanged (int device);
    void openDevice (int device);
    void timerCallback() override { applyPendingDeviceChange(); }

    EventFactory& m_reports;
    std::unique_ptr<MidiDeviceBackend> m_backend;
    juce::StringArray m_inputDeviceNames;
    std::atomic<int> m_selectedInputDevice{0};
    /** The device the message thread should open; `noRequest` when it is up to date. */
    std::atomic<int> m_requestedDevice{noRequest};
    std::unique_ptr<MidiDeviceBackend::OpenDevice> m_midiInput;
    std::vector<std::unique_ptr<StateValueListener>> m_listeners;
    std::unique_ptr<MidiInputCallback> m_midiInputCallback;
    /** The message thread, which constructs the processor. */
    const juce::Thread::ThreadID m_messageThread = juce::Thread::getCurrentThreadId();

    static constexpr int noRequest = -1;
};
} // namespace wr
