/*
 * Runs real transforms of one fixed size through FFTW and converts between its split spectrum and
 * the two packed layouts of N floats. Each transform copies the caller's data into the object's
 * scratch arrays, executes a plan bound to them and copies the result out. Forward and backward
 * share those arrays, so calls on one object must not overlap. Scaling and spectrum products work
 * directly on the caller's buffers.
 */
#include "dsp/fft/FftFftw.h"

#include <fftw3.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace wr
{
namespace
{
    /** FFTW's planner and plan destruction share global state. */
    std::mutex& plannerMutex()
    {
        // One mutex serves every instance; a function-local static is initialised on first use,
        // and that is thread-safe.
        static std::mutex mutex;
        return mutex;
    }
} // namespace

FftFftw::FftFftw (int size_) : size (size_), half (size_ / 2)
{
    if (size < 4 || (size & 1) != 0)
        throw std::invalid_argument ("FFT size must be even and at least 4");

    // The arrays must be sized before planning, because the plans keep their addresses. Resizing
    // them later would leave both plans pointing at freed memory.
    real.resize (size);
    spectrumRe.resize (half + 1);
    spectrumIm.resize (half + 1);

    // One dimension of N points with input and output strides of 1; the zero and null arguments
    // below ask for a single transform, not a batch.
    fftwf_iodim dim{size, 1, 1};
    std::lock_guard<std::mutex> lock (plannerMutex());
    // Plans are estimated, not measured: measuring runs and times every candidate transform (about half the
    // work of creating an instance, and longer the more loaded the machine), and its pick varied with the
    // machine's load from run to run.
    forwardPlan = fftwf_plan_guru_split_dft_r2c (1, &dim, 0, nullptr, real.data(), spectrumRe.data(),
                                                 spectrumIm.data(), FFTW_ESTIMATE);
    backwardPlan = fftwf_plan_guru_split_dft_c2r (1, &dim, 0, nullptr, spectrumRe.data(), spectrumIm.data(),
                                                  real.data(), FFTW_ESTIMATE);
    if (forwardPlan == nullptr || backwardPlan == nullptr)
    {
        // A constructor that throws never reaches the destructor, so whichever plan was made has
        // to be destroyed here. The planner lock is still held at this point.
        if (forwardPlan != nullptr)
            fftwf_destroy_plan (static_cast<fftwf_plan> (forwardPlan));
        if (backwardPlan != nullptr)
            fftwf_destroy_plan (static_cast<fftwf_plan> (backwardPlan));
        throw std::runtime_error ("FFTW could not plan the transform");
    }
    real.clear();
    spectrumRe.clear();
    spectrumIm.clear();
}

FftFftw::~FftFftw()
{
    std::lock_guard<std::mutex> lock (plannerMutex());
    fftwf_destroy_plan (static_cast<fftwf_plan> (forwardPlan));
    fftwf_destroy_plan (static_cast<fftwf_plan> (backwardPlan));
}

void FftFftw::forward (const float* in, float* out, int order) noexcept
{
    // The whole input is copied before anything is written to out, which is what makes in-place
    // calls work.
    std::copy (in, in + size, real.data());
    fftwf_execute (static_cast<fftwf_plan> (forwardPlan));

    const float* re = spectrumRe.data();
    const float* im = spectrumIm.data();

    if (order == unordered)
    {
        // For N = 8 the packed order is re0 re1 re2 re3 re4 im1 im2 im3: the Nyquist value re4
        // takes the slot of im0.
        std::copy (re, re + half, out);
        out[half] = re[half];
        std::copy (im + 1, im + half, out + half + 1);
        return;
    }

    // For N = 8 this gives re0 re4 re1 im1 re2 im2 re3 im3.
    out[0] = re[0];
    out[1] = re[half];
    for (int k = 1; k < half; ++k)
    {
        out[2 * k] = re[k];
        out[2 * k + 1] = im[k];
    }
}

void FftFftw::backward (const float* in, float* out, int order) noexcept
{
    float* re = spectrumRe.data();
    float* im = spectrumIm.data();

    if (order == unordered)
    {
        std::copy (in, in + half, re);
        re[half] = in[half];
        std::copy (in + half + 1, in + size, im + 1);
    }
    else
    {
        re[0] = in[0];
        re[half] = in[1];
        for (int k = 1; k < half; ++k)
        {
            re[k] = in[2 * k];
            im[k] = in[2 * k + 1];
        }
    }
    // Neither layout stores these two imaginary parts, and the scratch array may still hold values
    // from an earlier transform, so they are set to zero each time.
    im[0] = 0.0f;
    im[half] = 0.0f;

    // The complex-to-real transform destroys its input: it is the scratch copy.
    fftwf_execute (static_cast<fftwf_plan> (backwardPlan));
    std::copy (real.data(), real.data() + size, out);
}

bool FftFftw::transform (const float* in, float* out, int inverse, int order)
{
    if (order != ordered && order != unordered)
        return false;
    // Any non-zero value of inverse selects the backward direction.
    if (inverse == 0)
        forward (in, out, order);
    else
        backward (in, out, order);
    return true;
}

void FftFftw::scale (const float* in, float* out)
{
    const float factor = 1.0f / static_cast<float> (size);
    for (int i = 0; i < size; ++i)
        out[i] = in[i] * factor;
}

bool FftFftw::multiplyAccumulate (const float* a, const float* b, float* out, int order)
{
    if (order == unordered)
    {
        // Bin 0 and the Nyquist bin are real: keep them aside, run the complex product over every lane,
        // then put the real products in their places.
        const float dc = out[0] + a[0] * b[0];
        const float nyquist = out[half] + a[half] * b[half];

        // The restrict qualifiers promise that out overlaps neither a nor b. The two inputs are
        // only read, so they may be the same spectrum.
        const float* __restrict ar = a;
        const float* __restrict ai = a + half;
        const float* __restrict br = b;
        const float* __restrict bi = b + half;
        float* __restrict outRe = out;
        float* __restrict outIm = out + half;

        // Lane 0 mixes the zero-frequency and Nyquist values as if they were one complex number
        // and spoils out[0] and out[half]. Both results were therefore computed from the old
        // contents beforehand and overwrite them after the loop.
        for (int k = 0; k < half; ++k)
        {
            const float re = ar[k] * br[k] - ai[k] * bi[k];
            const float im = ar[k] * bi[k] + ai[k] * br[k];
            outRe[k] += re;
            outIm[k] += im;
        }

        out[0] = dc;
        out[half] = nyquist;
        return true;
    }

    if (order == ordered)
    {
        out[0] = a[0] * b[0];
        out[1] = a[1] * b[1];
        for (int k = 1; k < half; ++k)
        {
            // All four values are read before the pair is written, so in this order out may be the
            // same buffer as a or b.
            const float ar = a[2 * k], ai = a[2 * k + 1], br = b[2 * k], bi = b[2 * k + 1];
            out[2 * k] = ar * br - ai * bi;
            out[2 * k + 1] = ar * bi + ai * br;
        }
        return true;
    }

    return false;
}
} // namespace wr
