// A tempo-synced LFO through the built LV2 bundle as LV2 hosts tell it the transport: a time:Position only in
// a block where the transport changed (the first block, a start or stop, a move, a new tempo), with a beat
// count and tempo, with the bar and the beat in it but no beat count, or, as a JACK host without a timebase
// master sends it, with its frame and speed only, at the start of the block or at the frame inside it where
// the change came, in blocks of one length or of many, at speeds other than 0 and 1, in 4/4 or in 6/8
// counted in eighths (and Ardour's tempo in eighths or halves), to the control port, to the port that takes
// positions only (as Ardour sends them on an audio track) or to both, or never. The bundle is run through the
// LV2 C interface, this test being the host. The same state and input through the built VST3 bundle, whose
// host tells it in every block where the transport is at the block's start, is the reference: the two outputs
// are the same but for float rounding. The state is a Volume tremolo whose LFO runs in beats, so that an LV2
// plug-in that lost the position between the host's messages (its tempo then the lowest it takes, its
// transport stopped) barely moves the level.

#include "HostHarness.h"
#include "HostKit.h"
#include "TremoloState.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/time/time.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    using test::environment;

    // Nothing here is shown.
    [[maybe_unused]] const bool noDisplay = test::nameNoDisplay();

    constexpr double rate = 48000.0;
    constexpr int blockSize = 480;
    /** The longest block a host runs, as it tells the plug-in. */
    constexpr int maxBlockSize = 1024;
    constexpr int blocks = 300; // 3 s in blocks of 480
    /** The tempo a host that tells no tempo plays at, as the plug-in takes it then. */
    constexpr double defaultTempo = 120.0;

    /** What changes the host's transport, at the start of a block or at a frame inside it. */
    struct Change
    {
        int block;
        bool playing;
        /** The tempo from here on. */
        double bpm;
        /** A move to this frame and beat; none where the transport goes on from where it is. */
        std::optional<std::pair<juce::int64, double>> moveTo = std::nullopt;
        /** Where in the block the change comes. */
        int offset = 0;
        /** How fast the transport plays while playing (a host's varispeed or scrub). */
        double speed = 1.0;
    };

    /** What an LV2 host tells of its musical position, beside the frame and the speed. */
    enum class Tells
    {
        /** The beat count, the tempo and the meter. */
        beats,
        /** The bar and the beat in the bar, the tempo and the meter, but no beat count. */
        bars,
        /** Nothing: the host counts no beats, and the VST3 plug-in is told the beats at the default tempo. */
        frameOnly,
        /** As `bars`, in every block, with the fraction of the beat in the bar counted in quarter notes
            whatever the beat unit, as Ardour sends it. */
        ardourBars
    };

    /** The meter a host tells: beats per bar and the note value of a beat. */
    struct Meter
    {
        int beatsPerBar = 4;
        int beatUnit = 4;
    };

    /** Where an LV2 host writes its positions. */
    enum class Sends
    {
        /** To the control port, which also takes MIDI. */
        control,
        /** Only to an atom input that takes no MIDI, as Ardour does on an audio track. */
        timeOnly,
        /** To both, as jalv may. */
        both
    };

    /** One way a host plays. */
    struct Transport
    {
        const char* name;
        Tells tells;
        /** The first at block 0; none for a host that never tells a position. */
        std::vector<Change> changes;
        Meter meter = {};
        Sends sends = Sends::control;
        /** The blocks' lengths, over and over; none for blocks of `blockSize`. */
        std::vector<int> lengths = {};
        /** Whether a start or stop that moves nothing is told by the speed alone (after the first position).
         */
        bool speedAlone = false;
        /** Ardour's: the note value its tempo is given in (a quarter in a new session). */
        int tempoNote = 4;
        /** The first sample the two outputs are compared from: a host that does not tell which note value its
            tempo counts plays at another tempo until its beats have moved far enough to show it. */
        int comparedFrom = 0;
    };

    /** The length of block `block`. */
    int lengthOf (const Transport& transport, int block)
    {
        if (transport.lengths.empty())
            return blockSize;
        return transport.lengths[static_cast<size_t> (block) % transport.lengths.size()];
    }

    /** The samples of all the blocks a host plays. */
    int totalLength (const Transport& transport)
    {
        int total = 0;
        for (int b = 0; b < blocks; ++b)
            total += lengthOf (transport, b);
        return total;
    }

    void PrintTo (const Transport& transport, std::ostream* out)
    {
        *out << transport.name;
    }

    using PositionInfo = juce::AudioPlayHead::PositionInfo;

    /** What an LV2 host writes in a time:Position. */
    struct Told
    {
        /** 0 stopped. */
        double speed;
        /** None where the position holds the speed alone. */
        std::optional<juce::int64> frame;
        /** In the meter's beat unit. */
        std::optional<double> beat;
        /** The bar and the beat in it (in the meter's beat unit). */
        std::optional<std::pair<juce::int64, float>> bar;
        /** The tempo in the meter's beat unit per minute (Ardour's: in the note value its tempo is given
            in), with the meter. */
        std::optional<double> bpm;
        Meter meter = {};
    };

    /** Where a host's transport is at one sample. */
    class HostPosition
    {
    public:
        HostPosition (Tells tells, Meter meter, int tempoNote)
            : m_beats (tells != Tells::frameOnly), m_tells (tells), m_meter (meter), m_tempoNote (tempoNote)
        {
        }

        void apply (const Change& change)
        {
            m_told = true;
            m_anchorBeat = m_beat;
            m_anchorFrame = m_frame;
            m_sinceAnchor = 0;
            m_playing = change.playing;
            m_speed = change.playing ? change.speed : 0.0;
            m_bpm = m_beats ? change.bpm : defaultTempo;
            if (change.moveTo)
            {
                m_anchorFrame = m_frame = change.moveTo->first;
                m_anchorBeat = m_beat =
                    m_beats ? change.moveTo->second : static_cast<double> (m_frame) / rate * m_bpm / 60.0;
            }
        }

        void advance (int samples)
        {
            // Until it tells a position, a host's transport stands still but its frames count.
            if (!m_told)
                m_frame += samples;
            if (!m_playing)
                return;
            m_sinceAnchor += samples;
            m_frame = m_anchorFrame + std::llround (static_cast<double> (m_sinceAnchor) * m_speed);
            m_beat = m_anchorBeat + static_cast<double> (m_sinceAnchor) / rate * m_speed * m_bpm / 60.0;
        }

        /** The whole position, as a VST3 host tells it (in quarter notes). */
        PositionInfo whole() const
        {
            PositionInfo info;
            info.setIsPlaying (m_playing);
            info.setTimeInSamples (m_frame);
            info.setTimeInSeconds (static_cast<double> (m_frame) / rate);
            // A host that has told nothing has no tempo.
            if (m_told)
            {
                info.setBpm (m_bpm);
                info.setTimeSignature (
                    juce::AudioPlayHead::TimeSignature{m_meter.beatsPerBar, m_meter.beatUnit});
                info.setPpqPosition (m_beat);
            }
            return info;
        }

        /** What an LV2 host puts in its time:Position: the beats in the meter's beat unit. */
        Told told() const
        {
            Told told{m_speed, m_frame, std::nullopt, std::nullopt, std::nullopt, m_meter};
            const double perQuarter = m_meter.beatUnit / 4.0;
            if (m_tells == Tells::beats)
                told.beat = m_beat * perQuarter;
            if (m_tells == Tells::bars || m_tells == Tells::ardourBars)
            {
                const double barLength = m_meter.beatsPerBar / perQuarter;
                const auto bar = std::floor (m_beat / barLength);
                auto inBar = (m_beat - barLength * bar) * perQuarter;
                if (m_tells == Tells::ardourBars)
                    inBar = std::floor (inBar) + (inBar - std::floor (inBar)) / perQuarter;
                told.bar = {static_cast<juce::int64> (bar), static_cast<float> (inBar)};
            }
            if (m_tells != Tells::frameOnly)
                told.bpm = m_bpm * (m_tells == Tells::ardourBars ? m_tempoNote : m_meter.beatUnit) / 4.0;
            return told;
        }

    private:
        bool m_beats;
        Tells m_tells;
        Meter m_meter;
        int m_tempoNote;
        bool m_told = false;
        bool m_playing = false;
        double m_speed = 0.0;
        double m_bpm = defaultTempo;
        juce::int64 m_frame = 0, m_anchorFrame = 0, m_sinceAnchor = 0;
        double m_beat = 0.0, m_anchorBeat = 0.0;
    };

    /** A host's transport, played block by block from a list of changes. */
    class HostTransport
    {
    public:
        explicit HostTransport (const Transport& transport)
            : m_transport (transport), m_now (transport.tells, transport.meter, transport.tempoNote)
        {
        }

        /** Before block `block`: the change in it, if any (one at the block's start is made now). */
        const Change* begin (int block)
        {
            m_change = nullptr;
            for (const auto& change : m_transport.changes)
                if (change.block == block)
                    m_change = &change;
            if (m_change != nullptr && m_change->offset == 0)
                m_now.apply (*m_change);
            return m_change;
        }

        /** Where the transport is at the block's start. */
        const HostPosition& now() const noexcept { return m_now; }

        /** Where the transport is just after the block's change. */
        HostPosition afterChange() const
        {
            auto position = m_now;
            if (m_change != nullptr && m_change->offset > 0)
            {
                position.advance (m_change->offset);
                position.apply (*m_change);
            }
            return position;
        }

        /** After a block of `samples`. */
        void end (int samples)
        {
            if (m_change != nullptr && m_change->offset > 0)
            {
                m_now = afterChange();
                m_now.advance (samples - m_change->offset);
            }
            else
            {
                m_now.advance (samples);
            }
        }

    private:
        const Transport& m_transport;
        HostPosition m_now;
        const Change* m_change = nullptr;
    };

    /** The play head a VST3 host gives the bundle: where the transport is at the start of each block. */
    class Vst3PlayHead : public juce::AudioPlayHead
    {
    public:
        explicit Vst3PlayHead (const HostTransport& transport) : m_transport (transport) {}

        juce::Optional<PositionInfo> getPosition() const override { return m_transport.now().whole(); }

    private:
        const HostTransport& m_transport;
    };

    /** The LV2 bundle's plug-in instantiated, restored and run through the LV2 C interface as a host does: a
        time:Position only where the host's transport changed, on the ports `sends` names, offline
        (freewheeling) as the VST3 reference is. */
    class Lv2Host
    {
    public:
        /** `likeArdour`: offered the features by which Ardour is known, as Ardour offers them. */
        explicit Lv2Host (Sends sends = Sends::control, bool likeArdour = false)
            : m_sends (sends), m_control (capacity / sizeof (std::uint64_t)),
              m_time (capacity / sizeof (std::uint64_t)), m_notify (capacity / sizeof (std::uint64_t)),
              m_lv2 (rate, maxBlockSize, true,
                     likeArdour ? std::vector<const char*>{"http://ardour.org/lv2/midnam#update",
                                                           "http://ardour.org/lv2/bankpatch#notify"}
                                : std::vector<const char*>{})
        {
            lv2_atom_forge_init (&m_forge, m_lv2.map().feature());
            if (!m_lv2.isValid())
                return;
            const auto ports = test::Lv2BundleDescription().portIndices();
            m_hasTimePort = ports.count ("time") == 1;
            m_lv2.connect (
                ports, m_control.data(), m_notify.data(),
                [this] (const std::string& symbol) -> float*
                {
                    // The side chain's ports stay unconnected, as a host with no side chain leaves
                    // them.
                    if (symbol == "audio_in_1" || symbol == "audio_in_2")
                    {
                        ++m_connected;
                        return m_input[symbol == "audio_in_1" ? 0 : 1].data();
                    }
                    if (symbol == "audio_out_1" || symbol == "audio_out_2")
                        return m_output[symbol == "audio_out_1" ? 0 : 1].data();
                    return nullptr;
                },
                m_time.data());
        }

        Lv2Host (const Lv2Host&) = delete;
        Lv2Host& operator= (const Lv2Host&) = delete;

        /** Whether the instance was made and its main input found, and the port the host sends to. */
        bool isValid() const noexcept
        {
            return m_lv2.isValid() && m_connected == 2 && (m_sends == Sends::control || m_hasTimePort);
        }

        /** Restores the plug-in's chunk as a host restores a saved state: the wrapper's state text. */
        bool restore (const juce::MemoryBlock& chunk)
        {
            const auto* state = static_cast<const LV2_State_Interface*> (
                m_lv2.descriptor().extension_data (LV2_STATE__interface));
            if (state == nullptr)
                return false;
            m_stateText = chunk.toBase64Encoding().toStdString();
            return state->restore (m_lv2.handle(), &Lv2Host::retrieve, this, 0, nullptr) == LV2_STATE_SUCCESS;
        }

        /** Runs one block of `length` of the input's samples from `start`, with a time:Position at `offset`
            where one is given; the output goes to `output` at the same place. Returns the heap calls of the
            plug-in's code in the block. */
        std::int64_t run (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output, int start,
                          const std::optional<Told>& position, int offset, int length = blockSize)
        {
            for (int c = 0; c < 2; ++c)
                std::copy_n (input.getReadPointer (c, start), length,
                             m_input[static_cast<size_t> (c)].data());
            const bool toControl = m_sends != Sends::timeOnly, toTime = m_sends != Sends::control;
            writePosition (m_control, toControl ? position : std::nullopt, offset);
            writePosition (m_time, toTime ? position : std::nullopt, offset);
            return runWritten (output, start, length);
        }

        /** Runs one block as `run` does, with a time:Position at its start whose every field holds `number`
            as a double: what no well-behaved host sends. */
        std::int64_t runWithNumbers (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output,
                                     int start, double number)
        {
            for (int c = 0; c < 2; ++c)
                std::copy_n (input.getReadPointer (c, start), blockSize,
                             m_input[static_cast<size_t> (c)].data());
            lv2_atom_forge_set_buffer (&m_forge, reinterpret_cast<std::uint8_t*> (m_control.data()),
                                       capacity);
            LV2_Atom_Forge_Frame sequence, object;
            lv2_atom_forge_sequence_head (&m_forge, &sequence, 0);
            lv2_atom_forge_frame_time (&m_forge, 0);
            lv2_atom_forge_object (&m_forge, &object, 0, urid (LV2_TIME__Position));
            for (const auto* key :
                 {LV2_TIME__speed, LV2_TIME__frame, LV2_TIME__bar, LV2_TIME__barBeat, LV2_TIME__beat,
                  LV2_TIME__beatUnit, LV2_TIME__beatsPerBar, LV2_TIME__beatsPerMinute})
            {
                lv2_atom_forge_key (&m_forge, urid (key));
                lv2_atom_forge_double (&m_forge, number);
            }
            lv2_atom_forge_pop (&m_forge, &object);
            lv2_atom_forge_pop (&m_forge, &sequence);
            writePosition (m_time, std::nullopt, 0);
            return runWritten (output, start, blockSize);
        }

    private:
        static constexpr size_t capacity = 64 * 1024;

        LV2_URID urid (const char* uri) { return m_lv2.map().map (uri); }

        /** The block of `length` run with the input ports as written, its output put at `start`. */
        std::int64_t runWritten (juce::AudioBuffer<float>& output, int start, int length)
        {
            m_lv2.handOutputSequence (m_notify.data(), capacity);
            const auto heap = m_lv2.run (static_cast<std::uint32_t> (length));
            for (int c = 0; c < 2; ++c)
                output.copyFrom (c, start, m_output[static_cast<size_t> (c)].data(), length);
            return heap;
        }

        /** The position as LV2 hosts write it into `port`: the speed, and the frame, beat, bar, time
           signature and tempo where the host tells them; an empty sequence without one. */
        void writePosition (std::vector<std::uint64_t>& port, const std::optional<Told>& position, int offset)
        {
            lv2_atom_forge_set_buffer (&m_forge, reinterpret_cast<std::uint8_t*> (port.data()), capacity);
            LV2_Atom_Forge_Frame sequence;
            lv2_atom_forge_sequence_head (&m_forge, &sequence, 0);
            if (position)
            {
                lv2_atom_forge_frame_time (&m_forge, offset);
                LV2_Atom_Forge_Frame object;
                lv2_atom_forge_object (&m_forge, &object, 0, urid (LV2_TIME__Position));
                lv2_atom_forge_key (&m_forge, urid (LV2_TIME__speed));
                lv2_atom_forge_float (&m_forge, static_cast<float> (position->speed));
                if (position->frame)
                {
                    lv2_atom_forge_key (&m_forge, urid (LV2_TIME__frame));
                    lv2_atom_forge_long (&m_forge, *position->frame);
                }
                if (position->beat)
                {
                    lv2_atom_forge_key (&m_forge, urid (LV2_TIME__beat));
                    lv2_atom_forge_double (&m_forge, *position->beat);
                }
                if (position->bar)
                {
                    lv2_atom_forge_key (&m_forge, urid (LV2_TIME__bar));
                    lv2_atom_forge_long (&m_forge, position->bar->first);
                    lv2_atom_forge_key (&m_forge, urid (LV2_TIME__barBeat));
                    lv2_atom_forge_float (&m_forge, position->bar->second);
                }
                if (position->bpm)
                {
                    lv2_atom_forge_key (&m_forge, urid (LV2_TIME__beatUnit));
                    lv2_atom_forge_int (&m_forge, position->meter.beatUnit);
                    lv2_atom_forge_key (&m_forge, urid (LV2_TIME__beatsPerBar));
                    lv2_atom_forge_float (&m_forge, static_cast<float> (position->meter.beatsPerBar));
                    lv2_atom_forge_key (&m_forge, urid (LV2_TIME__beatsPerMinute));
                    lv2_atom_forge_float (&m_forge, static_cast<float> (*position->bpm));
                }
                lv2_atom_forge_pop (&m_forge, &object);
            }
            lv2_atom_forge_pop (&m_forge, &sequence);
        }

        static const void* retrieve (LV2_State_Handle handle, std::uint32_t key, size_t* size,
                                     std::uint32_t* type, std::uint32_t* flags)
        {
            auto& host = *static_cast<Lv2Host*> (handle);
            if (key != host.m_lv2.map().map (environment ("WR_LV2_URI") + ":StateString"))
                return nullptr;
            *size = host.m_stateText.size() + 1;
            *type = host.m_lv2.map().map (LV2_ATOM__String);
            *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
            return host.m_stateText.c_str();
        }

        Sends m_sends;
        LV2_Atom_Forge m_forge;
        std::array<std::vector<float>, 2> m_input{std::vector<float> (maxBlockSize),
                                                  std::vector<float> (maxBlockSize)};
        std::array<std::vector<float>, 2> m_output{std::vector<float> (maxBlockSize),
                                                   std::vector<float> (maxBlockSize)};
        std::vector<std::uint64_t> m_control, m_time, m_notify;
        bool m_hasTimePort = false;
        int m_connected = 0;
        std::string m_stateText;
        // Offline, as the VST3 reference is. Last: deactivated and cleaned up before the buffers it was
        // handed go.
        test::Lv2Instance m_lv2;
    };

    /** A steady tone of `length` samples, so that the output's level is the tremolo's. */
    juce::AudioBuffer<float> tone (int length = blocks * blockSize)
    {
        juce::AudioBuffer<float> buffer (2, length);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i,
                                  0.5f * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi *
                                                                       (330.0 + 110.0 * c) * i / rate)));
        return buffer;
    }

    /** The tremolo's state (TremoloState.h). */
    juce::MemoryBlock tremoloState()
    {
        return test::tremoloState (rate, maxBlockSize);
    }

    /** An instance of the VST3 bundle, loaded by `loader` as a host loads it. */
    std::unique_ptr<juce::AudioPluginInstance> loadVst3 (wr::host::PluginLoader& loader)
    {
        return test::loadVst3 (loader, rate, maxBlockSize);
    }

    /** The tone played through the VST3 bundle with `state`, the host playing `transport`. */
    juce::AudioBuffer<float> playVst3 (const juce::MemoryBlock& state, const Transport& transport)
    {
        wr::host::PluginLoader loader;
        auto instance = loadVst3 (loader);
        if (instance == nullptr)
            return {};
        instance->setNonRealtime (true);
        instance->prepareToPlay (rate, maxBlockSize);
        juce::String error;
        const bool restored = wr::host::restoreState (*instance, state, error);
        EXPECT_TRUE (restored) << error;
        if (!restored)
            return {};

        HostTransport host (transport);
        Vst3PlayHead head (host);
        instance->setPlayHead (&head);
        const auto input = tone (totalLength (transport));
        juce::AudioBuffer<float> output (2, input.getNumSamples());
        const int channels =
            std::max (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
        juce::AudioBuffer<float> block (channels, maxBlockSize);
        juce::MidiBuffer midi;
        for (int b = 0, start = 0; b < blocks; start += lengthOf (transport, b++))
        {
            const int length = lengthOf (transport, b);
            host.begin (b);
            block.setSize (channels, length, false, false, true);
            block.clear();
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, input, c, start, length);
            midi.clear();
            instance->processBlock (block, midi);
            for (int c = 0; c < 2; ++c)
                output.copyFrom (c, start, block, c, 0, length);
            host.end (length);
        }
        instance->setPlayHead (nullptr);
        instance->releaseResources();
        return output;
    }

    /** The tone played through the LV2 bundle with `state`, the host playing `transport` and telling the
        position only where it changed; `heap` counts the heap calls of the plug-in's code past the first
        blocks (which may size what the plug-in keeps for later ones). */
    juce::AudioBuffer<float> playLv2 (const juce::MemoryBlock& state, const Transport& transport,
                                      std::int64_t& heap)
    {
        Lv2Host lv2 (transport.sends, transport.tells == Tells::ardourBars);
        EXPECT_TRUE (lv2.isValid()) << "the bundle has " << (transport.sends == Sends::control ? "" : "no ")
                                    << "port the host sends its positions to";
        if (!lv2.isValid())
            return {};
        const bool restored = lv2.restore (state);
        EXPECT_TRUE (restored);
        if (!restored)
            return {};
        HostTransport host (transport);
        const auto input = tone (totalLength (transport));
        juce::AudioBuffer<float> output (2, input.getNumSamples());
        for (int b = 0, start = 0; b < blocks; start += lengthOf (transport, b++))
        {
            const int length = lengthOf (transport, b);
            const auto* change = host.begin (b);
            std::optional<Told> told;
            if (change != nullptr)
                told = host.afterChange().told();
            else if (transport.tells == Tells::ardourBars)
                told = host.now().told();
            // A start or stop told by the speed alone, the rest left to what the plug-in kept.
            if (told && transport.speedAlone && change != &transport.changes.front() && !change->moveTo)
                told = Told{told->speed,  std::nullopt, std::nullopt,
                            std::nullopt, std::nullopt, transport.meter};
            const auto calls =
                lv2.run (input, output, start, told, change != nullptr ? change->offset : 0, length);
            heap += b >= 4 ? calls : 0;
            host.end (length);
        }
        return output;
    }

    /** The output's level against the input's in windows of 50 ms: the lowest and the highest ratio of their
        RMS. */
    std::pair<double, double> levelRange (const juce::AudioBuffer<float>& output)
    {
        const auto input = tone (output.getNumSamples());
        constexpr int window = 2400;
        double lowest = 1e9, highest = 0.0;
        for (int start = 0; start + window <= output.getNumSamples(); start += window)
        {
            double in = 0.0, out = 0.0;
            for (int c = 0; c < 2; ++c)
                for (int i = start; i < start + window; ++i)
                {
                    in += std::pow (input.getSample (c, i), 2.0);
                    out += std::pow (output.getSample (c, i), 2.0);
                }
            const double ratio = std::sqrt (out / in);
            lowest = std::min (lowest, ratio);
            highest = std::max (highest, ratio);
        }
        return {lowest, highest};
    }

    class Lv2Transport : public testing::TestWithParam<Transport>
    {
    protected:
        juce::ScopedJuceInitialiser_GUI m_juce;
    };

    // The tremolo moves the level through the LV2 bundle as it does through the VST3 bundle, sample for
    // sample within float rounding, though the LV2 host tells the position only where the transport changed.
    TEST_P (Lv2Transport, ABeatSyncedLfoPlaysAsThroughVst3)
    {
        const auto& transport = GetParam();
        const auto state = tremoloState();
        const auto vst3 = playVst3 (state, transport);
        std::int64_t heap = 0;
        const auto lv2 = playLv2 (state, transport, heap);
        ASSERT_EQ (vst3.getNumSamples(), totalLength (transport));
        ASSERT_EQ (lv2.getNumSamples(), totalLength (transport));

        const auto [vst3Low, vst3High] = levelRange (vst3);
        const auto [lv2Low, lv2High] = levelRange (lv2);
        std::cout << transport.name << ": output/input RMS through VST3 " << vst3Low << " to " << vst3High
                  << " (spread " << vst3High - vst3Low << "), through LV2 " << lv2Low << " to " << lv2High
                  << " (spread " << lv2High - lv2Low << ")\n";
        // The state is a tremolo, or the comparison shows nothing.
        EXPECT_GT (vst3High - vst3Low, 0.3);

        float worst = 0.0f;
        int worstAt = 0;
        for (int c = 0; c < 2; ++c)
            for (int i = transport.comparedFrom; i < vst3.getNumSamples(); ++i)
            {
                const auto difference = std::abs (lv2.getSample (c, i) - vst3.getSample (c, i));
                if (difference > worst)
                {
                    worst = difference;
                    worstAt = i;
                }
            }
        std::cout << transport.name << ": largest difference " << worst << " at sample " << worstAt << "\n";
        // The input's peak is 0.5: a few units in the last place of a float of that size.
        EXPECT_LE (worst, 1e-5f) << "at sample " << worstAt;
        // Nor does keeping the transport cost the audio thread a heap call.
        EXPECT_EQ (heap, 0) << "heap calls of the plug-in's code in the LV2 bundle's blocks";
    }

    // A host's numbers that no field of a position holds (no number, infinities, beyond any count) are not
    // taken: the sound stays finite and the audio thread makes no heap call, and a position told after them
    // plays the tremolo.
    TEST (Lv2TransportNumbers, NumbersNoFieldHoldsAreNotTaken)
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        const auto state = tremoloState();
        Lv2Host lv2;
        ASSERT_TRUE (lv2.isValid());
        ASSERT_TRUE (lv2.restore (state));
        const auto input = tone();
        juce::AudioBuffer<float> output (2, input.getNumSamples());
        const double numbers[] = {std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  1.0e300,
                                  -1.0e300,
                                  9.3e18,
                                  -9.3e18,
                                  3.0e9};
        std::int64_t heap = 0;
        constexpr int told = 40;
        for (int b = 0; b < blocks; ++b)
        {
            const auto index = static_cast<size_t> (b);
            std::int64_t calls = 0;
            if (index < std::size (numbers))
                calls = lv2.runWithNumbers (input, output, b * blockSize, numbers[index]);
            else
            {
                std::optional<Told> position;
                if (b == told)
                    position = Told{1.0, juce::int64 (0), 0.0, std::nullopt, defaultTempo};
                calls = lv2.run (input, output, b * blockSize, position, 0);
            }
            heap += b >= 4 ? calls : 0;
        }
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (output.getSample (c, i))) << "sample " << i;
        EXPECT_EQ (heap, 0);
        juce::AudioBuffer<float> played (2, output.getNumSamples() - told * blockSize);
        for (int c = 0; c < 2; ++c)
            played.copyFrom (c, 0, output, c, told * blockSize, played.getNumSamples());
        const auto [low, high] = levelRange (played);
        EXPECT_GT (high - low, 0.3) << "the tremolo plays once a position is told";
    }

    /** Stopped, started, moved while playing, a new tempo, stopped and moved, started. */
    const std::vector<Change> musicalChanges{
        {0, false, 120.0}, {40, true, 120.0},  {110, true, 120.0, std::pair{juce::int64 (96000), 13.0}},
        {170, true, 90.0}, {230, false, 90.0}, {245, false, 90.0, std::pair{juce::int64 (24000), 3.5}},
        {255, true, 90.0}};

    /** Started, moved, given a new tempo and stopped inside blocks. */
    const std::vector<Change> insideBlocksChanges{
        {0, false, 120.0},
        {40, true, 120.0, std::nullopt, 137},
        {110, true, 120.0, std::pair{juce::int64 (96000), 13.0}, 300},
        {170, true, 90.0, std::nullopt, 479},
        {230, false, 90.0, std::nullopt, 1},
        {255, true, 90.0, std::nullopt, 240}};

    INSTANTIATE_TEST_SUITE_P (
        Transports, Lv2Transport,
        testing::Values (Transport{"RollingWithBeats", Tells::beats, {{0, true, 120.0}}},
                         Transport{"StoppedWithBeats", Tells::beats, {{0, false, 120.0}}},
                         Transport{"RollingFrameOnly", Tells::frameOnly, {{0, true, 0.0}}},
                         Transport{"StoppedFrameOnly", Tells::frameOnly, {{0, false, 0.0}}},
                         Transport{"RollingInBars", Tells::bars, {{0, true, 120.0}}},
                         Transport{"ChangesWithBeats", Tells::beats, musicalChanges},
                         Transport{"ChangesInBars", Tells::bars, musicalChanges},
                         Transport{"ChangesFrameOnly",
                                   Tells::frameOnly,
                                   {{0, false, 0.0},
                                    {40, true, 0.0},
                                    {110, true, 0.0, std::pair{juce::int64 (100800), 0.0}},
                                    {230, false, 0.0},
                                    {245, false, 0.0, std::pair{juce::int64 (30000), 0.0}},
                                    {255, true, 0.0}}},
                         Transport{"ChangesInsideBlocksWithBeats", Tells::beats, insideBlocksChanges},
                         Transport{"ChangesInsideBlocksFrameOnly",
                                   Tells::frameOnly,
                                   {{0, false, 0.0},
                                    {40, true, 0.0, std::nullopt, 137},
                                    {110, true, 0.0, std::pair{juce::int64 (100800), 0.0}, 300},
                                    {230, false, 0.0, std::nullopt, 1},
                                    {255, true, 0.0, std::nullopt, 240}}}),
        [] (const testing::TestParamInfo<Transport>& info) { return info.param.name; });

    /** Blocks of many lengths, as hosts run them at loop points and automation splits. */
    const std::vector<int> manyLengths{480, 1024, 64, 333, 1000, 17, 512, 256};

    INSTANTIATE_TEST_SUITE_P (
        MoreTransports, Lv2Transport,
        testing::Values (
            Transport{"ChangesWithBeatsInBlocksOfManyLengths",
                      Tells::beats,
                      musicalChanges,
                      {},
                      Sends::control,
                      manyLengths},
            Transport{"ChangesFrameOnlyInBlocksOfManyLengths",
                      Tells::frameOnly,
                      {{0, false, 0.0}, {40, true, 0.0}, {230, false, 0.0}, {255, true, 0.0}},
                      {},
                      Sends::control,
                      manyLengths},
            // Played at half, twice and one and a half times the speed, stopped and started at three
            // quarters.
            Transport{"AtSpeedsOtherThanOne",
                      Tells::beats,
                      {{0, true, 120.0, std::nullopt, 0, 0.5},
                       {60, true, 120.0, std::nullopt, 0, 2.0},
                       {150, true, 100.0, std::nullopt, 0, 1.5},
                       {220, false, 100.0},
                       {240, true, 100.0, std::nullopt, 0, 0.75}},
                      {},
                      Sends::control,
                      {480, 256, 1024}},
            // 6/8, its beats and its tempo counted in eighths, as a JACK timebase master counts them.
            Transport{"RollingInEighths",
                      Tells::beats,
                      {{0, true, 97.0, std::pair{juce::int64 (48000), 5.5}}},
                      {6, 8}},
            Transport{"ChangesInEighths", Tells::bars, musicalChanges, {6, 8}},
            Transport{"ChangesInSevenEighthsInBlocksOfManyLengths",
                      Tells::bars,
                      musicalChanges,
                      {7, 8},
                      Sends::control,
                      manyLengths},
            Transport{"StopsAndStartsBySpeedAlone",
                      Tells::beats,
                      {{0, true, 90.0},
                       {60, false, 90.0},
                       {100, true, 90.0},
                       {180, false, 90.0},
                       {200, true, 90.0}},
                      {},
                      Sends::control,
                      {},
                      true},
            // Positions only to the port that takes no MIDI, as Ardour sends them on an audio track.
            Transport{
                "ChangesToThePortThatTakesPositionsOnly", Tells::bars, musicalChanges, {}, Sends::timeOnly},
            Transport{
                "ArdourInSixEighths", Tells::ardourBars, {{0, true, 97.0}}, {6, 8}, Sends::timeOnly, {1024}},
            Transport{"ArdourInFourFour", Tells::ardourBars, {{0, true, 97.0}}, {}, Sends::timeOnly, {1024}},
            // Ardour with its tempo given in eighths (in 6/8) or in halves: a position does not say so,
            // Ardour's beats show it once they have moved, and from the block after that the two play alike
            // (before the first start, and in its first block, the tempo is taken in quarter notes).
            Transport{"ArdourTempoInEighths",
                      Tells::ardourBars,
                      {{0, true, 97.0}},
                      {6, 8},
                      Sends::timeOnly,
                      {1024},
                      false,
                      8,
                      2 * 1024},
            Transport{"ArdourTempoInHalves",
                      Tells::ardourBars,
                      {{0, true, 97.0}},
                      {},
                      Sends::timeOnly,
                      {1024},
                      false,
                      2,
                      2 * 1024},
            // Learnt once, kept through stops, moves and a new tempo.
            Transport{"ArdourChangesTempoInEighths",
                      Tells::ardourBars,
                      musicalChanges,
                      {6, 8},
                      Sends::timeOnly,
                      {1024},
                      false,
                      8,
                      42 * 1024},
            Transport{"ChangesInsideBlocksToBothPorts", Tells::beats, insideBlocksChanges, {}, Sends::both},
            // A host that never tells a position.
            Transport{"NothingTold", Tells::beats, {}}),
        [] (const testing::TestParamInfo<Transport>& info) { return info.param.name; });
} // namespace
} // namespace wr
