#pragma once

namespace wr
{
/** The last step of a block before the host's buffer: a sample that is no finite number (NaN or an infinity,
    whatever a document or a module's arithmetic made) becomes 0, in place. Branch-free, so the compiler
    vectorises it; no allocation and no call, for the audio thread. */
inline void keepFinite (float* samples, int count) noexcept
{
    // x - x is 0 for every finite x and NaN otherwise.
    for (int i = 0; i < count; ++i)
    {
        const float x = samples[i];
        samples[i] = (x - x == 0.0f) ? x : 0.0f;
    }
}
} // namespace wr
