/*
 * Drives the trace view with commands, sent by hand, by an endless source or by the real
 * processor, and checks the entries and pixels that result. Commands wait in the stream until the
 * view drains it, directly or as part of a paint, and each segment then writes a span of entries
 * at full alpha. Paints fade what is already there by a step derived from the last increment, and
 * a cycle command raises the generation. A flush takes the waiting commands without drawing them
 * and clears the entries.
 */
#include "../toolkit/ToolkitTestSupport.h"

#include "dsp/core/AudioMath.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/visualisers/TraceView.h"

#include <cmath>

namespace wr::test
{
namespace
{
    // Context and node in one object, which passes itself as its own context. The context base
    // comes first and so is built before the node base that receives it.
    class Root : public AudioNodeContext, public AudioNode
    {
    public:
        explicit Root (double sampleRate) : AudioNode (this, nullptr)
        {
            // The math member is built after both bases, so its rate is set here in the body. 512
            // matches the block length pushed below.
            math.setSampleRate (512, sampleRate);
        }
        AudioMath& getAudioMath() override { return math; }
        AudioMath math;
    };

    /** A source that never runs dry, as a writer that keeps up with the reader would look (here for 100
        rings, so that a reader that chases it still comes back). */
    class EndlessSource : public DataSource<TraceViewCommand>
    {
    public:
        int read (TraceViewCommand* destination, int count) override
        {
            // Tested before the read, so the total may pass the limit by up to one request.
            if (taken >= 100L * TraceViewProcessor::numSlots)
                return 0;
            // Every command is a cycle change, so the view's generation tells how many it acted
            // on.
            std::fill (destination, destination + count,
                       TraceViewCommand{TraceViewCommand::nextCycle, 0.0f, 0.0f, 0.0f, 0.0f, 0.001f});
            taken += count;
            return count;
        }
        long taken = 0;
    };

    class TraceViews : public ToolkitFixture
    {
    protected:
        void send (TraceViewCommand command) { stream.write (&command, 1); }

        static bool lit (const juce::Image& image, int x, int y)
        {
            return image.getPixelAt (x, y).getAlpha() > 0;
        }

