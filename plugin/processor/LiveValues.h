#pragma once

#include <array>
#include <atomic>
#include <limits>

namespace wr
{
/** What the audio side publishes once per block for the editor's displays, which read it on the message
    thread without locking (a stale value shows for one frame): the play position (0 .. 1 of the period) and
    rate (periods per second) of the LFO of the selected section, the Time module's speed factor and whether
    its offset pointer is hidden, and the host's tempo and play state. A value the audio side does not know
    is not a number: the displays show nothing for it. */
struct LiveValues
{
    static constexpr float unknown = std::numeric_limits<float>::quiet_NaN();

    std::atomic<float> playPosition{unknown};
    std::atomic<float> playRate{unknown};
    std::atomic<float> speedFactor{unknown};
    std::atomic<float> pointerHidden{1.0f};
    std::atomic<float> tempo{unknown};
    std::atomic<bool> playing{false};

    /** The four values of a module panel's context, in its order: position, rate, speed factor, hidden. */
    std::array<const std::atomic<float>*, 4> panelValues() const noexcept
    {
        return {&playPosition, &playRate, &speedFactor, &pointerHidden};
    }

    static_assert (std::atomic<float>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
                   "the audio thread publishes without locking");
};
} // namespace wr
