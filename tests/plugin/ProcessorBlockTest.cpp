#include "ProcessorFixture.h"

#include "runtime/events/EventDispatcher.h"
#include "support/TestHelpers.h"

#include <cmath>

namespace wr
{
using wr::test::ProcessorTest;

namespace
{
    /** A play head that reports what the test sets. */
    struct TestPlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            if (!hasPosition)
                return {};
            return info;
        }
        bool hasPosition = true;
        PositionInfo info;
    };

    /** A processor whose rack records the chunks it is asked to run. */
    class ChunkRecorder : public AudioProcessor
    {
    public:
        ChunkRecorder() { chunks.reserve (4096); }

        std::vector<int> chunks;
        int fullyBypassed = 0;

    protected:
        void processChunk (juce::AudioBuffer<float>& buffer, int start, int count) override
        {
            chunks.push_back (count);
            AudioProcessor::processChunk (buffer, start, count);
        }
        void onFullyBypassed() override
        {
            ++fullyBypassed;
            AudioProcessor::onFullyBypassed();
        }
    };

    std::uint32_t fakeNow = 5000000;
    std::uint32_t fakeClock()
    {
        return fakeNow;
    }
} // namespace

class ProcessorBlock : public ::testing::Test
{
protected:
    ProcessorBlock()
    {
        recorder = std::make_unique<ChunkRecorder>();
        recorder->setPlayHead (&head);
    }
    ~ProcessorBlock() override { recorder.reset(); }

    void prepare (double rate, int blockSize) { recorder->prepareToPlay (rate, blockSize); }

    juce::AudioBuffer<float> run (int n, float value = 0.5f)
    {
        juce::AudioBuffer<float> buffer (2, n);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, value * std::sin (0.01f * static_cast<float> (i + c)));
        juce::MidiBuffer midi;
        recorder->processBlock (buffer, midi);
        return buffer;
    }

    PluginState& audio() { return recorder->getAudioDocument(); }

    /** Blocks of odd sizes with a silent stretch through a rack with no module: every output sample is the
        input delayed by the latency the processor asks for. */
    void expectEmptyRackDelaysInputThroughSilentAndOddBlocks (bool triggerActive);

    /** Prepares at 48 kHz with every module hidden, so that none runs, the oscilloscope switched on (still
        hidden) where asked, and runs `settle` silent samples; returns the latency the processor asks for. */
    int prepareEmptyRack (int settle, bool scopeOn)
    {
        prepare (48000.0, 512);
        for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
            audio().getModuleState (id)->VISIBLE.setValue (0, StateUpdateContext (0));
        if (scopeOn)
            audio().getModuleState (WarpelId::Oscilloscope)->on.setValue (1, StateUpdateContext (0));
        run (settle, 0.0f);
        return recorder->getRequestedLatency();
    }

    /** Appends the next sample of the input ramp the block tests feed and returns it. */
    static float nextInput (std::vector<float>& in)
    {
        in.push_back (0.001f * static_cast<float> (static_cast<int> (in.size()) % 997 + 1));
        return in.back();
    }

    /** Whether every output sample from the latency on is the input delayed by the latency. */
    static ::testing::AssertionResult delayedByLatency (const std::vector<float>& in,
                                                        const std::vector<float>& out, int latency)
    {
        for (size_t n = static_cast<size_t> (latency); n < out.size(); ++n)
            if (out[n] != in[n - static_cast<size_t> (latency)])
                return ::testing::AssertionFailure() << "sample " << n << " is " << out[n] << ", not "
                                                     << in[n - static_cast<size_t> (latency)];
        return ::testing::AssertionSuccess();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    wr::test::TemporaryConfigHome preferences;
    TestPlayHead head;
    std::unique_ptr<ChunkRecorder> recorder;
};

TEST_F (ProcessorBlock, BlocksRunInChunksOf512AndAdvanceTheTransport)
{
    prepare (48000.0, 512);
    head.info.setIsPlaying (true);
    head.info.setBpm (120.0);
    head.info.setPpqPosition (1.0);
    run (64);
    const double start = recorder->getAudioMath().getPpqPosition();
    recorder->chunks.clear();
    head.info.setPpqPosition (start);
    run (1300);
    EXPECT_EQ (recorder->chunks, (std::vector<int>{512, 512, 276}));
    EXPECT_NEAR (recorder->getAudioMath().getPpqPosition() - start, 1300.0 / 48000.0 * 2.0, 1e-9);
}

