// A host's state or a preset can hold a value outside its range; the load holds it to the range and its
// report says so. A value that is a host parameter is named there as the host names it, beside its path, or
// where its panel captions its control otherwise, as the panel does with the host's name after; a value of a
// panel that is no host parameter is named as the panel knows it. What it was set to and what it held are the
// document's numbers, which compare, and what it was set to also reads as the editor's control of it shows
// it; any other value is named by its path.

#include "LoadFeedback.h"
#include "ProcessorFixture.h"

#include "plugin/processor/HostStateCalls.h"
#include "runtime/text/CappedList.h"
#include "state/persist/StateContainer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace wr
{
namespace
{
    using test::LoadFeedback;

    class RepairedValueNames : public test::ProcessorTest
    {
    protected:
        juce::MemoryBlock savedHolding (const std::vector<std::pair<juce::String, juce::var>>& values)
        {
            return test::savedHolding (processor(), values);
        }

        /** The report of a host's load of the document, as the report dialog is handed it. */
        juce::String reportOfLoading (const juce::MemoryBlock& document)
        {
            LoadFeedback feedback (processor());
            EXPECT_TRUE (
                loadHostState (processor(), document.getData(), static_cast<int> (document.getSize())));
            feedback.collect();
            return feedback.report();
        }
    };
} // namespace

TEST_F (RepairedValueNames, AParameterIsNamedAsTheHostNamesItWithItsValueInItsUnit)
{
    struct Case
    {
        const char* what;
        const char* path;
        juce::var stored;
        const char* line;
    };
    const Case cases[] = {
        {"a band's gain, which the panel shows in decibels and captions as its trim", "volume/bands/0/gain",
         200,
         "Volume Low Trim (\"volume/bands/0/gain\"), the host's \"Volume Low Gain\", was outside its range "
         "and "
         "was set to 1, shown as 24.0dB (it held 200)."},
        {"a noise band's gain, captioned as its trim", "noise/bands/2/gain", -1,
         "Noise High Trim (\"noise/bands/2/gain\"), the host's \"Noise High Gain\", was outside its range "
         "and "
         "was set to 0, shown as -48.0dB (it held -1)."},
        {"a Haas delay's time, captioned as its range", "pan/bands/1/haasTime", 4,
         "Pan Mid Haas Range (\"pan/bands/1/haasTime\"), the host's \"Pan Mid Haas Time\", was outside its "
         "range and was set to 1, shown as 40.0ms (it held 4)."},
        {"an LFO's pitch offset, which no host parameter sets: as its panel knows it",
         "time/bands/0/time/lfo/pitchOffset", 1000000,
         "Time Low Pitch Offset (\"time/bands/0/time/lfo/pitchOffset\") was outside its range and was set to "
         "36 (it held 1000000)."},
        {"a parameter of another module", "drive/bands/1/inputGain", -5,
         "Drive Mid Input Gain (\"drive/bands/1/inputGain\") was outside its range and was set to "
         "0, shown as -12dB (it held -5)."},
        {"a section's LFO rate while its LFO follows the tempo, which its panel shows no reading of",
         "filter/bands/2/cutoff/lfo/speed", 3,
         "Filter Cutoff High Speed (\"filter/bands/2/cutoff/lfo/speed\") was outside its range and "
         "was set to 1 (it held 3)."},
        {"a compressor's makeup, named without the space its host name ends in",
         "dynamics/bands/0/dynamics/envelopeFollower/makeup", -1,
         "Compressor Low Env Makeup (\"dynamics/bands/0/dynamics/envelopeFollower/makeup\") was outside its "
         "range and was set to 0, shown as -24.0dB (it held -1)."},
        {"the mix of a module whose panel reads it as dry and wet", "reverb/bands/1/mix", 7,
         "Reverb Mid Dry/Wet (\"reverb/bands/1/mix\"), the host's \"Reverb Mid Mix\", was outside its range "
         "and was set to 1, shown as 0:100 (it held 7)."},
        {"a gain that held no number, set to its default", "volume/bands/2/gain", "loud",
         "Volume High Trim (\"volume/bands/2/gain\"), the host's \"Volume High Gain\", held no number and "
         "was "
         "set to 0.5, shown as 0.00dB (it held \"loud\")."},
        {"a choice: its number and its item as its menu names it", "volume/bands/0/volume/lfo/timingMode", 99,
         "Volume Low Timing Mode (\"volume/bands/0/volume/lfo/timingMode\") was outside its range "
         "and was set to 2, shown as Pitch (it held 99)."},
        {"a mix that reads as the Haas delay's share, as its slider's value", "pan/bands/0/haasMix", 5,
         "Pan Low Haas Mix (\"pan/bands/0/haasMix\") was outside its range and was set to 1, shown as 100% "
         "(it held 5)."},
        {"a module's own value that is no parameter: its path alone", "volume/selectedWaveGroup", 2147483647,
         "\"volume/selectedWaveGroup\" was outside its range and was set to 0 (it held 2147483647)."},
        {"a document's value that is no parameter: its path alone", "midi/inChannel", -3,
         "\"midi/inChannel\" was outside its range and was set to 0 (it held -3)."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto report = reportOfLoading (savedHolding ({{c.path, c.stored}}));
        EXPECT_TRUE (report.contains ("\nWarnings:\n- " + juce::String (c.line) + "\n")) << report;
    }
}

// Only the lines a load names look a name up; the rest are counted in the same line as ever, whatever they
// are.
TEST_F (RepairedValueNames, PastTheFirstFewTheParametersAreCountedAsEveryValueIs)
{
    std::vector<std::pair<juce::String, juce::var>> values;
    for (const char* gain :
         {"volume/bands/%/gain", "width/bands/%/gain", "noise/bands/%/gain", "drive/bands/%/push"})
        for (int band = 0; band < 3; ++band)
            values.emplace_back (juce::String (gain).replace ("%", juce::String (band)), 9);
    const auto report = reportOfLoading (savedHolding (values));
    const auto warnings =
        juce::StringArray::fromLines (report.fromFirstOccurrenceOf ("\nWarnings:\n", false, false));
    int named = 0;
    for (const auto& line : warnings)
        if (line.contains (" was outside its range and was set to "))
        {
            ++named;
            EXPECT_TRUE (line.startsWith ("- ") && !line.startsWith ("- \"") && line.contains (" (\""))
                << "no name before the path: " << line;
        }
    EXPECT_EQ (named, CappedList::named) << report;
    EXPECT_TRUE (warnings.contains ("- And 4 more values were set within their ranges.")) << report;
}
} // namespace wr

namespace wr
{
// An LFO's speed shows on its panel as a rate in hertz mode, as the period of its wave for a one-shot
// trigger, and not at all while the LFO follows the tempo or a note: its repair reads so.
TEST_F (RepairedValueNames, AnLfosSpeedReadsAsItsPanelShowsItInEachOfItsModes)
{
    const juce::String lfo = "filter/bands/2/cutoff/lfo/";
    struct Case
    {
        const char* what;
        int timingMode, triggerMode;
        double speed;
        const char* setTo;
    };
    const Case cases[] = {
        {"a free rate", 1, 0, 3.0, "1, shown as 5.24kHz"},
        {"a free rate restarted by each trigger", 1, 1, -2.0, "0, shown as 0.020Hz"},
        {"a one-shot trigger's period", 1, 2, 3.0, "1, shown as 0.19ms"},
        {"a one-shot trigger's longest period", 1, 2, -2.0, "0, shown as 50.0s"},
        {"a length in beats", 0, 0, 3.0, "1"},
        {"a note's pitch", 2, 2, 3.0, "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto report = reportOfLoading (savedHolding ({{lfo + "timingMode", c.timingMode},
                                                            {lfo + "triggerMode", c.triggerMode},
                                                            {lfo + "speed", c.speed}}));
        const auto line = "Filter Cutoff High Speed (\"" + lfo +
                          "speed\") was outside its range and was set to " + c.setTo + " (it held " +
                          juce::String (static_cast<int> (c.speed)) + ").";
        EXPECT_TRUE (report.contains ("\n- " + line + "\n")) << report;
    }
}
} // namespace wr

namespace wr
{
// A value stored as another type than its setting's is named as the host names the setting too.
TEST_F (RepairedValueNames, AValueReadAsItsSettingsTypeIsNamedAsTheHostNamesIt)
{
    const struct
    {
        const char* path;
        juce::var stored;
        const char* item;
    } cases[] = {
        {"crush/bands/0/dither", 9, "Crush Low Bits Dither (\"crush/bands/0/dither\") held 9, read as true"},
        {"volume/on", 2.5, "VolumeWarpel On (\"volume/on\") held 2.5, read as true"},
        {"bypassed", "yes", "Bypass (\"bypassed\") held \"yes\", read as true"},
        {"volume/bands/1/gain", true,
         "Volume Mid Trim (\"volume/bands/1/gain\"), the host's \"Volume Mid Gain\", held true, read as 1"},
    };
    for (const auto& c : cases)
    {
        const auto report = reportOfLoading (savedHolding ({{c.path, c.stored}}));
        EXPECT_TRUE (report.contains (c.item)) << report;
    }
}
} // namespace wr
