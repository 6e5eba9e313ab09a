#include "modules/framework/ModuleFixture.h"

#include "modulation/envelope/EnvelopeFollowerProcessor.h"
#include "modulation/scope/OscilloscopeLayerProcessor.h"
#include "modulation/scope/OscilloscopeProcessor.h"

#include <cstring>
#include <vector>

namespace wr
{
using wr::test::ModuleTest;

namespace
{
    class ModuleSidechain : public ModuleTest
    {
    protected:
        EnvelopeFollowerWarpelRackState& follower (WarpelId id, int band = 1)
        {
            return *audio().getModuleState (id)->getBand (band)->m_sections[0]->getEnvelopeFollowerState();
        }

        /** Switches a module's mid-band follower on, listening to the sidechain. */
        void followSidechain (WarpelId id)
        {
            auto& f = follower (id);
            f.active.setValue (1, StateUpdateContext (0));
            f.useSidechain.setValue (1, StateUpdateContext (0));
            f.amount.setValue (0.75f, StateUpdateContext (0));
            f.attack.setValue (0.0f, StateUpdateContext (0));
        }

        /** How the sidechain reaches the modules in `runChunk`. */
        enum class Side
        {
            constant, // (0.3, -0.2) as a constant block
            samples,  // the same as 512 samples
            silent    // a constant 0
        };

        /** The chain and the sidechain (1024 samples each: left, then right) after one chunk that every
           module in `order` runs directly, with a MIDI note at sample 200 that splits it. */
        std::vector<float> runChunk (std::initializer_list<WarpelId> order,
                                     const juce::AudioBuffer<float>& input, Side side,
                                     bool& sidechainStayedConstant)
        {
            auto& chain = processor().getPorts().getStereo (AllPorts::chain);
            auto& sidechain = processor().getPorts().getStereo (AllPorts::sidechainInput);
            for (int c = 0; c < 2; ++c)
                std::memcpy (chain.channel (c), input.getReadPointer (c), sizeof (float) * 512);
            chain.perSample = true;
            if (side == Side::silent)
                sidechain.setConstant (0.0f, 0.0f);
            else
                sidechain.setConstant (0.3f, -0.2f);
            if (side == Side::samples)
                sidechain.expand (512);

            TriggerEventList events;
            TriggerEvent note;
            note.time = 200;
            note.note = 60;
            note.velocity = 100;
            events.insertSorted (note);
            for (auto id : order)
                module (id).scheduleEvents (events, 512);

            sidechainStayedConstant = !sidechain.perSample;
            sidechain.expand (512);
            std::vector<float> result;
            for (auto* block : {&chain, &sidechain})
                for (int c = 0; c < 2; ++c)
                    result.insert (result.end(), block->channel (c), block->channel (c) + 512);
            return result;
        }

        /** Every slot of the oscilloscope's layers, as bits. */
        std::vector<float> traces()
        {
            std::vector<float> result;
            auto& scope = processor().getOscilloscopeProcessor();
            for (int k = 0; k < scope.getNumLayers(); ++k)
            {
                auto& trace = scope.getLayer (k)->getTrace();
                for (const auto* entries : {&trace.m_first, &trace.m_second})
                    for (const auto& entry : *entries)
                    {
                        result.push_back (entry.low());
                        result.push_back (entry.high());
                    }
            }
            return result;
        }

