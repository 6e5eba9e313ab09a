/*
 * Turns a position within an LFO length into text, choosing between the length's own name, whole
 * bars and a fraction whose denominator follows the grid divisions.
 */
#include "ui/wave/GridPositionLabel.h"

#include <cmath>

namespace wr
{
namespace
{
    double decimalScale (unsigned decimals)
    {
        switch (decimals)
        {
        case 0:
            return 1.0;
        case 1:
            return 10.0;
        case 2:
            return 100.0;
        case 3:
            return 1000.0;
        default:
            return decimals % 2 == 0 ? 100.0 : 1000.0;
        }
    }

    /** z rounded to `decimals` places, halves away from zero, written with exactly that many places. */
    juce::String rounded (double z, unsigned decimals)
    {
        const double scale = decimalScale (decimals);
        const double v = std::round (z * scale) / scale;
        if (decimals == 0)
            return juce::String (static_cast<juce::int64> (v));
        return juce::String::formatted ("%.*f", static_cast<int> (decimals), v);
    }
} // namespace

juce::String formatGridPositionLabel (LfoLengthFraction length, int divisions, unsigned decimals, double x)
{
    const int n = length.numerator, d = length.denominator;
    // Must come before the remainder by `divisions` below, which is undefined for zero.
    if (divisions < 1)
        return {};

    // Only the exact end takes the length's name.
    if (x == 1.0)
    {
        if (d != 1)
            return juce::String (n) + "/" + juce::String (d);
        if (n == 1)
            return "4/4";
        if (n == 2)
            return "8/4";
        return juce::String (n) + " Bars";
    }

    // Four bars in four divisions step by one bar, so x = 0.25 reads "1 Bar" and 0.5 reads "2
    // Bars".
    if (n % divisions == 0 && d == 1)
    {
        const auto text = rounded (n * x, decimals);
        return decimals == 0 && text == "1" ? juce::String ("1 Bar") : text + " Bars";
    }

    // A length of 3/8 in six divisions counts in twos: x = 1/3 gives 3 * 2 / 3 = 2 over 2 * 8,
    // "2/16".
    int count = divisions;
    if (divisions % 3 == 0 && n % 3 == 0)
        count = divisions / 3;
    else if (divisions == 8)
        count = 4;
    return rounded (static_cast<double> (n) * count * x, decimals) + "/" + juce::String (count * d);
}
} // namespace wr
