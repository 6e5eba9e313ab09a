#pragma once

#include "dsp/core/SamplerateListener.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wr
{
/** The per-instance hub of the sample rate, the block size, the tempo and the host's positions.

    Objects that depend on the sample rate register as listeners: registering calls the listener at once
    with the current rate, and every later change calls all listeners in registration order, on the thread
    that prepares the processor. Transport members are read and written on the audio thread only.
*/
class AudioMath : public SamplerateBroadcaster
{
public:
    /** Prepared for 44100 Hz and blocks of 4096 until the host prepares it, with the default polyphony
        (the context that owns the preferences sets the stored one). */
    AudioMath();

    /** Registers the listener once and calls it at once with the current sample rate. */
    void addListener (SamplerateBroadcaster::AbstractListener& listener);
    void removeListener (SamplerateBroadcaster::AbstractListener& listener);

    /** Ignored when the rate is unchanged, not finite or not positive (the block size is then kept too).
        Otherwise resizes and clears the position rings and notifies the listeners. Never call while an audio
        block runs. */
    void setSampleRate (int blockSize, double sampleRate);

    double getSampleRate() const noexcept { return sampleRate; }
    float getSampleRateFloat() const noexcept { return sampleRateFloat; }
    double getTempo() const noexcept { return tempo; }

    /** Positions k samples before the current read position. A position a kept block fill covers is computed
        from that fill (the value the fill would write), so reading writes nothing. */
    double ppqAt (int k) const noexcept
    {
        // Every host-following LFO of every module asks for the same position in a block: the last one
        // looked up is kept until a position changes.
        const auto index = (ppqRead - k) & ppqMask;
        return index == lastPpqIndex ? lastPpq : ppqAtIndex (index);
    }
    double timeAt (int k) const noexcept;

    /** Moves the positions and both read indices by n samples (n may be negative). A non-finite tempo
        leaves the musical position unchanged. */
    void advance (int n) noexcept;

    int getRingSize() const noexcept { return static_cast<int> (ppqRing.size()); }

    /** Overwrites the position k samples before the current read position (the mirror of ppqAt/timeAt). */
    void setPpqAt (int k, double ppq) noexcept
    {
        fillPending();
        lastPpqIndex = -1;
        ppqRing[static_cast<size_t> ((ppqRead - k) & ppqMask)] = ppq;
    }
    void setTimeAt (int k, double time) noexcept
    {
        fillPending();
        timeRing[static_cast<size_t> ((timeRead - k) & timeMask)] = time;
    }

    /** Back to the start of the song, stopped: positions 0 and the look-behind filled with the positions
        before it at the current tempo. Audio thread (or before the first block). */
    void resetTransport() noexcept;

    /** Takes the host's transport at the start of a block of numSamples (tempo already at least 1): the play
        state, the tempo, the jump or correction of the musical position, and the rings filled for the block
        and its extrapolation (kept as a fill until a position is written or the transport starts). Returns
        whether the transport was playing before. Audio thread only. */
    bool takeTransport (bool hostPlaying, double hostTempo, double hostPpq, double hostTime,
                        int numSamples) noexcept;

    bool isPlaying() const noexcept { return playing; }
    void setPlaying (bool isNowPlaying) noexcept { playing = isNowPlaying; }
    void setTempo (double newTempo) noexcept { tempo = newTempo; }
    std::uint32_t getBlockSize() const noexcept { return blockSize; }
    double getPpqPosition() const noexcept { return ppqPosition; }
    double getTimePosition() const noexcept { return timePosition; }
    double getPpqJump() const noexcept { return ppqJump; }

    static constexpr std::int32_t defaultPolyphony = 32;
    std::int32_t getPolyphony() const noexcept { return polyphony; }
    void setPolyphony (std::int32_t newPolyphony) noexcept { polyphony = newPolyphony; }

private:
    float sampleRateFloat = 1.0f;
    double sampleRate = 1.0;
    float inverseSampleRateFloat = 1.0f;
    double inverseSampleRate = 1.0;
    std::uint32_t blockSize = 0;
    bool playing = false;
    double tempo = 120.0;
    double ppqPosition = 0.0;
    double timePosition = 0.0;
    double ppqJump = 0.0;
    double ppqCorrection = 0.0;
    std::int32_t polyphony = defaultPolyphony;

    /** One block's fill of both rings, kept until a position is written: a read takes its position from the
        newest kept fill that covers it (a synced LFO reads one position a block), and a fill that later fills
        overwrite whole is dropped. */
    struct PendingFill
    {
        double ppq, ppqStep, time;
        std::int32_t ppqWrite, timeWrite, count, advance;
    };
    static constexpr int maxPendingFills = 64;
    /** Wraps an index into `pendingFills`: a mask, not a modulo, which a signed index makes a division. */
    static constexpr int pendingMask = maxPendingFills - 1;
    static_assert ((maxPendingFills & pendingMask) == 0, "the kept fills' ring wraps by a mask");

    void addPendingFill (const PendingFill& fill) noexcept;
    /** The musical position at a ring entry, which is kept as the last one looked up. */
    double ppqAtIndex (std::int32_t index) const noexcept;
    /** Writes the kept fills into the rings, oldest first. */
    void fillPending() const noexcept;
    void applyFill (const PendingFill& fill) const noexcept;
    /** The newest kept fill that writes ring entry `index` (of the ring starting the fill at `write`), with
        the fill's step count there in `step`; null when no kept fill reaches the entry. */
    const PendingFill* newestFillAt (std::int32_t index, std::int32_t PendingFill::*write, std::int32_t mask,
                                     std::int64_t& step) const noexcept;

    mutable std::array<PendingFill, maxPendingFills> pendingFills{};
    mutable int pendingFirst = 0, pendingCount = 0;
    /** The sum of the kept fills' advances. */
    mutable std::int64_t pendingAdvance = 0;

    mutable std::vector<double> ppqRing;
    std::int32_t ppqMask = 0, ppqWrite = 0, ppqRead = 0;
    /** The ring entry last looked up (-1: none) and its position; whatever writes a position forgets it. */
    mutable std::int32_t lastPpqIndex = -1;
    mutable double lastPpq = 0.0;
    mutable std::vector<double> timeRing;
    /** k / sampleRate for k below the ring size. */
    std::vector<double> timeOffsets;
    std::int32_t timeMask = 0, timeWrite = 0, timeRead = 0;
};
} // namespace wr