TEST_F (ProcessorBlock, HostPositionDriftAndJumpsAndTempoRules)
{
    prepare (44100.0, 256);
    head.info.setIsPlaying (true);
    head.info.setBpm (120.0);
    head.info.setPpqPosition (0.0);
    run (0);
    auto& math = recorder->getAudioMath();
    const double position = math.getPpqPosition();

    head.info.setPpqPosition (position + 0.0005);
    run (0);
    EXPECT_EQ (math.getPpqPosition(), position);
    EXPECT_EQ (math.getPpqJump(), 0.0);

    head.info.setPpqPosition (position + 0.002);
    run (0);
    EXPECT_EQ (math.getPpqPosition(), position + 0.002);
    EXPECT_NEAR (math.getPpqJump(), 0.002, 1e-12);

    head.info.setBpm ({});
    run (16);
    EXPECT_EQ (math.getTempo(), 120.0);
    recorder->setPlayHead (nullptr);
    run (16);
    EXPECT_EQ (math.getTempo(), 1.0);
}

TEST_F (ProcessorBlock, TransportStartAndStopPostOneActionEach)
{
    prepare (48000.0, 256);
    std::vector<int> actions;
    auto responder =
        EventResponder::callFunctionOn (*recorder->getBaseContext().getEventDispatcher(),
                                        {transportStartedActionId, transportStoppedActionId},
                                        [&actions] (const Event& e) { actions.push_back (e.getId()); });
    head.info.setIsPlaying (false);
    run (64);
    head.info.setIsPlaying (true);
    run (64);
    run (64);
    head.info.setIsPlaying (false);
    run (64);
    run (64);
    recorder->timerCallback();
    EXPECT_EQ (actions, (std::vector<int>{transportStartedActionId, transportStoppedActionId}));
}

