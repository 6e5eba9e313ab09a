/*
 * Checks the rules behind the LFO panel without building a panel: length texts and menu columns,
 * stepping through the lengths, the mirrored period and pitch, and which slider and trigger
 * controls a mode shows. The cases mostly sit in small tables of inputs and expected results.
 * RateMirror holds state and follows the LFO in both directions, so its test also counts writes.
 * The last test ties the panel's rules to the registry's formatter, which has to give the same
 * reading as the slider on show.
 */
#include "plugin/registry/ValueFormatters.h"
#include "state/schema/lfo/WarpelLfoState.h"
#include "ui/panels/lfo/LfoPanelModel.h"

#include <gtest/gtest.h>

namespace wr::test
{
using namespace LfoPanel;

TEST (LfoPanelModel, LengthTextsAndColumns)
{
    // The position in this table is the number the LFO stores for a length. Triplet, straight and
    // dotted forms of a note stand together, as 1/16T, 1/16 and 1/16d at 3, 4 and 5, so this order
    // differs from the order of the menu's columns.
    const char* texts[lengthCount] = {"1/128",  "1/64",   "1/32",   "1/16T",   "1/16",     "1/16d",
                                      "1/8T",   "1/8",    "1/8d",   "1/4T",    "1/4",      "1/4d",
                                      "1/2T",   "1/2",    "3/4",    "1 Bar",   "1.5 Bars", "2 Bars",
                                      "3 Bars", "4 Bars", "8 Bars", "16 Bars", "32 Bars"};
    for (int length = 0; length < lengthCount; ++length)
        EXPECT_EQ (lengthText (length), texts[length]) << length;

    // Every length is in exactly one column; triplets end in "T", dotted lengths are the dotted texts.
    std::vector<int> seen;
    for (const auto& column : lengthColumns())
        for (auto length : column.lengths)
        {
            seen.push_back (length);
            // Both sides have to agree, so a triplet outside the TRIPLET column fails just as
            // another length inside it does.
            EXPECT_EQ (lengthText (length).endsWith ("T"), juce::String (column.title) == "TRIPLET")
                << length;
        }
    std::sort (seen.begin(), seen.end());
    // The size is asserted before the loop below uses it as an index range. A length listed twice
    // in place of another keeps the size right but then fails in that loop.
    ASSERT_EQ (seen.size(), (size_t)lengthCount);
    for (int length = 0; length < lengthCount; ++length)
        EXPECT_EQ (seen[(size_t)length], length);
}

TEST (LfoPanelModel, StepsWalkTheMenuColumnByColumnAndStopAtTheEnds)
{
    const auto& steps = LengthSteps::ofMenu();
    struct Case
    {
        int from, next, previous;
    };
    // Steps follow the menu, not the length numbers. 12 (1/2T) ends the triplets, so its next is 0
    // (1/128), the first straight length, and 22 (32 Bars) leads on to 5 (1/16d). The two ends
    // return themselves: 3 has no previous and 18 has no next.
    for (auto c :
         {Case{12, 0, 9}, Case{22, 5, 21}, Case{18, 18, 16}, Case{3, 6, 3}, Case{0, 1, 12}, Case{15, 17, 13}})
    {
        EXPECT_EQ (steps.next (c.from), c.next) << c.from;
        EXPECT_EQ (steps.previous (c.from), c.previous) << c.from;
    }
    EXPECT_EQ (steps.next (40), 40); // a length the menu lacks stays

    // In timing mode 0 the selector's index is the length itself. In modes 1 and 2 the length 7
    // gives way to the fixed entry for that mode.
    EXPECT_EQ (selectorIndexFor (0, 7), 7);
    EXPECT_EQ (selectorIndexFor (1, 7), hertzIndex);
    EXPECT_EQ (selectorIndexFor (2, 7), pitchIndex);
}

TEST (LfoPanelModel, PeriodAndPitchMirrorTheLfoAndNeverComeBack)
{
    WarpelLfoState lfo;
    lfo.speed.setValue (0.0f, StateUpdateContext (0));
    lfo.pitchOffset.setValue (12.0f, StateUpdateContext (0));
    RateMirror mirror (lfo);
    EXPECT_EQ (mirror.getPeriodValue().m_value, 1.0f); // a speed of 0 shows the period slider at 1
    // The slider spreads -36 to 36 over 0 to 1, so an offset of 12 gives (12 + 36) / 72 = 2/3.
    EXPECT_FLOAT_EQ (mirror.getPitchValue().m_value, 2.0f / 3.0f); // one octave up

    int speedWrites = 0;
    // Hears the notifications of the speed, so a mirror that answered its own write with another
    // one would push the count past 1.
    StateModel::FunctionListener speedCounter ([&] (const StateUpdateContext&) { ++speedWrites; });
    lfo.speed.addListener (&speedCounter);
    // The period is one minus the speed, so 0.25 has to be stored as 0.75.
    mirror.getPeriodValue().setValue (0.25f, StateUpdateContext (0));
    EXPECT_EQ (lfo.speed.m_value, 0.75f);
    EXPECT_EQ (speedWrites, 1); // the mirrored write back to the period does not write the speed again
    EXPECT_EQ (mirror.getPeriodValue().m_value, 0.25f);

    // Now the change comes from the LFO's side. The period follows to 1 - 0.9 and the chain ends
    // there: the count grows by this one write, and the speed stays exactly 0.9 instead of a value
    // rounded on its way through the period.
    lfo.speed.setValue (0.9f, StateUpdateContext (0));
    EXPECT_FLOAT_EQ (mirror.getPeriodValue().m_value, 0.1f);
    EXPECT_EQ (lfo.speed.m_value, 0.9f);
    EXPECT_EQ (speedWrites, 2);

    mirror.getPitchValue().setValue (0.0f, StateUpdateContext (0));
    EXPECT_EQ (lfo.pitchOffset.m_value, -36.0f);
    lfo.pitchOffset.setValue (-12.0f, StateUpdateContext (0));
    EXPECT_FLOAT_EQ (mirror.getPitchValue().m_value, 1.0f / 3.0f);
    EXPECT_EQ (lfo.pitchOffset.m_value, -12.0f);
    // The LFO outlives the counter, which is destroyed first, so the counter is taken off the
    // listener list before it goes.
    lfo.speed.removeListener (&speedCounter);
}

TEST (LfoPanelModel, RateSliderByTimingModeAndPeriodFlag)
{
    // In timing mode 0 the rate comes from the length, so neither value of the flag brings up a
    // slider. The flag decides between speed and period in mode 1, and mode 2 shows the pitch even
    // when it is set.
    EXPECT_EQ (visibleRateSlider (0, false), RateSlider::none);
    EXPECT_EQ (visibleRateSlider (0, true), RateSlider::none);
    EXPECT_EQ (visibleRateSlider (1, false), RateSlider::speed);
    EXPECT_EQ (visibleRateSlider (1, true), RateSlider::period);
    EXPECT_EQ (visibleRateSlider (2, true), RateSlider::pitch);
    EXPECT_TRUE (showsPeriod (TriggerOption::Audio, false));
    EXPECT_FALSE (showsPeriod (TriggerOption::Audio, true));
    EXPECT_FALSE (showsPeriod (TriggerOption::Sync, false));
}

TEST (LfoPanelModel, TriggerOptionsAndTheLfoSettings)
{
    struct ToLfo
    {
        TriggerOption option;
        bool loop;
        int mode, source;
    };
    // A source of -1 says that the option has no source of its own and the stored one stays as it
    // is. The loop flag picks mode 1 when set and mode 2 when clear, while Sync gives mode 0 even
    // with the flag set.
    for (auto c : {ToLfo{TriggerOption::Audio, false, 2, 1}, ToLfo{TriggerOption::Midi, true, 1, 0},
                   ToLfo{TriggerOption::Sync, true, 0, -1}})
    {
        const auto settings = triggerSettingsFor (c.option, c.loop);
        EXPECT_EQ (settings.triggerMode, c.mode);
        EXPECT_EQ (settings.triggerSource, c.source);
    }

    struct FromLfo
    {
        int mode, source;
        TriggerOption before;
        bool loopBefore;
        TriggerOption after;
        bool loopAfter;
    };
    // Modes 1 and 2 set the loop flag to true and false. Mode 0 means Sync even with source 1, and
    // leaves the loop flag as it was. Source 7 matches no option, so the option from before stays
    // while the loop flag still follows the mode.
    for (auto c : {FromLfo{1, 0, TriggerOption::Sync, false, TriggerOption::Midi, true},
                   FromLfo{2, 1, TriggerOption::Midi, true, TriggerOption::Audio, false},
                   FromLfo{0, 1, TriggerOption::Audio, true, TriggerOption::Sync, true},
                   FromLfo{1, 7, TriggerOption::Audio, false, TriggerOption::Audio, true}})
    {
        auto option = c.before;
        bool loop = c.loopBefore;
        followTriggerSettings (c.mode, c.source, option, loop);
        EXPECT_EQ (option, c.after) << c.mode << " " << c.source;
        EXPECT_EQ (loop, c.loopAfter) << c.mode << " " << c.source;

        // Writing back what was just read changes nothing.
        if (c.source == 0 || c.source == 1)
        {
            const auto settings = triggerSettingsFor (option, loop);
            EXPECT_EQ (settings.triggerMode, c.mode);
            // The answer -1 is accepted because it leaves the stored source alone, as happens for
            // Sync.
            EXPECT_TRUE (settings.triggerSource == -1 || settings.triggerSource == c.source);
        }
    }
}

TEST (LfoPanelModel, TriggerControlsShownByModeAndSource)
{
    struct Case
    {
        bool pitch;
        int mode, source;
        TriggerControls shown;
    };
    // Pitch mode overrides the stored trigger: mode 0 alone hides all five controls, but with
    // pitch set the same mode and source show the MIDI set-up and the indicator.
    const Case cases[] = {
        {false, 2, 1, {false, true, true, true, true}},     // "Audio", one shot
        {false, 0, 1, {false, false, false, false, false}}, // "Sync"
        {true, 0, 1, {true, false, true, false, false}},    // pitch mode: MIDI set-up and indicator
        {false, 1, 0, {true, false, true, true, false}},    // "MIDI", looping
    };
    for (const auto& c : cases)
    {
        const auto shown = visibleTriggerControls (c.pitch, c.mode, c.source);
        EXPECT_EQ (shown.midiSetup, c.shown.midiSetup) << c.pitch << c.mode << c.source;
        EXPECT_EQ (shown.audioSetup, c.shown.audioSetup) << c.pitch << c.mode << c.source;
        EXPECT_EQ (shown.indicator, c.shown.indicator) << c.pitch << c.mode << c.source;
        EXPECT_EQ (shown.loop, c.shown.loop) << c.pitch << c.mode << c.source;
        EXPECT_EQ (shown.sidechain, c.shown.sidechain) << c.pitch << c.mode << c.source;
    }
}
} // namespace wr::test

