// A host's request for every parameter's value, as LV2 hosts make it (jalv at start): a patch:Get with no
// property on the control port, answered by a patch:Set per value on the notify port. The built bundle is
// loaded through the LV2 C interface, with this test as the host's audio thread: it sends the request, runs
// blocks, and reads what the notify port carries. The parameters and their defaults are read from the
// bundle's description (lilv), as hosts read them.

#include "HostHarness.h"

#include <gtest/gtest.h>
#include <lilv/lilv.h>

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/core/lv2.h>
#include <lv2/midi/midi.h>
#include <lv2/patch/patch.h>
#include <lv2/resize-port/resize-port.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    using test::environment;
    using test::UridMap;

    // Nothing here is shown.
    [[maybe_unused]] const bool noDisplay = test::nameNoDisplay();

    constexpr double rate = 48000.0;
    constexpr std::int32_t blockSize = 256;

    /** One parameter as the description has it. */
    struct Parameter
    {
        std::string uri;
        float defaultValue;
        float minimum;
        float maximum;
        bool writable;
        bool hasScalePoints;
    };

    /** What a host reads from the bundle's description. */
    struct Description
    {
        std::vector<Parameter> parameters;
        std::map<std::string, std::uint32_t> portIndices;
        /** The notify port's rsz:minimumSize. */
        size_t notifyMinimumSize = 0;
    };

    std::optional<float> floatOf (LilvWorld* world, const LilvNode* subject, const char* predicate)
    {
        LilvNode* key = lilv_new_uri (world, predicate);
        LilvNode* value = lilv_world_get (world, subject, key, nullptr);
        std::optional<float> result;
        if (value != nullptr && (lilv_node_is_float (value) || lilv_node_is_int (value)))
            result = lilv_node_as_float (value);
        lilv_node_free (value);
        lilv_node_free (key);
        return result;
    }

    Description readDescription()
    {
        Description description;
        const test::Lv2BundleDescription bundle;
        LilvWorld* world = bundle.world();
        const LilvNode* pluginUri = bundle.pluginUri();
        if (const LilvPlugin* plugin = bundle.plugin())
        {
            description.portIndices = bundle.portIndices();
            if (const auto out = description.portIndices.find ("out"); out != description.portIndices.end())
            {
                const LilvPort* port = lilv_plugin_get_port_by_index (plugin, out->second);
                LilvNode* key = lilv_new_uri (world, LV2_RESIZE_PORT__minimumSize);
                if (LilvNodes* sizes = lilv_port_get_value (plugin, port, key))
                {
                    description.notifyMinimumSize =
                        static_cast<size_t> (lilv_node_as_int (lilv_nodes_get_first (sizes)));
                    lilv_nodes_free (sizes);
                }
                lilv_node_free (key);
            }

            LilvNode* type = lilv_new_uri (world, LILV_NS_RDF "type");
            LilvNode* parameterClass = lilv_new_uri (world, LV2_CORE_PREFIX "Parameter");
            LilvNode* writable = lilv_new_uri (world, LV2_PATCH__writable);
            LilvNode* scalePoint = lilv_new_uri (world, LV2_CORE__scalePoint);
            LilvNodes* parameters = lilv_world_find_nodes (world, nullptr, type, parameterClass);
            LILV_FOREACH (nodes, it, parameters)
            {
                const LilvNode* node = lilv_nodes_get (parameters, it);
                description.parameters.push_back ({lilv_node_as_uri (node),
                                                   floatOf (world, node, LV2_CORE__default).value_or (-1.0f),
                                                   floatOf (world, node, LV2_CORE__minimum).value_or (0.0f),
                                                   floatOf (world, node, LV2_CORE__maximum).value_or (1.0f),
                                                   lilv_world_ask (world, pluginUri, writable, node),
                                                   lilv_world_ask (world, node, scalePoint, nullptr)});
            }
            lilv_nodes_free (parameters);
            lilv_node_free (scalePoint);
            lilv_node_free (writable);
            lilv_node_free (parameterClass);
            lilv_node_free (type);
        }
        return description;
    }

    const Description& description()
    {
        static const Description read = readDescription();
        return read;
    }

    /** The bundle's plug-in, instantiated and connected through the LV2 C interface as a host does, with a
        notify port of `notifyCapacity` bytes. */
    class Instance
    {
    public:
        explicit Instance (size_t notifyCapacity)
            : m_input (inputCapacity / sizeof (std::uint64_t)),
              m_notify ((notifyCapacity + guardBytes) / sizeof (std::uint64_t) + 1),
              m_notifyCapacity (notifyCapacity)
        {
            lv2_atom_forge_init (&m_forge, m_lv2.map().feature());
            if (!m_lv2.isValid())
                return;
            m_lv2.connect (description().portIndices, m_input.data(), m_notify.data(),
                           [this] (const std::string&)
                           { return m_audio.emplace_back (blockSize, 0.0f).data(); });
        }

        Instance (const Instance&) = delete;
        Instance& operator= (const Instance&) = delete;

        bool isValid() const noexcept { return m_lv2.isValid(); }
        UridMap& getMap() noexcept { return m_lv2.map(); }

        /** The events of the next block's control port. */
        struct Events
        {
            /** patch:Set of these parameters (by index in the description) to these values. */
            std::vector<std::pair<size_t, float>> sets;
            /** A patch:Get with no property. */
            bool getEverything = false;
            /** Three-byte MIDI events at their frames, in order, after the patch events. */
            std::vector<std::pair<std::int64_t, std::array<std::uint8_t, 3>>> midi = {};
        };

        /** What a block's notify port carried. */
        struct Notified
        {
            /** The patch:Set values, in order, by property URID. */
            std::vector<std::pair<LV2_URID, float>> values;
            /** Whether the plug-in wrote past the buffer the host gave. */
            bool overran = false;
            /** The MIDI events, in order, at their frames. */
            std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>> midi;
        };

        /** Runs one block with `events`; the heap calls of the plug-in's code in the run go to `heap` when it
           is given. */
        Notified run (const Events& events, std::int64_t* heap = nullptr)
        {
            writeEvents (events);
            auto* bytes = reinterpret_cast<unsigned char*> (m_notify.data());
            std::memset (bytes, guardByte, m_notify.size() * sizeof (std::uint64_t));
            m_lv2.handOutputSequence (bytes, m_notifyCapacity);
            const auto calls = m_lv2.run (blockSize);
            if (heap != nullptr)
                *heap += calls;
            return read (bytes);
        }

    private:
        static constexpr size_t inputCapacity = 64 * 1024;
        static constexpr size_t guardBytes = 1024;
        static constexpr unsigned char guardByte = 0xa5;

        LV2_URID urid (const std::string& uri) { return m_lv2.map().map (uri); }

        void writeEvents (const Events& events)
        {
            lv2_atom_forge_set_buffer (&m_forge, reinterpret_cast<std::uint8_t*> (m_input.data()),
                                       inputCapacity);
            LV2_Atom_Forge_Frame sequence;
            lv2_atom_forge_sequence_head (&m_forge, &sequence, 0);
            const auto& parameters = description().parameters;
            for (const auto& [index, value] : events.sets)
            {
                lv2_atom_forge_frame_time (&m_forge, 0);
                LV2_Atom_Forge_Frame object;
                lv2_atom_forge_object (&m_forge, &object, 0, urid (LV2_PATCH__Set));
                lv2_atom_forge_key (&m_forge, urid (LV2_PATCH__property));
                lv2_atom_forge_urid (&m_forge, urid (parameters[index].uri));
                lv2_atom_forge_key (&m_forge, urid (LV2_PATCH__value));
                lv2_atom_forge_float (&m_forge, value);
                lv2_atom_forge_pop (&m_forge, &object);
            }
            if (events.getEverything)
            {
                lv2_atom_forge_frame_time (&m_forge, 0);
                LV2_Atom_Forge_Frame object;
                lv2_atom_forge_object (&m_forge, &object, 0, urid (LV2_PATCH__Get));
                lv2_atom_forge_pop (&m_forge, &object);
            }
            for (const auto& [frame, bytes] : events.midi)
            {
                lv2_atom_forge_frame_time (&m_forge, frame);
                lv2_atom_forge_atom (&m_forge, static_cast<std::uint32_t> (bytes.size()),
                                     urid (LV2_MIDI__MidiEvent));
                lv2_atom_forge_write (&m_forge, bytes.data(), static_cast<std::uint32_t> (bytes.size()));
            }
            lv2_atom_forge_pop (&m_forge, &sequence);
        }

        Notified read (const unsigned char* bytes)
        {
            Notified notified;
            const auto total = m_notify.size() * sizeof (std::uint64_t);
            notified.overran = std::any_of (bytes + m_notifyCapacity, bytes + total,
                                            [] (unsigned char b) { return b != guardByte; });
            const auto* sequence = reinterpret_cast<const LV2_Atom_Sequence*> (bytes);
            if (sequence->atom.type != urid (LV2_ATOM__Sequence) ||
                sequence->atom.size + sizeof (LV2_Atom) > m_notifyCapacity)
                return notified;
            const auto set = urid (LV2_PATCH__Set);
            const auto property = urid (LV2_PATCH__property);
            const auto value = urid (LV2_PATCH__value);
            const auto object = urid (LV2_ATOM__Object);
            const auto midiEvent = urid (LV2_MIDI__MidiEvent);
            LV2_ATOM_SEQUENCE_FOREACH (sequence, event)
            {
                if (event->body.type == midiEvent)
                {
                    const auto* bytes = reinterpret_cast<const std::uint8_t*> (event + 1);
                    notified.midi.emplace_back (event->time.frames,
                                                std::vector<std::uint8_t> (bytes, bytes + event->body.size));
                    continue;
                }
                if (event->body.type != object)
                    continue;
                const auto* body = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
                if (body->body.otype != set)
                    continue;
                const LV2_Atom* key = nullptr;
                const LV2_Atom* number = nullptr;
                lv2_atom_object_get (body, property, &key, value, &number, 0);
                if (key != nullptr && number != nullptr && key->type == urid (LV2_ATOM__URID) &&
                    number->type == urid (LV2_ATOM__Float))
                    notified.values.emplace_back (reinterpret_cast<const LV2_Atom_URID*> (key)->body,
                                                  reinterpret_cast<const LV2_Atom_Float*> (number)->body);
            }
            return notified;
        }

        LV2_Atom_Forge m_forge;
        std::vector<std::vector<float>> m_audio;
        std::vector<std::uint64_t> m_input;
        std::vector<std::uint64_t> m_notify;
        size_t m_notifyCapacity;
        // Last: deactivated and cleaned up before the buffers it was handed go.
        test::Lv2Instance m_lv2{rate, blockSize, false};
    };

    /** One way a host asks. */
    struct Request
    {
        const char* name;
        /** The notify port's capacity in bytes: 0 for the description's minimum. */
        size_t notifyCapacity;
        /** Whether the host asks again in every block until it has heard every value. */
        bool asksEveryBlock;
    };

    void PrintTo (const Request& request, std::ostream* out)
    {
        *out << request.name;
    }

    /** The URIDs of the parameters the description lists as properties, as `instance` maps them. */
    std::map<LV2_URID, size_t> listedParameters (Instance& instance)
    {
        std::map<LV2_URID, size_t> listed;
        const auto& parameters = description().parameters;
        for (size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].writable)
                listed[instance.getMap().map (parameters[i].uri)] = i;
        return listed;
    }

    class Lv2PatchGet : public testing::TestWithParam<Request>
    {
    protected:
        /** The notify port's capacity in bytes the request gives. */
        size_t notifyCapacity() const
        {
            const auto& request = GetParam();
            return request.notifyCapacity != 0 ? request.notifyCapacity : description().notifyMinimumSize;
        }

        /** Whether the notify port holds fewer than `values` values, so that an answer of them takes more
           than one block: 72 bytes a value (a patch:Set of a URID and a float). */
        bool holdsFewerThan (size_t values) const
        {
            return (notifyCapacity() - sizeof (LV2_Atom_Sequence)) / 72 < values;
        }

        /** Makes `m_instance`, its notify port of the request's capacity, and runs its first blocks, which
           may size what the plug-in keeps for later ones; `m_listed` then holds the URIDs of the parameters
           the description lists as properties. */
        void makeWarmInstance()
        {
            m_instance = std::make_unique<Instance> (notifyCapacity());
            ASSERT_TRUE (m_instance->isValid());
            for (int b = 0; b < 4; ++b)
                m_instance->run ({});
            m_listed = listedParameters (*m_instance);
            ASSERT_GT (m_listed.size(), 500u);
        }

        std::unique_ptr<Instance> m_instance;
        std::map<LV2_URID, size_t> m_listed;
    };

    /** Continuous parameters that hosts list, spread over the indices: the host sets them before it asks. */
    std::vector<std::pair<size_t, float>> hostValues()
    {
        std::vector<std::pair<size_t, float>> values;
        const auto& parameters = description().parameters;
        for (size_t i = 0, k = 0; i < parameters.size() && values.size() < 12; ++i)
            if (parameters[i].writable && !parameters[i].hasScalePoints && k++ % 37 == 0)
            {
                const auto& p = parameters[i];
                values.emplace_back (i, p.minimum + (p.maximum - p.minimum) *
                                                        (0.2f + 0.05f * static_cast<float> (values.size())));
            }
        return values;
    }

    // Every parameter's value is answered, as the plug-in holds it (the description's default, or what the
    // host set, or what the plug-in announced since), over as many blocks as the notify port needs, never
    // past its end, and without the plug-in's code touching the heap on the audio thread.
    TEST_P (Lv2PatchGet, EveryParameterIsAnsweredWithTheValueThePluginHolds)
    {
        const auto& request = GetParam();
        const auto& parameters = description().parameters;
        ASSERT_GT (parameters.size(), 2000u) << "the description's parameters are not read";
        ASSERT_GT (description().notifyMinimumSize, 0u);
        const auto capacity = notifyCapacity();
        Instance instance (capacity);
        ASSERT_TRUE (instance.isValid());

        // What the plug-in holds: the description's default until the host sets a value or the plug-in
        // announces one. The description writes a default with six significant digits, so that a value held
        // from it is compared within what the text keeps.
        std::map<LV2_URID, size_t> indexOf;
        std::vector<float> held (parameters.size());
        std::vector<bool> heldExactly (parameters.size(), false);
        for (size_t i = 0; i < parameters.size(); ++i)
        {
            indexOf[instance.getMap().map (parameters[i].uri)] = i;
            held[i] = parameters[i].defaultValue;
        }
        const auto hold = [&] (size_t index, float value)
        {
            held[index] = value;
            heldExactly[index] = true;
        };
        const auto holdAnnounced = [&] (const Instance::Notified& notified)
        {
            for (const auto& [urid, value] : notified.values)
                if (const auto found = indexOf.find (urid); found != indexOf.end())
                    hold (found->second, value);
        };

        // Warming up: the first blocks may size what the plug-in keeps for later ones. What the plug-in
        // announces of its own accord is what it holds.
        for (int b = 0; b < 4; ++b)
            holdAnnounced (instance.run ({}));
        const auto sets = hostValues();
        ASSERT_FALSE (sets.empty());
        holdAnnounced (instance.run ({sets, false}));
        for (const auto& [index, value] : sets)
            hold (index, value);
        holdAnnounced (instance.run ({}));

        std::int64_t heap = 0;
        std::vector<bool> answered (parameters.size(), false);
        // Every parameter the description lists as a property; the placeholders that keep the indices are in
        // no host's list, and a value for them is none the host can use.
        size_t missing = static_cast<size_t> (
            std::count_if (parameters.begin(), parameters.end(), [] (const auto& p) { return p.writable; }));
        ASSERT_GT (missing, 0u);
        const auto listed = missing;
        int blocks = 0, blocksWithValues = 0;
        for (; missing > 0 && blocks < 4000; ++blocks)
        {
            const auto notified = instance.run ({{}, blocks == 0 || request.asksEveryBlock}, &heap);
            ASSERT_FALSE (notified.overran) << "in block " << blocks;
            blocksWithValues += notified.values.empty() ? 0 : 1;
            for (const auto& [urid, value] : notified.values)
            {
                const auto found = indexOf.find (urid);
                ASSERT_NE (found, indexOf.end()) << "a value for a property the description has not";
                const auto index = found->second;
                ASSERT_TRUE (parameters[index].writable)
                    << "a value for a property no host lists: " << parameters[index].uri;
                if (heldExactly[index])
                    EXPECT_EQ (value, held[index]) << parameters[index].uri;
                else
                    EXPECT_NEAR (value, held[index], 1e-6f * std::max (1.0f, std::abs (held[index])))
                        << parameters[index].uri;
                if (!answered[index])
                {
                    answered[index] = true;
                    --missing;
                }
            }
        }
        EXPECT_EQ (missing, 0u) << "parameters not answered in " << blocks << " blocks";
        EXPECT_EQ (heap, 0) << "heap calls of the plug-in's code in " << blocks << " blocks";
        // A port that holds fewer than all takes more than one block.
        if (holdsFewerThan (listed))
        {
            EXPECT_GT (blocksWithValues, 1);
        }
    }

    // The block's MIDI output goes out whole in every block while an answer is on its way: the answer takes
    // only the room the MIDI leaves, and goes on in later blocks. (The plug-in hands the host's MIDI on.)
    TEST_P (Lv2PatchGet, TheBlocksMidiGoesOutWhileAnAnswerIsOnItsWay)
    {
        const auto& request = GetParam();
        ASSERT_NO_FATAL_FAILURE (makeWarmInstance());

        // Controller changes through the block, as a sequencer plays them (no notes: they start nothing).
        Instance::Events events;
        for (std::uint8_t k = 0; k < 8; ++k)
            events.midi.push_back (
                {static_cast<std::int64_t> (k) * (blockSize / 8),
                 {static_cast<std::uint8_t> (0xb0 | (k % 2)), static_cast<std::uint8_t> (20 + k),
                  static_cast<std::uint8_t> (10 * k)}});
        std::set<LV2_URID> answered;
        int blocksWithValues = 0;
        for (int block = 0; answered.size() < m_listed.size() && block < 4000; ++block)
        {
            events.getEverything = block == 0 || request.asksEveryBlock;
            const auto notified = m_instance->run (events);
            ASSERT_FALSE (notified.overran) << "in block " << block;
            ASSERT_EQ (notified.midi.size(), events.midi.size()) << "MIDI events in block " << block;
            for (size_t i = 0; i < events.midi.size(); ++i)
            {
                EXPECT_EQ (notified.midi[i].first, events.midi[i].first) << "block " << block;
                EXPECT_EQ (notified.midi[i].second, std::vector<std::uint8_t> (events.midi[i].second.begin(),
                                                                               events.midi[i].second.end()))
                    << "block " << block;
            }
            blocksWithValues += notified.values.empty() ? 0 : 1;
            for (const auto& value : notified.values)
                answered.insert (value.first);
        }
        EXPECT_EQ (answered.size(), m_listed.size());
        // A port that holds fewer values than all had the answer and the MIDI share blocks.
        if (holdsFewerThan (m_listed.size()))
        {
            EXPECT_GT (blocksWithValues, 1);
        }
    }

    // Every request is answered in full, from the block it came in until its answer ends: one made while the
    // answer before it was on its way (which it takes over from where that answer had got to), one made after
    // an answer ended, and one more: each value of every parameter the description lists.
    TEST_P (Lv2PatchGet, EveryRequestIsAnsweredInFullWhenTheAnswerBeforeItEnded)
    {
        const auto& request = GetParam();
        ASSERT_NO_FATAL_FAILURE (makeWarmInstance());

        // The first answer is heard for two blocks only, when the port holds less than all of it: the second
        // request comes while it is on its way.
        for (int round = 0; round < 4; ++round)
        {
            std::set<LV2_URID> answered;
            int block = 0;
            for (; block < 4000; ++block)
            {
                const bool asks = block == 0 || (request.asksEveryBlock && answered.size() < m_listed.size());
                const auto notified = m_instance->run ({{}, asks});
                ASSERT_FALSE (notified.overran) << "round " << round << ", block " << block;
                for (const auto& value : notified.values)
                    answered.insert (value.first);
                // The answer has ended when a block after the request carries none of it.
                if ((!asks && notified.values.empty()) || (round == 0 && block == 1))
                    break;
            }
            ASSERT_LT (block, 4000) << "round " << round << ": the answer never ended";
            if (round == 0)
                continue;
            std::vector<std::string> missing;
            const auto& parameters = description().parameters;
            for (const auto& [urid, index] : m_listed)
                if (answered.count (urid) == 0)
                    missing.push_back (parameters[index].uri);
            EXPECT_TRUE (missing.empty()) << "round " << round << ": " << missing.size()
                                          << " parameters not answered, first " << missing.front();
        }
    }

    INSTANTIATE_TEST_SUITE_P (Requests, Lv2PatchGet,
                              testing::Values (Request{"DescribedMinimum", 0, false},
                                               Request{"SixteenKilobytes", 16 * 1024, false},
                                               Request{"FourKilobytes", 4 * 1024, false},
                                               Request{"OneKilobyteAskedEveryBlock", 1024, true}),
                              [] (const testing::TestParamInfo<Request>& info) { return info.param.name; });
} // namespace
} // namespace wr
