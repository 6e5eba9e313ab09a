#pragma once

#include "state/schema/lfo/LfoEnums.h"
#include "ui/toolkit/core/Observed.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

namespace wr
{
/** How the Time module's wave area reads its vertical axis: the top is no offset, the bottom the largest
    offset R of the band's time range ("delayTimeMax"): the LFO's period for "As LFO Length", B beats at the
    host's tempo for the bar ranges, and 2 v for the millisecond ranges named v (the module plays twice the
    named time at the bottom). From it come the axis labels, the text of a point's value, and the period
    ratio r = LFO period / R that the time background and the offset strip draw (-1: none, for the note
    pitch, an unknown tempo or a stored range the module does not know). Message thread. */
namespace TimeWaveScale
{
    using Formatter = std::function<juce::String (float)>;

    struct Input
    {
        /** The stored "delayTimeMax", as it stands (0 .. 7 are ranges). */
        int range = 0;
        LfoTimingMode timing = LfoTimingMode::Beat;
        Defs::LfoLength length = Defs::LfoLength::Bar1;
        /** The free rate's setting, 0 .. 1. */
        float speed = 0.0f;
        /** The host's tempo in beats per minute (not a number while unknown). */
        float tempo = 120.0f;
        /** The wave area's time labels of the LFO's length at four divisions ("0" first), for "As LFO
            Length". */
        juce::StringArray lfoLabels;
        /** The text of a position 0 .. 1 across the LFO's length, for "As LFO Length"; may be empty. */
        Formatter lfoPosition;
        /** The tempo the bar ranges' point texts read when they are made; may be null. */
        Observed<const std::atomic<float>> tempoSource = nullptr;
    };

    struct Result
    {
        /** Top, middle and bottom; only "0" when there is no scale. */
        juce::StringArray labels;
        /** The text of a point's value m (0 bottom .. 1 top). */
        Formatter pointText;
        float ratio = -1.0f;
    };

    Result compute (const Input& input);

    /** The largest offset in seconds of a bar or millisecond range (0 for "As LFO Length" and unknown
        ranges, or for a bar range without a usable tempo). */
    double rangeSeconds (int range, float tempo);
} // namespace TimeWaveScale
} // namespace wr