TEST_F (ProcessorBlock, MasterVolumeIsBitExactAtOneAndSilentAtZero)
{
    prepare (48000.0, 512);
    audio().useConstantBaseLatency.setValue (0, StateUpdateContext (0));
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
        audio().getModuleState (id)->VISIBLE.setValue (0, StateUpdateContext (0));
    run (512);
    run (512);
    juce::AudioBuffer<float> input (2, 512);
    for (int i = 0; i < 512; ++i)
        for (int c = 0; c < 2; ++c)
            input.setSample (
                c, i, 0.3f * std::sin (0.05f * static_cast<float> (i)) + 1e-7f * static_cast<float> (c));
    auto output = input;
    juce::MidiBuffer midi;
    recorder->processBlock (output, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (output.getSample (c, i), input.getSample (c, i));

    audio().mainVolume.setValue (0.0f, StateUpdateContext (0));
    output = input;
    recorder->processBlock (output, midi);
    EXPECT_EQ (output.getMagnitude (0, 512), 0.0f);
}

// With nothing running the block goes straight to the output through the constant latency, a silent block
// through the rack's chain: the history of the one delay carries on across both, block sizes and chunks.
TEST_F (ProcessorBlock, AnEmptyRackDelaysTheInputByTheConstantLatencyThroughSilentAndOddBlocks)
{
    expectEmptyRackDelaysInputThroughSilentAndOddBlocks (false);
}

// The audio trigger delays the main input by its own latency while it is active: the output is that input,
// not the host's.
TEST_F (ProcessorBlock, AnEmptyRackWithTheAudioTriggerOnDelaysTheInputByTheWholeLatency)
{
    expectEmptyRackDelaysInputThroughSilentAndOddBlocks (true);
}

void ProcessorBlock::expectEmptyRackDelaysInputThroughSilentAndOddBlocks (bool triggerActive)
{
    prepare (48000.0, 512);
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
        audio().getModuleState (id)->VISIBLE.setValue (0, StateUpdateContext (0));
    audio().audioTriggering.active.setValue (triggerActive, StateUpdateContext (0));
    run (512, 0.0f);
    const int latency = recorder->getRequestedLatency();
    ASSERT_GT (latency, 0);
    std::vector<float> in, out;
    int silentFrom = 0;
    for (const int size : {512, 100, 7, 1300, 3, 512, 512, 700})
    {
        if (size == 1300)
            silentFrom = static_cast<int> (in.size());
        juce::AudioBuffer<float> block (2, size);
        for (int i = 0; i < size; ++i)
        {
            const int n = static_cast<int> (in.size());
            const bool silent = n >= silentFrom && n < silentFrom + 1300 && silentFrom > 0;
            in.push_back (silent ? 0.0f : 0.001f * static_cast<float> (n % 997 + 1));
            block.setSample (0, i, in.back());
            block.setSample (1, i, -in.back());
        }
        juce::MidiBuffer midi;
        recorder->processBlock (block, midi);
        for (int i = 0; i < size; ++i)
        {
            ASSERT_EQ (block.getSample (1, i), -block.getSample (0, i)) << out.size();
            out.push_back (block.getSample (0, i));
        }
    }
    EXPECT_TRUE (delayedByLatency (in, out, latency));
}

// The constant latency's history carries over where the chain starts or stops running: a module that leaves
// the signal as it is (the oscilloscope, neither heard nor shown), switched on and off between blocks of odd
// sizes, never shows in the output, which stays the input delayed by the latency.
TEST_F (ProcessorBlock, AModuleSwitchedOnAndOffKeepsTheInputDelayedByTheConstantLatency)
{
    const int latency = prepareEmptyRack (512, true);
    ASSERT_EQ (latency, ConstantLatencyDelay::samples);
    auto& scope = *audio().getModuleState (WarpelId::Oscilloscope);
    std::vector<float> in, out;
    const struct
    {
        int size;
        bool running;
    } blocks[] = {{512, false}, {100, true},  {7, false}, {1300, true}, {3, true},
                  {5, false},   {700, false}, {13, true}, {512, false}};
    for (const auto& block : blocks)
    {
        scope.VISIBLE.setValue (block.running ? 1 : 0, StateUpdateContext (0));
        ASSERT_EQ (recorder->getRunningModules().contains (WarpelId::Oscilloscope), block.running);
        juce::AudioBuffer<float> buffer (2, block.size);
        for (int i = 0; i < block.size; ++i)
        {
            buffer.setSample (0, i, nextInput (in));
            buffer.setSample (1, i, -in.back());
        }
        juce::MidiBuffer midi;
        recorder->processBlock (buffer, midi);
        for (int i = 0; i < block.size; ++i)
        {
            ASSERT_EQ (buffer.getSample (1, i), -buffer.getSample (0, i)) << out.size();
            out.push_back (buffer.getSample (0, i));
        }
    }
    EXPECT_TRUE (delayedByLatency (in, out, latency));
}

// The host changes the layout between blocks without preparing again (mono, then the sidechain on, then
// back): each block's main output is still the main input delayed by the constant latency, the history
// carried over.
TEST_F (ProcessorBlock, AnEmptyRackFollowsLayoutChangesBetweenBlocks)
{
    // Past the bypass's settling after the prepare, so that the output is the delayed input bit for bit.
    const int latency = prepareEmptyRack (2048, false);
    ASSERT_EQ (latency, ConstantLatencyDelay::samples);
    const auto stereo = juce::AudioChannelSet::stereo(), mono = juce::AudioChannelSet::mono(),
               off = juce::AudioChannelSet::disabled();
    const struct
    {
        juce::AudioChannelSet main, sidechain;
        int size;
    } blocks[] = {
        {stereo, off, 512}, {mono, off, 300}, {mono, stereo, 512}, {stereo, stereo, 100}, {stereo, off, 512}};
    std::vector<float> in, out;
    for (const auto& block : blocks)
    {
        auto layout = recorder->getBusesLayout();
        layout.inputBuses.getReference (0) = layout.outputBuses.getReference (0) = block.main;
        layout.inputBuses.getReference (1) = block.sidechain;
        ASSERT_TRUE (recorder->setBusesLayout (layout));
        const int channels = block.main.size() + block.sidechain.size();
        juce::AudioBuffer<float> buffer (channels, block.size);
        buffer.clear();
        for (int i = 0; i < block.size; ++i)
        {
            nextInput (in);
            for (int c = 0; c < channels; ++c)
                buffer.setSample (c, i, c == 0 ? in.back() : -0.25f * in.back());
        }
        juce::MidiBuffer midi;
        recorder->processBlock (buffer, midi);
        // What a module would read of the sidechain: the bus as it stands, or nothing.
        const auto& sidechain = recorder->getPorts().getStereo (AllPorts::sidechainInput);
        ASSERT_EQ (sidechain.perSample, block.sidechain != off);
        if (sidechain.perSample)
        {
            for (int i = 0; i < block.size; ++i)
                ASSERT_EQ (sidechain.channel (1)[i],
                           -0.25f * in[in.size() - static_cast<size_t> (block.size - i)]);
        }
        for (int i = 0; i < block.size; ++i)
            out.push_back (buffer.getSample (0, i));
    }
    EXPECT_TRUE (delayedByLatency (in, out, latency));
}

// In an empty rack the bypass's dry history and the processed output are the same signal, the input delayed
// by the constant latency: switched on and off across blocks of odd sizes (longer than a chunk, shorter than
// the latency), with a module that leaves the signal as it is running for a while, every output sample,
// fading and bypassed alike, is the input delayed by the latency; a history recorded a sample out of place
// would show.
TEST_F (ProcessorBlock, TheBypassSwitchedOnAndOffKeepsTheInputDelayedByTheLatency)
{
    const int latency = prepareEmptyRack (2048, true);
    ASSERT_EQ (latency, ConstantLatencyDelay::samples);
    auto& scope = *audio().getModuleState (WarpelId::Oscilloscope);
    const struct
    {
        int size;
        bool bypassed, running;
    } blocks[] = {{512, false, false},  {1300, false, false}, {700, false, false}, {5, true, false},
                  {13, true, false},    {512, true, false},   {1000, true, false}, {3, false, false},
                  {2000, false, false}, {7, false, false},    {100, true, true},   {1300, false, true},
                  {600, false, false},  {11, true, false},    {900, true, false},  {1500, false, false},
                  {9, false, false}};
    std::vector<float> in, out;
    for (const auto& block : blocks)
    {
        recorder->getDawParameter (2)->setValue (block.bypassed ? 1.0f : 0.0f);
        scope.VISIBLE.setValue (block.running ? 1 : 0, StateUpdateContext (0));
        juce::AudioBuffer<float> buffer (2, block.size);
        for (int i = 0; i < block.size; ++i)
        {
            buffer.setSample (0, i, nextInput (in));
            buffer.setSample (1, i, -0.5f * in.back());
        }
        juce::MidiBuffer midi;
        recorder->processBlock (buffer, midi);
        for (int i = 0; i < block.size; ++i)
        {
            ASSERT_EQ (buffer.getSample (1, i), -0.5f * buffer.getSample (0, i)) << out.size();
            out.push_back (buffer.getSample (0, i));
        }
        if (block.bypassed)
        {
            // The block's last chunk's dry copy, which reaches back into the history for its first samples.
            const auto& dry = recorder->getBypass().m_dry;
            const int chunk = block.size - (block.size - 1) / 512 * 512;
            const auto chunkStart = in.size() - static_cast<size_t> (chunk);
            for (int i = 0; i < chunk; ++i)
            {
                const auto n = chunkStart + static_cast<size_t> (i);
                const float expected =
                    n >= static_cast<size_t> (latency) ? in[n - static_cast<size_t> (latency)] : 0.0f;
                ASSERT_EQ (dry.channel (0)[i], expected) << n;
                ASSERT_EQ (dry.channel (1)[i], -0.5f * expected) << n;
            }
        }
    }
    EXPECT_FALSE (recorder->isFullyBypassed());
    EXPECT_EQ (recorder->fullyBypassed, 2);
    EXPECT_TRUE (delayedByLatency (in, out, latency));
}

TEST_F (ProcessorBlock, BypassFadesWithinTwoMillisecondsPlusLatency)
{
    prepare (48000.0, 480);
    run (480);
    run (480);
    const int latency = recorder->getLatencySamples();
    EXPECT_EQ (latency, recorder->getRequestedLatency());

    recorder->getDawParameter (2)->setValue (1.0f);
    int blocks = 0;
    while (!recorder->isFullyBypassed() && blocks < 10)
    {
        run (480);
        ++blocks;
    }
    EXPECT_TRUE (recorder->isFullyBypassed());
    EXPECT_LE (blocks * 480, 96 + latency + 2 * 480);
    EXPECT_EQ (recorder->fullyBypassed, 1);
    run (480);
    EXPECT_EQ (recorder->fullyBypassed, 1);

    // Fully bypassed: the output is the input delayed by the reported latency.
    juce::AudioBuffer<float> input (2, 480);
    for (int i = 0; i < 480; ++i)
        for (int c = 0; c < 2; ++c)
            input.setSample (c, i, static_cast<float> (i) / 480.0f);
    auto output = input;
    juce::MidiBuffer midi;
    recorder->processBlock (output, midi);
    EXPECT_EQ (output.getSample (0, 100 + latency), input.getSample (0, 100));

    recorder->getDawParameter (2)->setValue (0.0f);
    run (480);
    EXPECT_FALSE (recorder->isFullyBypassed());
}

TEST_F (ProcessorBlock, AFadeAfterALongProcessedStretchStartsFromTheDryHistoryOfThatStretch)
{
    // Long past the last fade, and with latency, so that the first fading chunk's dry copy reaches back into
    // the blocks processed before it; once with a 0 delay too.
    for (const bool constantLatency : {true, false})
    {
        SCOPED_TRACE (constantLatency);
        recorder = std::make_unique<ChunkRecorder>();
        recorder->setPlayHead (&head);
        audio().useConstantBaseLatency.setValue (constantLatency ? 1 : 0, StateUpdateContext (0));
        prepare (48000.0, 480);
        const int latency = recorder->getLatencySamples();
        EXPECT_EQ (latency > 0, constantLatency);
        const auto input = [] (int block, int channel, int i)
        { return static_cast<float> (block * 1000 + channel * 500 + i) / 8192.0f; };
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> buffer (2, 480);
        const auto runBlock = [&] (int block)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 480; ++i)
                    buffer.setSample (c, i, input (block, c, i));
            recorder->processBlock (buffer, midi);
        };
        for (int block = 0; block < 8; ++block)
            runBlock (block);
        recorder->getDawParameter (2)->setValue (1.0f);
        runBlock (8);
        const auto& dry = recorder->getBypass().m_dry;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 480; ++i)
                ASSERT_EQ (dry.channel (c)[i],
                           i < latency ? input (7, c, 480 - latency + i) : input (8, c, i - latency))
                    << c << " " << i;
    }
}

