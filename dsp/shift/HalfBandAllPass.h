#pragma once

namespace wr
{
/** Coefficients of a polyphase IIR all-pass network of the elliptic half-band type: two parallel chains of
    first-order all-pass sections in z^-2 whose outputs are 90 degrees apart over most of the band (what a
    frequency shifter needs), designed for a transition band of 0.01 of the sample rate.

    Writes `count` (at least 1) coefficients, each between 0 and 1, rising with the index. Double precision,
    no state: safe from any thread, and the same count always gives bit-identical results. */
void computeHilbertCoefficients (double* coefficients, int count);
} // namespace wr
