/*
 * Runs MidiPortsProcessor against fake devices, then once against the real ALSA sequencer. A
 * change of device or channel in MidiState reaches the processor, which opens a device through the
 * backend. Messages given to its MidiInputCallback wait there until processMidiInput moves them
 * into the block's buffer, and finishMidiBlock ends the block. Errors travel as string events
 * through a task queue, so a test sees them only after executing that queue. Devices are opened
 * and closed on the message thread, so tests that change the selection elsewhere must run the
 * message loop before the device follows.
 */
#include "support/MessageLoop.h"
#include "support/TestHelpers.h"

#include "plugin/services/MidiPortsProcessor.h"
#include "texts/Texts.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/EventFactory.h"
#include "runtime/tasks/TaskQueue.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace wr
{
namespace
{
    /** Devices behind the seam: `count` devices; records where devices are opened and closed. */
    class FakeBackend : public MidiDeviceBackend
    {
    public:
        // What the fake devices did. It has to outlive them, because a device still writes here
        // from its destructor. Nothing locks it, so a device call from a second thread could race
        // with the message thread's.
        struct Log
        {
            int opened = 0, started = 0, stopped = 0, closed = 0;
            std::vector<std::thread::id> threads;
        };

        class Device : public OpenDevice
        {
        public:
            explicit Device (Log& log) : m_log (log) {}
            // Closing has no call of its own: a device counts as closed when its owner destroys
            // it.
            ~Device() override { note (m_log.closed); }
            void start() override { note (m_log.started); }
            void stop() override { note (m_log.stopped); }

        private:
            // Counts and records the thread together, so each start, stop and close leaves an
            // entry in the thread list that a test can check.
            void note (int& counter)
            {
                ++counter;
                m_log.threads.push_back (std::this_thread::get_id());
            }
            Log& m_log;
        };

        FakeBackend (int count, Log& log) : m_count (count), m_log (log) {}

        juce::Array<juce::MidiDeviceInfo> getAvailableDevices() override
        {
            juce::Array<juce::MidiDeviceInfo> devices;
            // Names and identifiers count from 1, as the selection does: with two devices,
            // selection 2 is "Device 2" with "id2", and 0 stands for the host.
            for (int i = 0; i < m_count; ++i)
                devices.add ({"Device " + juce::String (i + 1), "id" + juce::String (i + 1)});
            return devices;
        }

        // Accepts whatever identifier it gets and ignores the callback, so no messages arrive from
        // here; tests feed the processor's own callback instead.
        std::unique_ptr<OpenDevice> openDevice (const juce::String& identifier,
                                                juce::MidiInputCallback&) override
        {
            ++m_log.opened;
            m_log.threads.push_back (std::this_thread::get_id());
            return std::make_unique<Device> (m_log);
        }

    private:
        int m_count;
        Log& m_log;
    };

    /** A MIDI ports processor over fake devices, with its settings node and its report queue. */
    struct Ports
    {
        // Builds the report path before the processor that posts into it, and connects the state
        // last, when everything a change can trigger exists.
        explicit Ports (int devices = 2)
        {
            juce::MessageManager::getInstance(); // this thread is the message thread
            // The queue takes ownership of the factory; the raw pointer is valid as long as the
            // queue lives.
            reports = &queue.addFactory (std::make_unique<EventFactory> (dispatcher));
            reports->setEnabled (true);
            // The cast relies on events with this action id being StringEvents.
            responder = EventResponder::callFunctionOn (
                dispatcher, {reportActionId},
                [this] (const Event& event) { texts.add (static_cast<const StringEvent&> (event).m_text); });
            ports = std::make_unique<MidiPortsProcessor> (nullptr, *reports,
                                                          std::make_unique<FakeBackend> (devices, log));
            ports->setMidiState (state);
        }

        void select (int device) { state.inDevice.getSimpleModifier()->setValue (MidiDevice (device), 0); }
        void channel (int c) { state.inChannel.getSimpleModifier()->setValue (MidiChannel (c), 0); }

        // Delivers the queued events, then hands over the texts and leaves the list empty, so a
        // second call returns only what was reported since.
        juce::StringArray takeReports()
        {
            queue.executeAll();
            return std::exchange (texts, {});
        }

        // The order of the members matters: they are destroyed from the last to the first, so the
        // processor and its open device go while the log, the state and the report queue still
        // exist.
        EventDispatcher dispatcher;
        TaskQueue queue{64};
        EventFactory* reports = nullptr;
        std::unique_ptr<EventResponder> responder;
        juce::StringArray texts;
        FakeBackend::Log log;
        MidiState state;
        std::unique_ptr<MidiPortsProcessor> ports;
    };

    std::vector<juce::MidiMessage> eventsOf (const juce::MidiBuffer& midi,
                                             std::vector<int>* positions = nullptr)
    {
        std::vector<juce::MidiMessage> messages;
        for (const auto meta : midi)
        {
            messages.push_back (meta.getMessage());
            if (positions != nullptr)
                positions->push_back (meta.samplePosition);
        }
        return messages;
    }

    // The note sits at sample 17 so that it can be told from device messages, which are placed at
    // sample 0.
    juce::MidiBuffer hostMidi()
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 17);
        return midi;
    }
} // namespace

