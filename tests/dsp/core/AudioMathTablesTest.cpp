/*
 * Checks that the filter and wave tables start with values for 44.1 kHz and follow later rate
 * changes of the AudioMath they were built with, and that note lookups and the ring size are
 * right.
 */
#include "dsp/core/AudioMathTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wr
{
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
    // This is 8192 / 48000; the default step keeps its 44.1 kHz value.
    EXPECT_DOUBLE_EQ (wave.tableStepPerHertz, 0.17066666666666666);
    EXPECT_DOUBLE_EQ (filter.baseOmega, 20.60172230705437 * M_PI / 48000.0);
    EXPECT_EQ (wave.defaultTableStepPerHertz, 0.18575963718820862) << "never changes";
}

TEST (AudioMathTables, NoteFrequencies)
{
    const PitchAudioMath pitch;
    EXPECT_EQ (pitch.noteFrequency[0], static_cast<float> (8.175798915643707));
    EXPECT_NEAR (pitch.noteFrequency[69], 440.0f, 440.0f * 1e-6f);
    // Twelve notes above 69 is one octave, so the frequency doubles.
    EXPECT_NEAR (pitch.noteFrequency[81], 880.0f, 880.0f * 1e-6f);
    // Notes outside 0 to 127 are clamped to the nearest end of the table.
    EXPECT_EQ (pitch.getNoteFrequency (-5), pitch.noteFrequency[0]);
    EXPECT_EQ (pitch.getNoteFrequency (300), pitch.noteFrequency[127]);
}

TEST (AudioMathTables, TheRingsHoldTheLookBehindTheBlockAndItsExtrapolation)
{
    AudioMath math;
    math.setSampleRate (512, 48000.0);
    EXPECT_EQ (math.getRingSize(), 16384);
    EXPECT_EQ (math.getRingSize() - 1, 16383);
}
} // namespace wr