TEST_F (ProcessorBlock, HostSideBypassFadesAlike)
{
    prepare (44100.0, 441);
    run (441);
    juce::MidiBuffer midi;
    for (int i = 0; i < 6 && !recorder->isFullyBypassed(); ++i)
    {
        auto buffer = juce::AudioBuffer<float> (2, 441);
        buffer.clear();
        recorder->processBlockBypassed (buffer, midi);
    }
    EXPECT_TRUE (recorder->isFullyBypassed());
    EXPECT_EQ (recorder->fullyBypassed, 1);
}

TEST_F (ProcessorBlock, BypassBoundsAndRingSizesFollowTheRate)
{
    const std::tuple<double, int, int> cases[] = {
        {44100.0, 1075, 2048}, {48000.0, 1168, 2048}, {96000.0, 2320, 4096}};
    for (const auto& [rate, bound, ring] : cases)
    {
        prepare (rate, 512);
        EXPECT_EQ (recorder->getBypass().getDelayBound(), bound) << rate;
        EXPECT_EQ (recorder->getBypass().getFadeRingSize(), ring) << rate;
    }
}

// The host compensates from the first block only when it knows the latency once the instance is prepared.
TEST_F (ProcessorBlock, LatencyReachesTheHostWhenPrepared)
{
    prepare (48000.0, 512);
    EXPECT_GT (recorder->getRequestedLatency(), 0);
    EXPECT_EQ (recorder->getLatencySamples(), recorder->getRequestedLatency());
    run (64);
    run (64);
    EXPECT_EQ (recorder->getLatencySamples(), recorder->getRequestedLatency());
}