TEST (MidiPorts, ChannelFilter)
{
    // The low four bits of a channel message hold the channel counted from 0: 0x92 is a note-on
    // for channel 3 and passes filter 3, while 0x90 is channel 1 and does not. Clock, 0xf8, has no
    // channel and passes only with filter 0, which admits every channel.
    const struct
    {
        int channel;
        juce::uint8 status;
        bool passes;
    } cases[] = {
        {3, 0x92, true}, {3, 0x90, false}, {3, 0xf8, false}, {0, 0x92, true},
        {0, 0x90, true}, {0, 0xf8, true},  {16, 0x9f, true}, {1, 0x91, false},
    };

    for (const auto& c : cases)
    {
        MidiInputCallback callback;
        callback.setChannel (c.channel);
        const juce::uint8 bytes[] = {c.status, 64, 100};
        // Clock is a message of one byte, so it must not be built from the three bytes of a note.
        callback.receive (c.status == 0xf8 ? juce::MidiMessage (0xf8) : juce::MidiMessage (bytes, 3));
        juce::MidiBuffer midi;
        callback.takeReceived (midi);
        EXPECT_EQ (midi.getNumEvents(), c.passes ? 1 : 0) << c.channel << " " << int (c.status);
    }
}

TEST (MidiPorts, DeviceMessagesReplaceTheHostsAtSampleZeroInOrder)
{
    Ports p;
    EXPECT_EQ (p.ports->getMidiInputDeviceNames(), juce::StringArray ("Device 1", "Device 2"));

    // The host's MIDI while no device is selected: untouched at both ends of the block.
    auto midi = hostMidi();
    p.ports->processMidiInput (midi);
    juce::AudioBuffer<float> audio (2, 16);
    p.ports->finishMidiBlock (audio, midi);
    EXPECT_EQ (midi.getNumEvents(), 1);
    EXPECT_TRUE (p.ports->isMidiInputFromHost());

    p.select (2);
    EXPECT_TRUE (p.ports->isDeviceOpen());
    EXPECT_EQ (p.log.opened, 1);
    EXPECT_EQ (p.log.started, 1);
    EXPECT_FALSE (p.ports->isMidiInputFromHost());

    auto& callback = p.ports->getCallback();
    callback.setChannel (0);
    for (int note : {60, 64, 67})
        callback.receive (juce::MidiMessage::noteOn (1, note, 0.5f));

    midi = hostMidi();
    std::vector<int> positions;
    p.ports->processMidiInput (midi);
    const auto messages = eventsOf (midi, &positions);
    ASSERT_EQ (messages.size(), 3u); // the host's note is gone
    EXPECT_EQ (messages[0].getNoteNumber(), 60);
    EXPECT_EQ (messages[1].getNoteNumber(), 64);
    EXPECT_EQ (messages[2].getNoteNumber(), 67);
    EXPECT_EQ (positions, std::vector<int> ({0, 0, 0}));

    // Nothing is passed back to the host, and nothing is delivered twice.
    p.ports->finishMidiBlock (audio, midi);
    EXPECT_TRUE (midi.isEmpty());
    // A fresh host note goes in and nothing comes out: the host is still replaced, and the three
    // device notes were used up by the block before.
    midi = hostMidi();
    p.ports->processMidiInput (midi);
    EXPECT_TRUE (midi.isEmpty());

    // Back to the host's MIDI: the device is stopped and closed, host MIDI from the next block.
    p.select (0);
    EXPECT_FALSE (p.ports->isDeviceOpen());
    EXPECT_EQ (p.log.closed, 1);
    midi = hostMidi();
    p.ports->processMidiInput (midi);
    EXPECT_EQ (midi.getNumEvents(), 1);
    EXPECT_TRUE (p.takeReports().isEmpty());
}

