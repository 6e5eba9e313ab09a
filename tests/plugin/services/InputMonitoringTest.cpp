/*
 * Runs InputMonitoringProcessor on a stub processor and compares the host's block before and
 * after. Every block takes the same path: prepareBlock sees the buffer first, a detector may push
 * its signal in one or more parts, and applyToOutput then puts the monitored signal in the output
 * channels. The mode and source in the state choose between an input bus and a detector's signal.
 * With the mode off the block must pass untouched, and with a source that delivers nothing it must
 * turn silent.
 */
#include "support/StubProcessor.h"
#include "support/TestHelpers.h"

#include "dsp/core/AudioMath.h"
#include "plugin/services/InputMonitoringProcessor.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    /** The product's buses: "Input" and "Output" stereo, "Sidechain" stereo and disabled by default. */
    class BusProcessor : public test::StubProcessor
    {
    public:
        // The last argument of each bus is whether it starts enabled. With the side-chain off the
        // processor has two input channels, and enabling it makes four.
        BusProcessor()
            : test::StubProcessor (BusesProperties()
                                       .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                       .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                                       .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false))
        {
        }

        // Accepts any layout, so that the tests can switch single buses to mono.
        bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
    };

    struct MathContext : AudioNodeContext
    {
        AudioMath& getAudioMath() override { return audioMath; }
        AudioMath audioMath;
    };

    struct Monitor
    {
        // The monitor is declared last and so is destroyed before the context, processor and state
        // it was made with.
        Monitor() { monitor = std::make_unique<InputMonitoringProcessor> (&context, processor, state); }

        // The source is a plain int, so that a test can also ask for numbers that name no bus.
        void set (InputMonitoringMode mode, int source = 0)
        {
            state.mode.getSimpleModifier()->setValue (mode, 0);
            state.source.getSimpleModifier()->setValue (static_cast<Defs::InputMonitoringSource> (source), 0);
        }

        /** A host block: channel c, sample i holds c + 1 + i / 1000. */
        juce::AudioBuffer<float> block (int samples = 256) const
        {
            // The channel count follows the enabled buses, so a test must set its layout before
            // asking for a block. Channel 2, sample 5 holds 3.005; with 256 samples the fraction
            // stays below 1, so no two channels share a value.
            juce::AudioBuffer<float> buffer (processor.getTotalNumInputChannels(), samples);
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < samples; ++i)
                    buffer.setSample (c, i, float (c + 1) + float (i) / 1000.0f);
            return buffer;
        }

        MathContext context;
        BusProcessor processor;
        InputMonitoringStateModel state;
        std::unique_ptr<InputMonitoringProcessor> monitor;
    };

    // Compares exactly, without a tolerance: a monitored bus is expected to be copied, not
    // recalculated. The length is taken from a, so b must be at least as long.
    bool equal (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel,
                int otherChannel)
    {
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (channel, i) != b.getSample (otherChannel, i))
                return false;
        return true;
    }
} // namespace

TEST (InputMonitoring, OffLeavesTheBlockBitIdentical)
{
    Monitor m;
    auto buffer = m.block();
    const auto original = buffer;
    // Kept to show at the end that a block neither resized the monitor buffer nor moved it to
    // other memory.
    const auto* storage = m.monitor->getMonitorBuffer().getReadPointer (0);
    m.monitor->prepareBlock (buffer);
    m.monitor->pushMonitorSignal (buffer.getReadPointer (0), nullptr, 0);
    m.monitor->applyToOutput (buffer);
    for (int c = 0; c < 2; ++c)
        EXPECT_TRUE (equal (buffer, original, c, c));
    EXPECT_EQ (m.monitor->getMonitorBuffer().getNumSamples(), InputMonitoringProcessor::reservedSamples);
    EXPECT_EQ (m.monitor->getMonitorBuffer().getReadPointer (0), storage);
}

