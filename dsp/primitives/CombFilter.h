#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/core/SamplerateListener.h"

#include <cstdint>
#include <memory>

/** The delay memory of the filter engine's comb filter: a left and a right ring that hold one period of the
    lowest control frequency (20.6 Hz) plus 512 samples of room. The rings are sized and zeroed on every
    sample-rate change, never while audio runs; the filter engine reads and writes them itself. */
class CombFilter : public AudioNode, public SamplerateBroadcaster::Listener
{
public:
    /** A power-of-two ring of floats, 16-byte aligned. */
    struct Ring
    {
        std::int32_t size = 0;
        std::int32_t mask = 0;
        std::int32_t capacity = 0;
        std::int32_t writePosition = 0;
        float* data() noexcept { return m_storage.get(); }
        const float* data() const noexcept { return m_storage.get(); }

        /** Makes the ring `newSize` long (allocating only when the size changes) and zeroes it. */
        void resize (std::int32_t newSize);

    private:
        struct Free
        {
            void operator() (float* p) const noexcept;
        };
        std::unique_ptr<float, Free> m_storage;
    };

    /** Registers with the context's `AudioMath`, which sizes the rings at once. */
    explicit CombFilter (AudioNodeContext* context);

    void sampleRateChanged (double sampleRate) override;

    /** The ring size for a sample rate: the smallest power of two above ceil(rate / 20.6) + 511. */
    static std::int32_t ringSizeFor (float sampleRate) noexcept;

    Ring left, right;
};
