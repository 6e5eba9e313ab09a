/*
 * Turns a time range, the LFO's timing and the tempo into axis labels, a text for wave points and
 * the ratio of the LFO's period to the range. compute first fills in a plain fallback, then
 * handles the linked, bar and millisecond ranges in turn. A wave value of 1 means no offset and 0
 * the full range. The functions keep no state, so a changed tempo or setting needs a new call.
 */
#include "ui/modules/time/TimeWaveScale.h"

#include "ui/panels/wave/WavePanelModel.h"
#include "ui/wave/display/WaveGridTiming.h"

#include <array>
#include <cmath>

namespace wr::TimeWaveScale
{
namespace
{
    // One linked range (0), four bar ranges (1 to 4) and three millisecond ranges (5 to 7); both
    // numbers must follow the tables below.
    constexpr int numRanges = 8;
    constexpr int firstMillisecondRange = 5;

    /** The bar ranges: their beats, their length as an LFO length, and their labels. */
    struct BarRange
    {
        int beats;
        Defs::LfoLength length;
        const char* middle;
        const char* bottom;
    };
    constexpr std::array<BarRange, 4> barRanges{{{4, Defs::LfoLength::Bar1, "-2/4", "-4/4"},
                                                 {8, Defs::LfoLength::Bars2, "-4/4", "-8/4"},
                                                 {16, Defs::LfoLength::Bars4, "-2 B", "-4 B"},
                                                 {32, Defs::LfoLength::Bars8, "-4 B", "-8 B"}}};

    /** The named time v of a millisecond range, in seconds. */
    constexpr std::array<double, 3> namedTimes{0.0025, 0.01, 0.02};

    // The tempo is used as a divisor, so zero, negative and non-finite values are refused.
    bool usableTempo (float tempo)
    {
        return std::isfinite (tempo) && tempo > 0.0f;
    }

    /** A number of milliseconds as short as it goes: "2.5", "10". */
    juce::String milliseconds (double seconds)
    {
        const double ms = seconds * 1000.0;
        return juce::String (ms, std::floor (ms) == ms ? 0 : 1);
    }

    /** "-" and the position text of 1 - m; nothing before the text at the top. */
    Formatter offsetFrom (Formatter position)
    {
        // Without a position text the bare offset is shown: 0.75 gives "-0.250". With one, 0.75
        // gives "-" and the text for 0.25.
        if (!position)
            return [] (float m) { return juce::String (m - 1.0f, 3); };
        return [position] (float m) { return (m < 1.0f ? "-" : "") + position (1.0f - m); };
    }

    /** "Bars" as "B", "ms" left out. */
    juce::String shortLabel (const juce::String& label)
    {
        // "2 Bars" becomes "2 B", while "1 Bar" stays as it is.
        return label.replace ("Bars", "B").replace ("ms", "");
    }

    /** The LFO's period in seconds; none for the note pitch. */
    std::optional<double> lfoPeriod (const Input& input)
    {
        // Divides by the tempo unchecked, so compute must have refused an unusable one before.
        // Four quarter beats at 120 last 2 s.
        switch (input.timing)
        {
        case LfoTimingMode::Beat:
            return getLfoLengthQuarterBeats (static_cast<int> (input.length)) * 60.0 / input.tempo;
        case LfoTimingMode::Hz:
            return WavePanel::lfoPeriodSeconds (input.speed);
        case LfoTimingMode::Note:
            break;
        }
        return std::nullopt;
    }
} // namespace

double rangeSeconds (int range, float tempo)
{
    if (range >= 1 && range < firstMillisecondRange)
        return usableTempo (tempo) ? barRanges[static_cast<size_t> (range - 1)].beats * 60.0 / tempo : 0.0;
    // The named time sits at the middle of the axis, so the range is twice as long: 2.5 ms gives 5
    // ms.
    if (range >= firstMillisecondRange && range < numRanges)
        return 2.0 * namedTimes[static_cast<size_t> (range - firstMillisecondRange)];
    return 0.0;
}

Result compute (const Input& input)
{
    Result result;
    result.labels = {"0"};
    result.pointText = offsetFrom ({});
    // Applies to millisecond ranges too, because a beat-timed LFO's period still needs the tempo.
    if (input.range < 0 || input.range >= numRanges || !usableTempo (input.tempo))
        return result;

    // The range is the LFO's own period, hence a ratio of 1. Without LFO labels only the point
    // text is set.
    if (input.range == 0)
    {
        result.pointText = offsetFrom (input.lfoPosition);
        if (input.lfoLabels.isEmpty())
            return result;
        result.labels.add ("-" + shortLabel (input.lfoLabels[2]));
        result.labels.add ("-" + shortLabel (input.lfoLabels[4]));
        result.ratio = 1.0f;
        return result;
    }

    // Above 0 from here on, since range and tempo were checked, so the division for the ratio is
    // sound.
    const double range = rangeSeconds (input.range, input.tempo);
    if (input.range < firstMillisecondRange)
    {
        const auto& bars = barRanges[static_cast<size_t> (input.range - 1)];
        result.labels.addArray ({bars.middle, bars.bottom});
        result.pointText = offsetFrom (makeTempoPositionFormatter (
            getLfoLengthFraction (static_cast<int> (bars.length)), 4, input.tempoSource));
    }
    else
    {
        // For 2.5 ms the labels are "0" with the unit, "-2.5" and "-5"; a point at 0.5 reads
        // "-2.500ms".
        const double named = range / 2.0;
        result.labels = {"0\n[ms]", "-" + milliseconds (named), "-" + milliseconds (range)};
        result.pointText = [range] (float m) { return juce::String ((m - 1.0) * range * 1000.0, 3) + "ms"; };
    }

    // A one-bar LFO (2 s at 120) over the two-bar range (4 s) gives 0.5. Note timing has no
    // period, so the ratio keeps its default.
    if (const auto period = lfoPeriod (input))
        result.ratio = static_cast<float> (*period / range);
    return result;
}
} // namespace wr::TimeWaveScale