        // Shared by the tests that send by hand; it outlives their views, which keep a pointer to
        // it.
        CircularFifoStream<TraceViewCommand> stream{TraceViewProcessor::numSlots};
    };
} // namespace

TEST_F (TraceViews, SegmentsFillTheirEntriesAndPhasesOrValuesOutOfRangeAreKeptInside)
{
    TraceView view (&carrier, &stream, {});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The fields are kind, start phase, end phase, minimum, maximum and phase increment.
    send ({TraceViewCommand::segment, 0.25f, 0.5f, -0.5f, 0.75f, 1.0f / 48000.0f});
    send ({TraceViewCommand::segment, 0.9f, 1e9f, nan, std::numeric_limits<float>::infinity(), 0.0f});
    send ({TraceViewCommand::segment, nan, -3.0f, 0.5f, 0.5f, 0.0f});
    send ({TraceViewCommand::segment, 0.6f, 0.55f, 0.5f, 0.5f, nan}); // ends before it starts: nothing
    view.drain();

    struct Case
    {
        int entry;
        float minimum, maximum, alpha;
    };
    // With 1018 entries, phases 0.25 and 0.5 give 254.5 and 509: entries 254 to 509 are written,
    // and 253 and 510 show that the span stops there. An end of 1e9 is held at the last entry,
    // 1017, and a start that is not a number becomes 0. Values that are not finite turn into 0 but
    // are still drawn.
    for (auto c : {Case{253, 0.0f, 0.0f, 0.0f}, Case{254, -0.5f, 0.75f, 1.0f}, Case{509, -0.5f, 0.75f, 1.0f},
                   Case{510, 0.0f, 0.0f, 0.0f}, Case{916, 0.0f, 0.0f, 1.0f}, Case{1017, 0.0f, 0.0f, 1.0f},
                   Case{0, 0.5f, 0.5f, 1.0f}, Case{1, 0.0f, 0.0f, 0.0f}, Case{600, 0.0f, 0.0f, 0.0f}})
    {
        const auto& entry = view.getEntry (c.entry);
        EXPECT_EQ (entry.minimum, c.minimum) << c.entry;
        EXPECT_EQ (entry.maximum, c.maximum) << c.entry;
        EXPECT_EQ (entry.alpha, c.alpha) << c.entry;
    }
    EXPECT_EQ (view.getFadeStep(), 0.0f); // the last increment was not a number: no fading
}

TEST_F (TraceViews, APaintTakesAtMostOneRingSoAWriterThatKeepsUpCannotHoldItUp)
{
    EndlessSource source;
    TraceView view (&carrier, &source, {});
    // Here the drain happens inside the paint, so the view needs an area to paint.
    view.setBounds (0, 0, 100, 50);
    (void)snapshot (view);
    EXPECT_EQ (source.taken, TraceViewProcessor::numSlots - 1);
    EXPECT_EQ (view.getGeneration(), TraceViewProcessor::numSlots - 1);
    EXPECT_FLOAT_EQ (view.getFadeStep(), 1.0f); // 0.001 * 1700, clamped
}

TEST_F (TraceViews, AFlushTakesAtMostOneRingSoAWriterThatKeepsUpCannotHoldItUp)
{
    EndlessSource source;
    TraceView view (&carrier, &source, {});
    view.flush();
    EXPECT_EQ (source.taken, TraceViewProcessor::numSlots - 1);
    EXPECT_EQ (view.getGeneration(), 0) << "what was flushed is not drawn";
    EXPECT_EQ (view.getEntry (0).alpha, 0.0f);
}

TEST_F (TraceViews, AFourHertzSineUnderAOneHertzOscillatorShowsFourCyclesWithItsPeaks)
{
    Root root (48000.0);
    TraceViewProcessor processor (&root);
    TraceView view (&carrier, &processor.getInput(), {});
    MonoPort port;
    port.perSample = true;
    // The first argument is the oscillator's phase at the block's start, the second its rate in
    // Hz. At 1 Hz the phase equals the time in seconds, and it has to be set before the block it
    // belongs to is pushed.
    processor.setBlockStart (0.0, 1.0);
    for (int block = 0; block < 93; ++block) // just under one cycle of the oscillator
    {
        for (int i = 0; i < 512; ++i)
        {
            const double t = static_cast<double> (block * 512 + i) / 48000.0;
            port.channel()[i] =
                static_cast<float> (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 4.0 * t));
        }
        processor.pushBlock (port, 512);
        processor.setBlockStart (static_cast<double> ((block + 1) * 512) / 48000.0, 1.0);
        // Drained after each block, because a single drain of all 93 would be limited to one ring.
        view.drain();
    }
    const auto meanOf = [&view] (int k)
    { return (view.getEntry (k).minimum + view.getEntry (k).maximum) / 2.0f; };
    float highest = -1.0f, lowest = 1.0f;
    int rises = 0;
    // 93 blocks are 47616 samples, 0.992 of a cycle, which reaches about entry 1009. Stopping at
    // 1000 keeps the loop, including its look at k + 1, within written entries.
    for (int k = 0; k < 1000; ++k)
    {
        highest = std::max (highest, meanOf (k));
        lowest = std::min (lowest, meanOf (k));
        // The sine starts at 0 and goes up, so the beginning is not a crossing from below.
        rises += meanOf (k) < 0.0f && meanOf (k + 1) >= 0.0f ? 1 : 0;
    }
    EXPECT_NEAR (highest, 0.5f, 0.005f);
    EXPECT_NEAR (lowest, -0.5f, 0.005f);
    EXPECT_EQ (rises, 3); // at 0.25, 0.5 and 0.75: four cycles over the entries
    EXPECT_EQ (view.getGeneration(), 0);
}