TEST (InputMonitoring, SidechainBusStereoMonoAndDisabled)
{
    {
        Monitor m;
        ASSERT_TRUE (m.processor.getBus (true, 1)->enable());
        m.set (InputMonitoringMode::InputBus, 1);
        auto buffer = m.block();
        const auto original = buffer;
        m.monitor->prepareBlock (buffer);
        m.monitor->applyToOutput (buffer);
        // Channels 2 and 3 of the host block are the side-chain's left and right, undelayed.
        EXPECT_TRUE (equal (buffer, original, 0, 2));
        EXPECT_TRUE (equal (buffer, original, 1, 3));
    }
    {
        Monitor m;
        auto layout = m.processor.getBusesLayout();
        // A mono side-chain leaves three channels in the host's block, and channel 2 must reach
        // both outputs.
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::mono();
        ASSERT_TRUE (m.processor.setBusesLayout (layout));
        m.set (InputMonitoringMode::InputBus, 1);
        auto buffer = m.block();
        const auto original = buffer;
        m.monitor->prepareBlock (buffer);
        m.monitor->applyToOutput (buffer);
        EXPECT_TRUE (equal (buffer, original, 0, 2));
        EXPECT_TRUE (equal (buffer, original, 1, 2));
    }
    for (int source : {1, 7, -1})
    {
        Monitor m; // the side-chain stays disabled; 7 and -1 name no bus
        m.set (InputMonitoringMode::InputBus, source);
        auto buffer = m.block();
        m.monitor->prepareBlock (buffer);
        m.monitor->applyToOutput (buffer);
        // Every sample of the block was at least 1, so zero shows that the main input was
        // overwritten and not let through.
        EXPECT_EQ (buffer.getMagnitude (0, buffer.getNumSamples()), 0.0f) << source;
    }
}

TEST (InputMonitoring, DetectorSignalIsDelayedByTheReportedLatency)
{
    Monitor m;
    m.set (InputMonitoringMode::DetectorInput, 0);
    m.monitor->setLatency (64);
    m.monitor->setTapLatency (0);

    std::vector<float> impulse (256, 0.0f);
    impulse[10] = 1.0f;
    std::vector<juce::AudioBuffer<float>> outputs{m.block(), m.block()};
    // Counting starts once the impulse and both blocks exist, as building them allocates;
    // prepareBlock, the two pushes and applyToOutput must not.
    wr::test::AllocationCounter counter;
    for (auto& buffer : outputs)
    {
        m.monitor->prepareBlock (buffer);
        // Two pushes in one block, as a detector processing two chunks does.
        m.monitor->pushMonitorSignal (impulse.data(), nullptr, 128);
        m.monitor->pushMonitorSignal (impulse.data() + 128, nullptr, 128);
        m.monitor->applyToOutput (buffer);
    }
    EXPECT_EQ (counter.count(), 0);

    // The impulse at 10 comes out at 10 + 64 = 74, inside the same block, so both blocks must look
    // alike. Both channels carry it although no right signal was pushed, and nothing of the host's
    // own samples remains.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
        {
            EXPECT_EQ (outputs[0].getSample (c, i), i == 74 ? 1.0f : 0.0f) << i;
            EXPECT_EQ (outputs[1].getSample (c, i), i == 74 ? 1.0f : 0.0f) << i;
        }

    // A follower that matches no pushing detector: silence.
    m.set (InputMonitoringMode::DetectorInput, 1);
    auto buffer = m.block();
    m.monitor->prepareBlock (buffer);
    m.monitor->applyToOutput (buffer);
    EXPECT_EQ (buffer.getMagnitude (0, buffer.getNumSamples()), 0.0f);
}

TEST (InputMonitoring, MonoOutputHearsTheLeftChannelAndOfflineSwitchesOff)
{
    Monitor m;
    auto layout = m.processor.getBusesLayout();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (m.processor.setBusesLayout (layout));
    m.set (InputMonitoringMode::DetectorInput, 0);

    juce::AudioBuffer<float> buffer (1, 64);
    buffer.clear();
    // The two levels differ so that a mix would show: their mean is -0.125, while the left alone
    // gives 0.25.
    std::vector<float> left (64, 0.25f), right (64, -0.5f);
    m.monitor->prepareBlock (buffer);
    m.monitor->pushMonitorSignal (left.data(), right.data(), 64);
    m.monitor->applyToOutput (buffer);
    EXPECT_EQ (buffer.getSample (0, 10), 0.25f);

    // Rendering offline must change the mode in the state itself to Off, not just skip the
    // monitoring, and leave the host's 0.75 in place.
    m.processor.setNonRealtime (true);
    buffer.setSample (0, 0, 0.75f);
    m.monitor->prepareBlock (buffer);
    m.monitor->applyToOutput (buffer);
    EXPECT_EQ (m.state.mode.m_value, InputMonitoringMode::Off);
    EXPECT_EQ (buffer.getSample (0, 0), 0.75f);
}
} // namespace wr