namespace wr::test
{
// A load's report reads an LFO's speed as the panel shows it in each of its LFO's modes: the slider the panel
// shows for them, with the reading that slider gives, or nothing where it shows none of the speed.
TEST (LfoPanelModel, TheReportsReadingOfTheSpeedIsTheShownSlidersInEveryMode)
{
    for (int timing = 0; timing < kNumLfoTimingModes; ++timing)
        for (int trigger = 0; trigger < kNumLfoTriggerModes; ++trigger)
            for (int source = 0; source < kNumLfoTriggerSources; ++source)
                for (const float speed : {0.0f, 0.3f, 1.0f})
                {
                    // followTriggerSettings can leave the option or the loop flag untouched, so
                    // both start each round from the same known values.
                    auto option = TriggerOption::Sync;
                    bool loop = true;
                    followTriggerSettings (trigger, source, option, loop);
                    juce::String shown;
                    switch (visibleRateSlider (timing, showsPeriod (option, loop)))
                    {
                    case RateSlider::speed:
                        shown = ValueFormatters::formatLfoRate (speed);
                        break;
                    case RateSlider::period:
                        shown = ValueFormatters::formatLfoPeriod (periodFromSpeed (speed));
                        break;
                    case RateSlider::none:
                    case RateSlider::pitch:
                        break;
                    }
                    // The formatter is not told the trigger source, so running through the sources
                    // also proves that the source makes no difference to the reading. Where no
                    // rate slider or the pitch slider shows, the text stays empty and the
                    // formatter has to return an empty string as well.
                    EXPECT_EQ (ValueFormatters::formatLfoSpeed (speed, timing, trigger), shown)
                        << timing << " " << trigger << " " << source << " " << speed;
                }
}
} // namespace wr::test
