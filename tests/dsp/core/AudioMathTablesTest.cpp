#include "dsp/core/AudioMathTables.h"
#include "runtime/prefs/PreferenceKey.h"
#include "support/TemporaryEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (AudioMathTables, FollowTheSampleRateFromRegistrationOn)
{
    AudioMath math;
    FilterAudioMath filter (math);
    WaveAudioMath wave (math);

    EXPECT_DOUBLE_EQ (filter.baseOmega, 20.60172230705437 * M_PI / 44100.0);
    EXPECT_DOUBLE_EQ (filter.halfBaseOmega, filter.baseOmega / 2.0);
    EXPECT_EQ (wave.defaultTableStepPerHertz, 0.18575963718820862);
    EXPECT_EQ (wave.tableStepPerHertz, 8192.0 / 44100.0);

    math.setSampleRate (512, 48000.0);
    EXPECT_DOUBLE_EQ (wave.tableStepPerHertz, 0.17066666666666666);
    EXPECT_DOUBLE_EQ (filter.baseOmega, 20.60172230705437 * M_PI / 48000.0);
    EXPECT_EQ (wave.defaultTableStepPerHertz, 0.18575963718820862) << "never changes";
}

TEST (AudioMathTables, NoteFrequencies)
{
    const PitchAudioMath pitch;
    EXPECT_EQ (pitch.noteFrequency[0], static_cast<float> (8.175798915643707));
    EXPECT_NEAR (pitch.noteFrequency[69], 440.0f, 440.0f * 1e-6f);
    EXPECT_NEAR (pitch.noteFrequency[81], 880.0f, 880.0f * 1e-6f);
    EXPECT_EQ (pitch.getNoteFrequency (-5), pitch.noteFrequency[0]);
    EXPECT_EQ (pitch.getNoteFrequency (300), pitch.noteFrequency[127]);
}

TEST (AudioMathTables, TheRingsHoldTheLookBehindTheBlockAndItsExtrapolation)
{
    AudioMath math;
    math.setSampleRate (512, 48000.0);
    EXPECT_EQ (math.getRingSize(), 16384);
    EXPECT_EQ (math.ppqMask, 16383);
}

TEST (AudioMathTables, PolyphonyComesFromThePreferenceAndOnlyAChangeIsStored)
{
    wr::test::TemporaryConfigHome preferences;
    const PreferenceKeyWithVersion key ("MasterPolyphony");

    {
        AudioMath math;
        EXPECT_EQ (math.polyphony, 32);
    }
    EXPECT_EQ (key.getValue(), juce::String()) << "the default is never written";

    key.setValue ("8");
    {
        AudioMath math;
        EXPECT_EQ (math.polyphony, 8);
        math.polyphony = 32;
    }
    EXPECT_EQ (key.getValue(), "8") << "a polyphony of 32 leaves the stored value alone";

    {
        AudioMath math;
        math.polyphony = -3;
    }
    EXPECT_EQ (key.getValue(), "-3");

    for (const char* damaged : {"99999999999", "12abc", "--4", " "})
    {
        key.setValue (damaged);
        AudioMath math;
        EXPECT_EQ (math.polyphony, 32) << damaged;
    }
}