        static bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
        {
            return a.size() == b.size() && std::memcmp (a.data(), b.data(), sizeof (float) * a.size()) == 0;
        }
    };
} // namespace

TEST_F (ModuleSidechain, AConnectedSidechainReachesTheFollowerSampleForSample)
{
    // The follower's detector input replaces the output (input monitoring), so the output is what the
    // follower read from the module's sidechain copy. MIDI notes split the chunks into stretches.
    ASSERT_TRUE (processor().getBus (true, 1)->enable());
    processor().prepareToPlay (44100.0, 512);
    only ({WarpelId::Width});
    audio().triggerSmoothing.setValue (0, StateUpdateContext (0));
    lfo (WarpelId::Width, 1).triggerMode.setValue (1, StateUpdateContext (0));
    followSidechain (WarpelId::Width);
    follower (WarpelId::Width).filterSetupIsFree.setValue (1, StateUpdateContext (0)); // no detector filters
    auto& monitoring = audio().inputMonitoring;
    monitoring.mode.getSimpleModifier()->setValue (InputMonitoringMode::DetectorInput,
                                                   StateUpdateContext (0));
    monitoring.source.getSimpleModifier()->setValue (Defs::InputMonitoringSource::EnvelopeFollower,
                                                     StateUpdateContext (0));
    monitoring.instanceId.getSimpleModifier()->setValue (
        EnvelopeFollowerProcessorBase::packId (static_cast<int> (WarpelId::Width), 1, 0),
        StateUpdateContext (0));
    ASSERT_EQ (processor().getRequestedLatency(), 0);

    for (int block = 0; block < 4; ++block)
    {
        auto main = noise (512);
        auto side = noise (512);
        juce::AudioBuffer<float> buffer (4, 512);
        for (int c = 0; c < 2; ++c)
        {
            buffer.copyFrom (c, 0, main, c, 0, 512);
            buffer.copyFrom (c + 2, 0, side, c, 0, 512);
        }
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 100 + 50 * block);
        midi.addEvent (juce::MidiMessage::noteOn (1, 62, 1.0f), 333);
        run (buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (buffer.getSample (c, i), side.getSample (c, i)) << block << " " << c << " " << i;
    }
}

TEST_F (ModuleSidechain, AConstantSidechainActsAsItsSamples)
{
    // Width and Pan follow the sidechain; Volume (when in) delays it by its trigger-smoothing latency and
    // hands it on to them. The editor shows Width's section, so its scope taps the sidechain too. A constant
    // sidechain must give every bit of what its 512 samples give.
    const std::initializer_list<WarpelId> withoutVolume{WarpelId::Width, WarpelId::Pan};
    const std::initializer_list<WarpelId> withVolume{WarpelId::Volume, WarpelId::Width, WarpelId::Pan};
    const auto warmUp = noise (512);
    std::vector<juce::AudioBuffer<float>> inputs;
    for (int chunk = 0; chunk < 4; ++chunk)
        inputs.push_back (noise (512));

    for (const auto& order : {withoutVolume, withVolume})
    {
        std::vector<float> results[3], scopes[3];
        for (auto side : {Side::constant, Side::samples, Side::silent})
        {
            make (44100.0);
            only (order);
            for (auto id : {WarpelId::Width, WarpelId::Pan})
                followSidechain (id);
            lfo (WarpelId::Volume, 1).triggerMode.setValue (1, StateUpdateContext (0));
            audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
            audio().selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Width, 0},
                                                                   StateUpdateContext (0));
            auto first = warmUp;
            run (first); // the rack running, the queues drained

            auto& result = results[static_cast<int> (side)];
            for (const auto& input : inputs)
            {
                bool stayedConstant = false;
                const auto chunk = runChunk (order, input, side, stayedConstant);
                result.insert (result.end(), chunk.begin(), chunk.end());
                // Nothing but Volume's delay writes the copy; an untouched constant stays one value.
                if (side != Side::samples)
                {
                    EXPECT_EQ (stayedConstant, order.size() == 2);
                }
            }
            scopes[static_cast<int> (side)] = traces();
        }
        EXPECT_TRUE (sameBits (results[0], results[1])) << order.size();
        EXPECT_TRUE (sameBits (scopes[0], scopes[1])) << order.size();
        // The sidechain's level moved the modules' images and the scope's side layer: the comparison saw
        // real work.
        auto chainOnly = [] (const std::vector<float>& chunks)
        {
            std::vector<float> chain;
            for (size_t start = 0; start < chunks.size(); start += 2048)
                chain.insert (chain.end(), chunks.begin() + static_cast<long> (start),
                              chunks.begin() + static_cast<long> (start + 1024));
            return chain;
        };
        EXPECT_FALSE (sameBits (chainOnly (results[0]), chainOnly (results[2]))) << order.size();
        EXPECT_FALSE (sameBits (scopes[0], scopes[2])) << order.size();
    }
}
} // namespace wr
