// A tempo-synced LFO through the built LV2 bundle as LV2 hosts tell it the transport: a time:Position only in
// a block where the transport changed (the first block, a start or stop, a move, a new tempo), with a beat
// count and tempo or, as a JACK host without a timebase master sends it, with its frame and speed only. The
// same state and input through the built VST3 bundle, whose host tells it the whole position in every block,
// is the reference: the two outputs are the same but for float rounding. The state is a Volume tremolo whose
// LFO runs in beats, so that an LV2 plug-in that lost the position between the host's messages (its tempo
// then the lowest it takes, its transport stopped) barely moves the level.

#include "HostKit.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace wr
{
namespace
{
    juce::String environment (const char* name)
    {
        const char* value = std::getenv (name);
        return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
    }

    // Nothing here is shown, and the bundles' JUCE opens the display DISPLAY names as they load: none is
    // named (a name without ':' fails at once), so that no display server is needed or reached.
    [[maybe_unused]] const bool noDisplay = ::setenv ("DISPLAY", "none", 1) == 0;

    constexpr double rate = 48000.0;
    constexpr int blockSize = 480;
    constexpr int blocks = 300; // 3 s
    /** The tempo a host that tells no tempo plays at, as the plug-in takes it then. */
    constexpr double defaultTempo = 120.0;

    /** What changes the host's transport at the start of a block. */
    struct Change
    {
        int block;
        bool playing;
        /** The tempo from here on. */
        double bpm;
        /** A move to this frame and beat; none where the transport goes on from where it is. */
        std::optional<std::pair<juce::int64, double>> moveTo = std::nullopt;
    };

    /** One way a host plays. */
    struct Transport
    {
        const char* name;
        /** Whether the host counts beats and tempo; where it does not, it tells the LV2 plug-in only the
           frame and the speed, and the VST3 plug-in is told the beats at the default tempo. */
        bool beats;
        std::vector<Change> changes;
    };

    void PrintTo (const Transport& transport, std::ostream* out)
    {
        *out << transport.name;
    }

    /** A host's transport, played block by block from a list of changes. */
    class HostTransport
    {
    public:
        explicit HostTransport (const Transport& transport) : m_transport (transport) {}

        /** Before block `block`: whether the transport changed there. */
        bool begin (int block)
        {
            bool changed = block == 0;
            for (const auto& change : m_transport.changes)
                if (change.block == block)
                {
                    m_anchorBeat = m_beat;
                    m_anchorFrame = m_frame;
                    m_playing = change.playing;
                    m_bpm = m_transport.beats ? change.bpm : defaultTempo;
                    if (change.moveTo)
                    {
                        m_anchorFrame = m_frame = change.moveTo->first;
                        m_anchorBeat = m_beat = m_transport.beats
                                                    ? change.moveTo->second
                                                    : static_cast<double> (m_frame) / rate * m_bpm / 60.0;
                    }
                    changed = true;
                }
            return changed;
        }

        /** After a block of `samples`. */
        void end (int samples)
        {
            if (!m_playing)
                return;
            m_frame += samples;
            m_beat = m_anchorBeat + static_cast<double> (m_frame - m_anchorFrame) / rate * m_bpm / 60.0;
        }

        /** The whole position, as a VST3 host tells it in every block. */
        juce::AudioPlayHead::PositionInfo whole() const
        {
            juce::AudioPlayHead::PositionInfo info;
            info.setIsPlaying (m_playing);
            info.setTimeInSamples (m_frame);
            info.setTimeInSeconds (static_cast<double> (m_frame) / rate);
            info.setBpm (m_bpm);
            info.setTimeSignature (juce::AudioPlayHead::TimeSignature{});
            info.setPpqPosition (m_beat);
            return info;
        }

        /** What an LV2 host puts in its time:Position (JUCE's LV2 hosting writes what the position holds). */
        juce::AudioPlayHead::PositionInfo told() const
        {
            if (m_transport.beats)
                return whole();
            juce::AudioPlayHead::PositionInfo info;
            info.setIsPlaying (m_playing);
            info.setTimeInSamples (m_frame);
            return info;
        }

    private:
        const Transport& m_transport;
        bool m_playing = false;
        double m_bpm = defaultTempo;
        juce::int64 m_frame = 0, m_anchorFrame = 0;
        double m_beat = 0.0, m_anchorBeat = 0.0;
    };

    /** The play head a host gives the bundle: the whole position in every block, or (LV2) a position only in
        a block where the transport changed. */
    class HostPlayHead : public juce::AudioPlayHead
    {
    public:
        HostPlayHead (const HostTransport& transport, bool atChangesOnly)
            : m_transport (transport), m_atChangesOnly (atChangesOnly)
        {
        }

        void setChanged (bool changed) noexcept { m_changed = changed; }

        juce::Optional<PositionInfo> getPosition() const override
        {
            if (!m_atChangesOnly)
                return m_transport.whole();
            if (!m_changed)
                return {};
            return m_transport.told();
        }

    private:
        const HostTransport& m_transport;
        bool m_atChangesOnly;
        bool m_changed = false;
    };

    /** A sub-tree of `tree` by its type and "id". */
    juce::ValueTree child (const juce::ValueTree& tree, const juce::String& type, const juce::String& id)
    {
        for (const auto& c : tree)
            if (c.getType().toString() == type && c.getProperty ("id").toString() == id)
                return c;
        return {};
    }

    void setValue (const juce::ValueTree& tree, const juce::String& type, const juce::String& id,
                   const juce::var& value)
    {
        auto c = child (tree, type, id);
        ASSERT_TRUE (c.isValid()) << type << " " << id;
        c.setProperty ("value", value, nullptr);
    }

    /** The instance's document with the Volume module on, each band's LFO drawn as a tremolo (full level,
        down to a fifth below silence, full again) over half a bar, timed in beats. */
    juce::MemoryBlock tremolo (juce::AudioPluginInstance& instance)
    {
        auto tree = wr::host::readChunk (wr::host::savedChunk (instance));
        EXPECT_TRUE (tree.isValid());
        auto volume = child (tree, "VolumeState", "volume");
        EXPECT_TRUE (volume.isValid());
        setValue (volume, "bool", "on", 1);
        setValue (volume, "bool", "VISIBLE", 1);
        int bands = 0;
        for (auto band : child (volume, "enumeration", "bands"))
        {
            auto lfo = child (child (band, "SectionState", "volume"), "LfoState", "lfo");
            setValue (lfo, "int", "timingMode", 0);
            setValue (lfo, "int", "length", 13);
            auto points = child (child (lfo, "WaveStateModel", "wave"), "enumeration", "points");
            EXPECT_TRUE (points.isValid());
            for (const auto& [x, y] : {std::pair{0, 1.0f}, {4096, -0.2f}, {8192, 1.0f}})
            {
                juce::ValueTree point ("Point");
                for (const auto& [type, id, value] :
                     {std::tuple<const char*, const char*, juce::var>{"int", "x", x},
                      {"float", "y", static_cast<double> (y)},
                      {"int", "factor", 3}})
                {
                    juce::ValueTree member (type);
                    member.setProperty ("id", id, nullptr);
                    member.setProperty ("value", value, nullptr);
                    point.appendChild (member, nullptr);
                }
                points.appendChild (point, nullptr);
            }
            ++bands;
        }
        EXPECT_EQ (bands, 3);
        return wr::host::writeChunk (tree);
    }

    /** A steady tone, so that the output's level is the tremolo's. */
    juce::AudioBuffer<float> tone()
    {
        juce::AudioBuffer<float> buffer (2, blocks * blockSize);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i,
                                  0.5f * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi *
                                                                       (330.0 + 110.0 * c) * i / rate)));
        return buffer;
    }

    /** The tone played through the bundle of `format` with the tremolo, the host playing `transport`. */
    juce::AudioBuffer<float> play (wr::host::Format format, const Transport& transport)
    {
        const bool vst3 = format == wr::host::Format::vst3;
        wr::host::PluginLoader loader;
        juce::String error;
        auto instance =
            loader.load (format, juce::File (environment (vst3 ? "WR_VST3_BUNDLE" : "WR_LV2_BUNDLE")),
                         environment ("WR_LV2_URI"), rate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        if (instance == nullptr)
            return {};
        instance->setNonRealtime (true);
        instance->prepareToPlay (rate, blockSize);
        const bool restored = wr::host::restoreState (*instance, tremolo (*instance), error);
        EXPECT_TRUE (restored) << error;
        if (!restored)
            return {};

        HostTransport host (transport);
        HostPlayHead head (host, !vst3);
        instance->setPlayHead (&head);
        const auto input = tone();
        juce::AudioBuffer<float> output (2, input.getNumSamples());
        const int channels =
            std::max (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
        juce::AudioBuffer<float> block (channels, blockSize);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            head.setChanged (host.begin (b));
            block.clear();
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, input, c, b * blockSize, blockSize);
            midi.clear();
            instance->processBlock (block, midi);
            for (int c = 0; c < 2; ++c)
                output.copyFrom (c, b * blockSize, block, c, 0, blockSize);
            host.end (blockSize);
        }
        instance->setPlayHead (nullptr);
        instance->releaseResources();
        return output;
    }

    /** The output's level against the input's in windows of 50 ms: the lowest and the highest ratio of their
        RMS. */
    std::pair<double, double> levelRange (const juce::AudioBuffer<float>& output)
    {
        const auto input = tone();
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
        const auto vst3 = play (wr::host::Format::vst3, transport);
        const auto lv2 = play (wr::host::Format::lv2, transport);
        ASSERT_EQ (vst3.getNumSamples(), blocks * blockSize);
        ASSERT_EQ (lv2.getNumSamples(), blocks * blockSize);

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
            for (int i = 0; i < vst3.getNumSamples(); ++i)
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
        EXPECT_LE (worst, 1e-5f) << "at sample " << worstAt << " (block " << worstAt / blockSize << ")";
    }

    INSTANTIATE_TEST_SUITE_P (
        Transports, Lv2Transport,
        testing::Values (Transport{"RollingWithBeats", true, {{0, true, 120.0}}},
                         Transport{"StoppedWithBeats", true, {{0, false, 120.0}}},
                         Transport{"RollingFrameOnly", false, {{0, true, 0.0}}},
                         Transport{"StoppedFrameOnly", false, {{0, false, 0.0}}},
                         // Stopped, started, moved while playing, a new tempo, stopped and moved, started.
                         Transport{"ChangesWithBeats",
                                   true,
                                   {{0, false, 120.0},
                                    {40, true, 120.0},
                                    {110, true, 120.0, std::pair{juce::int64 (96000), 13.0}},
                                    {170, true, 90.0},
                                    {230, false, 90.0},
                                    {245, false, 90.0, std::pair{juce::int64 (24000), 3.5}},
                                    {255, true, 90.0}}},
                         Transport{"ChangesFrameOnly",
                                   false,
                                   {{0, false, 0.0},
                                    {40, true, 0.0},
                                    {110, true, 0.0, std::pair{juce::int64 (96000), 0.0}},
                                    {230, false, 0.0},
                                    {245, false, 0.0, std::pair{juce::int64 (24000), 0.0}},
                                    {255, true, 0.0}}}),
        [] (const testing::TestParamInfo<Transport>& info) { return info.param.name; });
} // namespace
} // namespace wr