TEST (MidiPorts, AMissingDeviceIsReportedOnceAndSilencesTheHost)
{
    Ports p (2);
    // Only two devices exist. The processor finds that 5 is out of range without asking the
    // backend to open anything, hence the count of 0 below.
    p.select (5);
    EXPECT_FALSE (p.ports->isDeviceOpen());
    EXPECT_EQ (p.log.opened, 0);
    const auto reports = p.takeReports();
    ASSERT_EQ (reports.size(), 1);
    EXPECT_EQ (reports[0], Texts::get().errorMidiOpenDeviceFailed.text);
    EXPECT_TRUE (reports[0].isNotEmpty());

    // The selection decides, not whether a device is open: the host's notes are dropped even
    // though nothing replaces them. Further blocks must not repeat the report.
    auto midi = hostMidi();
    p.ports->processMidiInput (midi);
    EXPECT_TRUE (midi.isEmpty());
    p.ports->processMidiInput (midi);
    EXPECT_TRUE (p.takeReports().isEmpty());
}

TEST (MidiPorts, AudioBlocksNeverOpenCloseOrAllocate)
{
    Ports p;
    const auto messageThread = std::this_thread::get_id();

    // A change that arrives while the audio side drains its queue on the audio thread only records the wish.
    std::atomic<bool> playing{true};
    // Keeps messages arriving during the audio blocks, so taking them is tested while another
    // thread is adding more.
    std::thread midiThread (
        [&]
        {
            while (playing.load())
                p.ports->getCallback().receive (juce::MidiMessage::noteOn (3, 60, 0.5f));
        });
    std::thread audio (
        [&]
        {
            p.select (1);
            p.channel (3);
            auto midi = hostMidi();
            juce::AudioBuffer<float> buffer;
            // Counting starts after the selection and the host buffer are set up, so only the 200
            // blocks are measured.
            wr::test::AllocationCounter counter;
            for (int block = 0; block < 200; ++block)
            {
                p.ports->processMidiInput (midi);
                p.ports->finishMidiBlock (buffer, midi);
            }
            EXPECT_EQ (counter.count(), 0);
        });
    // The audio thread is joined first, so messages keep coming until its last block.
    audio.join();
    playing.store (false);
    midiThread.join();
    EXPECT_EQ (p.log.opened, 0);
    // The channel applies without the message loop, whereas the device is still unopened at this
    // point.
    EXPECT_EQ (p.ports->getCallback().getChannel(), 3);

    // The message thread applies it (from its timer).
    wr::test::runMessageLoopUntil ([&] { return p.ports->isDeviceOpen(); });
    EXPECT_TRUE (p.ports->isDeviceOpen());

    std::thread close ([&] { p.select (0); });
    close.join();
    // The switch to the host shows at once, before the message loop has closed the device.
    EXPECT_TRUE (p.ports->isMidiInputFromHost());
    wr::test::runMessageLoopUntil ([&] { return !p.ports->isDeviceOpen(); });
    EXPECT_EQ (p.log.closed, 1);
    for (const auto& thread : p.log.threads)
        EXPECT_EQ (thread, messageThread);
}

TEST (MidiPorts, RealAlsaSequencerDeliversThroughAnOpenedDevice)
{
    struct stat info
    {
    };
    // Without the sequencer device the test is skipped, not failed.
    if (::stat ("/dev/snd/seq", &info) != 0)
        GTEST_SKIP() << "no ALSA sequencer on this machine (/dev/snd/seq missing)";

    juce::MessageManager::getInstance();
    // Creates a virtual output port, which the sequencer then lists as an input that can be
    // opened.
    auto output = juce::MidiOutput::createNewDevice ("WarpelRack test out");
    if (output == nullptr)
        GTEST_SKIP() << "the ALSA sequencer cannot create a port here";

    auto backend = MidiDeviceBackend::createSystemBackend();
    const auto devices = backend->getAvailableDevices();
    int index = -1;
    for (int i = 0; i < devices.size(); ++i)
        if (devices[i].name.contains ("WarpelRack test out"))
            index = i;
    ASSERT_GE (index, 0) << "the virtual port is not listed as an input";

    EventDispatcher dispatcher;
    EventFactory reports (dispatcher);
    MidiPortsProcessor ports (nullptr, reports, std::move (backend));
    MidiState state;
    state.inChannel.getSimpleModifier()->setValue (MidiChannel (0), 0);
    ports.setMidiState (state);
    // The list counts from 0 and the selection from 1, because 0 means the host.
    state.inDevice.getSimpleModifier()->setValue (MidiDevice (index + 1), 0);
    ASSERT_TRUE (ports.isDeviceOpen());

    output->sendMessageNow (juce::MidiMessage::noteOn (1, 61, 0.5f));
    juce::MidiBuffer midi;
    // The message crosses the sequencer asynchronously, so blocks are processed until one holds
    // it. Stopping there matters, since the next block would replace the buffer's content.
    wr::test::runMessageLoopUntil (
        [&]
        {
            ports.processMidiInput (midi);
            return !midi.isEmpty();
        });
    ASSERT_EQ (midi.getNumEvents(), 1);
    EXPECT_EQ ((*midi.begin()).getMessage().getNoteNumber(), 61);
}
} // namespace wr
