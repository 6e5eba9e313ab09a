/*
 * Checks the FFT wrapper on real signals: there and back, against a directly summed spectrum, and
 * through products of spectra compared with a directly summed circular convolution. Direction 0
 * goes to the spectrum and 1 comes back. A spectrum has to be multiplied and transformed back in
 * the layout it was made in, and scale comes last.
 */
#include "dsp/fft/FftFftw.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace wr
{
namespace
{
    // The fixed seed makes each run see the same values, so a failure can be repeated.
    std::vector<float> randomSignal (int n, unsigned seed)
    {
        std::mt19937 rng (seed);
        std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
        std::vector<float> x (static_cast<size_t> (n));
        for (auto& v : x)
            v = dist (rng);
        return x;
    }

    /** Bin k of the real signal's spectrum, straight from the definition. */
    std::complex<double> dft (const std::vector<float>& x, int k)
    {
        // Summed in double, so the reference's own rounding stays far below the 1e-4 tolerance of
        // the float transform.
        std::complex<double> sum;
        const double n = static_cast<double> (x.size());
        for (size_t i = 0; i < x.size(); ++i)
            sum +=
                static_cast<double> (x[i]) * std::polar (1.0, -2.0 * M_PI * k * static_cast<double> (i) / n);
        return sum;
    }
} // namespace

TEST (FftFftw, RoundTripInBothLayouts)
{
    for (int n : {64, 1024, 2048, 16384})
    {
        FftFftw fft (n);
        EXPECT_EQ (fft.getSize(), n);
        for (int order : {Fft::ordered, Fft::unordered})
        {
            const auto x = randomSignal (n, static_cast<unsigned> (n + order));
            std::vector<float> y (x);
            ASSERT_TRUE (fft.transform (y.data(), y.data(), 0, order)); // in place
            ASSERT_TRUE (fft.transform (y.data(), y.data(), 1, order));
            // FFTW leaves its transforms unnormalised, so a round trip comes back n times too
            // large until this step.
            fft.scale (y.data(), y.data());
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR (y[size_t (i)], x[size_t (i)], 1e-5f) << n << " " << order << " " << i;
        }
    }
}

TEST (FftFftw, OrderedLayoutHoldsTheSpectrum)
{
    const int n = 64;
    FftFftw fft (n);
    const auto x = randomSignal (n, 7);
    std::vector<float> y (static_cast<size_t> (n));
    fft.transform (x.data(), y.data(), 0, Fft::ordered);
    // Bins 0 and n / 2 of a real signal have no imaginary part, so they share the first pair. With
    // 31 complex bins after them, 2 + 2 * 31 = 64 floats hold the whole spectrum.
    EXPECT_NEAR (y[0], dft (x, 0).real(), 1e-4);
    EXPECT_NEAR (y[1], dft (x, n / 2).real(), 1e-4);
    for (int k = 1; k < n / 2; ++k)
    {
        EXPECT_NEAR (y[size_t (2 * k)], dft (x, k).real(), 1e-4) << k;
        EXPECT_NEAR (y[size_t (2 * k + 1)], dft (x, k).imag(), 1e-4) << k;
    }
}

TEST (FftFftw, ProductOfSpectraIsCircularConvolution)
{
    const int n = 256;
    FftFftw fft (n);
    const auto a = randomSignal (n, 1);
    const auto b = randomSignal (n, 2);
    const auto c = randomSignal (n, 3);

    for (int order : {Fft::ordered, Fft::unordered})
    {
        std::vector<float> fa (static_cast<size_t> (n)), fb (static_cast<size_t> (n)),
            out (static_cast<size_t> (n));
        fft.transform (a.data(), fa.data(), 0, order);
        fft.transform (b.data(), fb.data(), 0, order);
        // Only the unordered pass starts from a filled target, which proves that products are
        // added to it. The ordered pass starts from zeros, so its expected sum starts at 0.
        if (order == Fft::unordered)
            fft.transform (c.data(), out.data(), 0, order); // accumulates onto c's spectrum
        ASSERT_TRUE (fft.multiplyAccumulate (fa.data(), fb.data(), out.data(), order));
        fft.transform (out.data(), out.data(), 1, order);
        fft.scale (out.data(), out.data());

        for (int i = 0; i < n; ++i)
        {
            double expected = order == Fft::unordered ? c[size_t (i)] : 0.0;
            // The index wraps round: for i = 0 and j = 1 it is (0 - 1 + 256) % 256 = 255. Adding n
            // first keeps the remainder from being negative.
            for (int j = 0; j < n; ++j)
                expected += static_cast<double> (a[size_t (j)]) * b[size_t ((i - j + n) % n)];
            ASSERT_NEAR (out[size_t (i)], expected, 1e-3) << order << " " << i;
        }
    }
}

// An impulse at sample 0 has the value 1 in every bin, so multiplying by it returns the other
// operand. The random numbers in b therefore serve directly as a spectrum, and 0.25 + b shows that
// the product carries no hidden scaling.
TEST (FftFftw, UnitImpulseSpectrumAddsTheOtherSpectrum)
{
    const int n = 1024;
    FftFftw fft (n);
    std::vector<float> impulse (size_t (n), 0.0f), spectrum (static_cast<size_t> (n));
    impulse[0] = 1.0f;
    fft.transform (impulse.data(), spectrum.data(), 0, Fft::unordered);
    const auto b = randomSignal (n, 9);
    std::vector<float> out (size_t (n), 0.25f);
    fft.multiplyAccumulate (spectrum.data(), b.data(), out.data(), Fft::unordered);
    for (int i = 0; i < n; ++i)
        ASSERT_FLOAT_EQ (out[size_t (i)], 0.25f + b[size_t (i)]) << i;
}

TEST (FftFftw, UnknownOrderIsRefusedAndTransformsAllocateNothing)
{
    const int n = 512;
    FftFftw fft (n);
    std::vector<float> x (size_t (n), 1.0f), y (size_t (n), 3.0f);
    // Order 2 is neither layout. The target holds 3 and the source 1, so a value written despite
    // the refusal would show.
    EXPECT_FALSE (fft.transform (x.data(), y.data(), 0, 2));
    EXPECT_FALSE (fft.multiplyAccumulate (x.data(), x.data(), y.data(), 2));
    EXPECT_EQ (y[0], 3.0f) << "nothing done";

    // Created after the transform object and the buffers, so that only the calls below are
    // counted.
    wr::test::AllocationCounter counter;
    fft.transform (x.data(), y.data(), 0, Fft::unordered);
    fft.multiplyAccumulate (y.data(), y.data(), x.data(), Fft::unordered);
    fft.transform (x.data(), x.data(), 1, Fft::unordered);
    fft.scale (x.data(), x.data());
    EXPECT_EQ (counter.count(), 0);
}
} // namespace wr