TEST_F (TraceViews, TheNewestPartIsSolidOlderPartsFadeAndACycleChangeBreaksTheLine)
{
    TraceView view (&carrier, &stream, {});
    view.setBounds (0, 0, 1018, 100);
    view.setVisible (true);
    const float increment = 1.0f / 17000.0f; // fade step 0.1 per paint
    send ({TraceViewCommand::segment, 0.0f, 0.5f, 0.5f, 0.5f, increment});
    auto image = snapshot (view);
    // A value of 0.5 lies at y = 50 of 100. Three quarters of 255 is about 191, hence a bound of
    // 150.
    EXPECT_GT (image.getPixelAt (250, 50).getAlpha(), 150); // the 1.5 px stroke covers 3/4 of the row
    EXPECT_FALSE (lit (image, 750, 50));
    EXPECT_NEAR (view.getEntry (100).alpha, 0.9f, 1e-6f);

    // The next cycle writes its first half at 0.25: the old half beyond it is a separate, fading run.
    send ({TraceViewCommand::nextCycle, 0.0f, 0.0f, 0.0f, 0.0f, increment});
    send ({TraceViewCommand::segment, 0.0f, 0.2f, 0.25f, 0.25f, increment});
    // Sending only fills the stream; the view reads it when it paints, so a new paint is asked
    // for.
    view.repaint();
    image = snapshot (view);
    EXPECT_GT (image.getPixelAt (100, 75).getAlpha(), 150);
    EXPECT_FALSE (lit (image, 100, 50));
    EXPECT_TRUE (lit (image, 300, 50));
    EXPECT_LT (image.getPixelAt (300, 50).getAlpha(), image.getPixelAt (100, 75).getAlpha());
    // Phase 0.2 ends near column 203; y = 62 is midway between the new run at 75 and the old one
    // at 50, where a joining line would pass.
    EXPECT_FALSE (lit (image, 204, 62)); // no line from the new cycle's end up to the old one

    view.flush();
    EXPECT_EQ (view.getEntry (100).alpha, 0.0f);
    // Flushing clears the entries but keeps the generation reached by the one cycle change.
    EXPECT_EQ (view.getGeneration(), 1);
}

TEST_F (TraceViews, TheThresholdLineLiesAtItsLevelInDbOrAsAFraction)
{
    SimpleStateModel<float> threshold (0.0f);
    struct Case
    {
        bool inDb;
        float value, level;
    };
    // In dB mode the range spans ten octaves, 2^(10 * (value - 1)): 0.9 gives 2^-1 = 0.5 and 0
    // gives 2^-10 = 1/1024. Otherwise the value is the level itself, at least 0.0001.
    for (auto c : {Case{true, 0.0f, 1.0f / 1024.0f}, Case{true, 1.0f, 1.0f}, Case{true, 0.9f, 0.5f},
                   Case{false, 0.0f, 0.0001f}, Case{false, 0.5f, 0.5f},
                   Case{false, std::numeric_limits<float>::quiet_NaN(), 0.0001f}})
    {
        // Set before the view exists, so the constructor has to pick up the current value.
        threshold.getSimpleModifier()->setValue (c.value, StateUpdateContext (0));
        TraceViewWithThreshold view (&carrier, &stream, c.inDb, &threshold, {});
        EXPECT_NEAR (view.getThresholdLevel(), c.level, 1e-6f) << c.inDb << " " << c.value;
    }

    TraceViewWithThreshold view (&carrier, &stream, true, &threshold, {});
    view.setBounds (0, 0, 200, 100);
    view.setVisible (true);
    threshold.getSimpleModifier()->setValue (0.9f, StateUpdateContext (0)); // the listener follows: level 0.5
    auto image = snapshot (view);
    EXPECT_EQ (image.getPixelAt (100, 50), juce::Colours::white);
    EXPECT_FALSE (lit (image, 100, 49));
    EXPECT_FALSE (lit (image, 100, 51));

    // The fader colours the line; a clear colour hides it.
    static_cast<ThresholdLineColour&> (view).setThresholdColour (juce::Colours::transparentWhite);
    EXPECT_FALSE (lit (snapshot (view), 100, 50));
}

TEST_F (TraceViews, TheStyleSetsThePathColourAndTheLogarithmicScale)
{
    const juce::Colour path (0xff40a0ffu);
    AttributeList list;
    list.set (TraceViewKeys::PATH, path);
    list.set (TraceViewKeys::DYNAMICS_MODE, true);
    TraceView view (&carrier, &stream, styles().give (list));
    EXPECT_TRUE (view.isDynamicsMode());
    view.setBounds (0, 0, 1018, 60);
    // 1/32 is 2^-5, five octaves of 6 dB, so -30 dB lies at y = 30 of 60. On a linear scale it
    // would sit near the bottom, at about 58.
    send ({TraceViewCommand::segment, 0.0f, 1.0f, 1.0f / 32.0f, 1.0f / 32.0f, 0.0f}); // halfway on 60 dB
    const auto image = snapshot (view);
    EXPECT_GT (image.getPixelAt (500, 30).getAlpha(), 150);
    // Compares channels instead of the exact colour, because the antialiased stroke does not cover
    // the row fully.
    EXPECT_GT (image.getPixelAt (500, 30).getBlue(), image.getPixelAt (500, 30).getRed());
    EXPECT_FALSE (lit (image, 500, 26));
}
} // namespace wr::test
