/*
 * Checks the text of a tempo-aware position tip and the object that feeds an LFO's timing into a
 * WaveGridUtil. The tip tests pass fixed tempos to free functions, while the fixture test changes
 * LFO and settings nodes and reads the resulting divisions back from the util. Its change counter
 * is never reset, so each expected count includes the steps before it.
 */
#include "ui/wave/display/WaveGridTiming.h"

#include "support/TemporaryEnvironment.h"
#include "plugin/registry/ValueFormatters.h"
#include "state/document/WaveSettingsState.h"
#include "state/schema/lfo/WarpelLfoState.h"
#include "ui/wave/display/WaveGridUtil.h"

#include <gtest/gtest.h>

#include <limits>

namespace wr::test
{
TEST (TempoPositionTip, AddsTheTimeAtTheHostsTempo)
{
    // 0.3 of one bar at 120 BPM: 1.2 beats, 0.6 s.
    EXPECT_EQ (formatTempoPositionTip ({1, 1}, 4, 120.0, 0.3),
               "1.20/4 ^[" + ValueFormatters::formatSeconds (0.6f) + "^]");
    // Half of 8 beats is 4 beats, one second each at 60 BPM; the figure after the slash is still
    // 4.
    EXPECT_EQ (formatTempoPositionTip ({2, 1}, 8, 60.0, 0.5),
               "4.00/4 ^[" + ValueFormatters::formatSeconds (4.0f) + "^]");
    // None of these tempos gives a beat a usable duration, so the tip keeps the position and drops
    // the time.
    for (const double tempo :
         {0.0, -120.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ (formatTempoPositionTip ({1, 1}, 4, tempo, 0.3), "1.20/4") << tempo;
}

TEST (TempoPositionTip, TheFormatterReadsTheTempoEachTime)
{
    std::atomic<float> tempo{120.0f};
    // The formatter keeps the address of the atomic, not its value, so the atomic has to outlive
    // it.
    const auto format = makeTempoPositionFormatter ({1, 1}, 4, &tempo);
    EXPECT_EQ (format (0.3f), formatTempoPositionTip ({1, 1}, 4, 120.0, 0.3f));
    tempo = 0.0f;
    EXPECT_EQ (format (0.3f), "1.20/4");
    EXPECT_EQ (makeTempoPositionFormatter ({1, 1}, 4, nullptr) (0.3f), "1.20/4");
}

class WaveGridTimingTest : public ::testing::Test
{
protected:
    template <class Node, class Value> static void set (Node& node, Value value)
    {
        node.getSimpleModifier()->setValue (value, StateUpdateContext (0));
    }

    /** The first length whose fraction is n / d. */
    static Defs::LfoLength lengthOf (int n, int d)
    {
        for (int i = 0; i < 64; ++i)
        {
            const auto f = getLfoLengthFraction (i);
            if (f.numerator == n && f.denominator == d)
                return static_cast<Defs::LfoLength> (i);
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, so a valid length
        // still has to be returned.
        ADD_FAILURE() << "no length of " << n << "/" << d;
        return Defs::LfoLength::Bar1;
    }

    TemporaryConfigHome preferences;
    WaveSettingsState settings;
    WarpelLfoState lfo;
    WaveGridUtil util{settings, false};
    int changes = 0;
};

TEST_F (WaveGridTimingTest, FeedsTheLfoTimingIntoTheGridAndReportsEachChange)
{
    WaveGridTiming timing (lfo, settings, util, [this] { ++changes; });
    EXPECT_EQ (changes, 1); // at once
    EXPECT_TRUE (util.isMusicalLength());

    set (lfo.length, lengthOf (3, 2));
    EXPECT_EQ (changes, 2);
    EXPECT_EQ (util.getDivisions(), (WaveGridDivisions{3, 4, 4}));
    set (settings.showTripletGrid, true);
    EXPECT_EQ (util.getDivisions(), (WaveGridDivisions{6, 3, 2}));
    EXPECT_EQ (changes, 3);

    set (lfo.timingMode, LfoTimingMode::Hz); // a free rate ignores the length
    EXPECT_FALSE (util.isMusicalLength());
    // The triplet switch is still on, hence 3 wide divisions and not 4.
    EXPECT_EQ (util.getDivisions(), (WaveGridDivisions{3, 4, 4}));
    set (lfo.speed, 0.25f);
    set (lfo.pitchOffset, 0.5f);
    // Mode, speed and pitch offset add one report each to the 3 so far, though the last two leave
    // the mode as it is.
    EXPECT_EQ (changes, 6);
}
} // namespace wr::test
