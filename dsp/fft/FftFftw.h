#pragma once

#include "dsp/fft/AlignedBuffer.h"
#include "dsp/fft/Fft.h"

namespace wr
{
/** `Fft` over FFTW's single-precision real transform.

    The plans are made once, in the constructor, with FFTW's estimating planner: it picks a plan from the
    size alone, at once and alike on every run, where the measuring planner times candidate transforms
    (about half the work of creating an instance, and a pick that changed with the machine's load).
    Planning is serialised because FFTW's planner is not thread-safe. The transforms run on the object's
    own aligned scratch arrays, so callers' buffers need no particular alignment and `in` may equal `out`.

    The unordered layout is FFTW's split real-to-complex result packed into N floats: the real parts of
    bins 0 … N/2 − 1 in the first half, the imaginary parts of the same bins in the second half, with the
    Nyquist bin's real value in the place of bin 0's imaginary part (which is always 0). Products then run
    over two plain arrays.
*/
class FftFftw final : public Fft
{
public:
    /** N must be even and at least 4. Allocates and plans: never on the audio thread. */
    explicit FftFftw (int size);
    ~FftFftw() override;

    FftFftw (const FftFftw&) = delete;
    FftFftw& operator= (const FftFftw&) = delete;

    int getSize() const override { return size; }
    bool transform (const float* in, float* out, int inverse, int order) override;
    void scale (const float* in, float* out) override;
    bool multiplyAccumulate (const float* a, const float* b, float* out, int order) override;

private:
    void forward (const float* in, float* out, int order) noexcept;
    void backward (const float* in, float* out, int order) noexcept;

    int size;
    int half;
    AlignedBuffer<float, 64> real;       // N time-domain samples
    AlignedBuffer<float, 64> spectrumRe; // N/2 + 1
    AlignedBuffer<float, 64> spectrumIm; // N/2 + 1
    void* forwardPlan = nullptr;
    void* backwardPlan = nullptr;
};
} // namespace wr
