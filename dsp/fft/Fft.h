#pragma once

namespace wr
{
/** A single-precision real FFT of a fixed size N.

    Spectra hold N floats in one of two layouts:
    - ordered (`Fft::ordered`): N/2 interleaved complex pairs (re, im) for the bins 0 … N/2 − 1, except that
      the first pair holds the two real-only values, the zero-frequency bin and the Nyquist bin;
    - unordered (`Fft::unordered`): the layout the convolution works in, which only
      `multiplyAccumulate` needs to understand (see the implementation).

    Neither direction scales: forward then backward multiplies the signal by N; `scale` divides.
    One object is used by one thread at a time; transforms, scaling and products allocate nothing.
*/
class Fft
{
public:
    enum Order
    {
        ordered = 0,
        unordered = 1
    };

    virtual ~Fft() = default;

    /** N, the number of real input samples. */
    virtual int getSize() const = 0;

    /** 0: a real transform, the only kind built. */
    virtual int getComplexity() const { return 0; }

    /** True once the transform can run. */
    virtual bool isReady() const { return true; }

    /** Bytes to which the buffers passed in must be aligned. */
    virtual int getAlignment() const { return 16; }

    /** From `in` to `out` (in place allowed), forward when `inverse` is 0. An order other than 0 or 1 is
        refused (false) and nothing is done. */
    virtual bool transform (const float* in, float* out, int inverse, int order) = 0;

    /** out[i] = in[i] · (1/N) for i < N, with 1/N in single precision. */
    virtual void scale (const float* in, float* out) = 0;

    /** Order 1: out += a × b over the spectrum (accumulating). Order 0: out = a × b (overwriting). The
        zero-frequency and Nyquist values are multiplied as real numbers. Any other order: false. */
    virtual bool multiplyAccumulate (const float* a, const float* b, float* out, int order) = 0;
};
} // namespace wr
