/*
 * Sums two fast-converging theta series at an angle set by each coefficient's index, then turns
 * their ratio into an all-pass coefficient in closed form.
 */
#include "dsp/shift/HalfBandAllPass.h"

#include <cmath>

namespace wr
{
namespace
{
    constexpr double selectivity = 0.00024678023205004757; // k: transition band of 0.01 of the sample rate
    // Follows from selectivity, as does nomeQuarter; change the three together.
    constexpr double nome = 3.806280292172166e-9;          // q, the elliptic nome of k
    constexpr double nomeQuarter = 0.007854620226078989;   // q^(1/4)
    constexpr double lastTerm = 1e-100;
    constexpr double pi = 3.14159265358979323846;

    /** q^e for a non-negative integer exponent, by repeated squaring. */
    double power (double base, long long exponent)
    {
        double result = 1.0;
        while (exponent > 0)
        {
            if ((exponent & 1) != 0)
                result *= base;
            base *= base;
            exponent >>= 1;
        }
        return result;
    }

    double numerator (int c, int order)
    {
        double sum = 0.0;
        for (long long m = 0;; ++m)
        {
            const double sign = (m & 1) != 0 ? -1.0 : 1.0;
            const auto multiple = static_cast<double> (c * (2 * m + 1));
            const double term = sign * power (nome, m * (m + 1)) * std::sin (multiple * pi / order);
            sum += term;
            // The powers shrink so fast that m = 3 (q^12, about 1e-101) ends the sum at the
            // latest.
            if (std::abs (term) <= lastTerm)
                return sum;
        }
    }

    double denominator (int c, int order)
    {
        double sum = 0.0;
        for (long long m = 1;; ++m)
        {
            const double sign = (m & 1) != 0 ? -1.0 : 1.0;
            const double term = sign * power (nome, m * m) * std::cos (2.0 * c * m * pi / order);
            sum += term;
            if (std::abs (term) <= lastTerm)
                return sum;
        }
    }
} // namespace

void computeHilbertCoefficients (double* coefficients, int count)
{
    // Being odd, it keeps c / order below one half, so s stays below selectivity and the square
    // root's argument positive.
    const int order = 2 * count + 1;
    for (int i = 0; i < count; ++i)
    {
        const int c = i + 1;
        // The 0.5 is half the cosine series' m = 0 term, which the loop from m = 1 leaves out.
        const double w = numerator (c, order) * nomeQuarter / (denominator (c, order) + 0.5);
        const double s = w * w;
        const double x = std::sqrt ((1.0 - s / selectivity) * (1.0 - s * selectivity)) / (1.0 + s);
        // With count 1, s / selectivity is about 0.75 and x about 0.5, giving about 0.3334.
        coefficients[i] = (1.0 - x) / (1.0 + x);
    }
}
} // namespace wr
