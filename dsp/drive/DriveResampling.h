#pragma once

#include "resources/tables/OversamplingCoefficients.h"

#include <algorithm>
#include <array>

namespace wr
{
/** The Drive module's polyphase resamplers by `Factor` (2 or 4) on the fixed FIR tables: an interpolator
    and a decimator that together delay the signal by 16 host-rate samples (15 in the two filters, one in
    the decimator's output register). One per channel; audio thread; allocates nothing. */
template <int Factor> struct DriveResampling
{
    static_assert (Factor == 2 || Factor == 4, "the Drive resamplers change the rate by 2 or 4");
    static constexpr int taps = 16;

    /** Tap `Factor * k + phase` of the prototype. */
    static float tap (int phase, int k) noexcept
    {
        if constexpr (Factor == 4)
            return OversamplingCoefficients::fourTimes
                .branches[static_cast<size_t> (phase)][static_cast<size_t> (k)];
        else
            return (phase == 0 ? OversamplingCoefficients::twoTimes.branch0
                               : OversamplingCoefficients::twoTimes.branch1)[static_cast<size_t> (k)];
    }

    class Upsampler
    {
    public:
        void reset() noexcept { m_history.fill (0.0f); }

        /** Turns n input samples into Factor * n values at the higher rate. */
        void process (const float* input, float* output, int n) noexcept
        {
            for (int i = 0; i < n; ++i)
            {
                std::copy_backward (m_history.begin(), m_history.end() - 1, m_history.end());
                m_history[0] = input[i] * static_cast<float> (Factor);
                for (int p = 0; p < Factor; ++p)
                {
                    float sum = 0.0f;
                    for (int k = 0; k < taps; ++k)
                        sum += m_history[static_cast<size_t> (k)] * tap (p, k);
                    output[Factor * i + p] = sum;
                }
            }
        }

    private:
        std::array<float, taps> m_history{}; // newest first
    };

    class Decimator
    {
    public:
        /** Clears the histories and the held output, so that the first sample after a reset is silence
            rather than the one held from before. */
        void reset() noexcept
        {
            for (auto& h : m_histories)
                h.fill (0.0f);
            m_held = 0.0f;
        }

        /** Turns Factor * n values back into n samples at the host rate. */
        void process (const float* input, float* output, int n) noexcept
        {
            for (int i = 0; i < n; ++i)
            {
                float sum = 0.0f;
                for (int p = 0; p < Factor; ++p)
                {
                    auto& h = m_histories[static_cast<size_t> (p)];
                    std::copy (h.begin() + 1, h.end(), h.begin());
                    h[taps - 1] = input[Factor * i + p];
                }
                for (int p = 0; p < Factor; ++p)
                    for (int k = 0; k < taps; ++k)
                        sum += m_histories[static_cast<size_t> (p)][static_cast<size_t> (k)] * tap (p, k);
                output[i] = m_held;
                m_held = sum;
            }
        }

    private:
        std::array<std::array<float, taps>, Factor> m_histories{}; // per phase, oldest first
        float m_held = 0.0f;
    };
};
} // namespace wr