TEST_F (ProcessorBlock, TheTimerDrainsTheAudioQueueOnlyWhenAudioStopped)
{
    recorder->setClock (&fakeClock);
    prepare (48000.0, 512);
    run (64);
    recorder->getUserDocument().masterMix.setValue (0.3f, StateUpdateContext (0));
    fakeNow += 50;
    recorder->timerCallback();
    EXPECT_EQ (audio().masterMix.m_value, 1.0f);
    fakeNow += 1200;
    recorder->timerCallback();
    EXPECT_FLOAT_EQ (audio().masterMix.m_value, 0.3f);

    run (64);
    recorder->getUserDocument().masterMix.setValue (0.6f, StateUpdateContext (0));
    recorder->releaseResources();
    recorder->timerCallback();
    EXPECT_FLOAT_EQ (audio().masterMix.m_value, 0.6f);
}

TEST_F (ProcessorBlock, WholeBlocksAllocateNothingWithAutomationArriving)
{
    prepare (48000.0, 512);
    head.info.setIsPlaying (true);
    head.info.setBpm (120.0);
    run (512);
    run (512);
    auto buffer = juce::AudioBuffer<float> (2, 1300);
    juce::MidiBuffer midi;
    midi.ensureSize (1024);
    for (int round = 0; round < 4; ++round)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 1300; ++i)
                buffer.setSample (c, i, 0.25f * std::sin (0.02f * static_cast<float> (i)));
        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 10);
        wr::test::AllocationCounter counter;
        for (int p = 3; p < 2956; p += 7)
            recorder->getParameters()[p]->setValue (round % 2 == 0 ? 0.25f : 0.75f);
        recorder->processBlock (buffer, midi);
        EXPECT_EQ (counter.count(), 0) << round;
    }
}
} // namespace wr
