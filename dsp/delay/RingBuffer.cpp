/*
 * Records stereo blocks into a pair of rings and counts how many silent frames were written last,
 * so that a count of at least the ring size means the whole history is zero.
 */
#include "dsp/delay/RingBuffer.h"

#include "dsp/delay/ChannelRing.h"

#include <limits>

namespace wr
{
// A size of 0 or less becomes 1, so the mask is valid and a write has a slot; 1000 becomes 1024
// with mask 1023.
RingBuffer::RingBuffer (std::int32_t size_)
    : size (ChannelRing::powerOfTwoAtLeast (size_ > 0 ? size_ : 1)), mask (size - 1), left (size),
      right (size), silentCount (static_cast<std::uint32_t> (size))
{
}

void RingBuffer::clear() noexcept
{
    left.clear();
    right.clear();
    writePosition = 0;
    silentCount = static_cast<std::uint32_t> (size);
}

void RingBuffer::write (const StereoBlock& block, int count) noexcept
{
    std::uint32_t w = writePosition;
    const auto m = static_cast<std::uint32_t> (mask);
    float* l = left.data();
    float* r = right.data();

    if (block.perSample)
    {
        for (int i = 0; i < count; ++i)
        {
            l[w] = block.left[i];
            r[w] = block.right[i];
            w = (w + 1) & m;
        }
        // Varying blocks are not searched for zeros, so even one holding only zeros restarts the
        // count.
        silentCount = 0;
    }
    else
    {
        // A constant block stands for its value at every frame; only a constant 0 is silence.
        const float lv = block.left[0];
        const float rv = block.right[0];
        for (int i = 0; i < count; ++i)
        {
            l[w] = lv;
            r[w] = rv;
            w = (w + 1) & m;
        }

        if (lv != 0.0f || rv != 0.0f)
            silentCount = 0;
        else
        {
            const auto limit = std::numeric_limits<std::uint32_t>::max();
            const auto n = static_cast<std::uint32_t> (count);
            // Stopping at the limit keeps a very long silence from wrapping round to a small
            // count.
            silentCount = silentCount > limit - n ? limit : silentCount + n;
        }
    }

    writePosition = w;
}
} // namespace wr
