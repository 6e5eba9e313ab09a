#pragma once

#include "dsp/primitives/SlidingMaximum.h"
#include "state/plugin/wave/WaveData.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace wr
{
/** Hands room made on the message thread to the audio side: a section wave's tables, an envelope follower's
    hold window.

    Most of an instance's modules are never in its rack (a host's scan shows none), and their waves' tables
    and followers' windows (160 KiB and 256 KiB each) are needed only there: they are made when a module
    first enters the rack, off the audio thread, and the audio side takes them before its next walk over the
    waves. A bounded single-producer, single-consumer hand-over both ways: the audio side neither allocates
    nor frees, and whatever it does not take comes back to be freed here (or, a window made for a lower rate
    than the one prepared since, made again).
*/
class RoomDelivery
{
public:
    /** Room for this many deliveries under way at once (message thread). */
    explicit RoomDelivery (int capacity);

    /** Frees whatever is still under way or given back. */
    ~RoomDelivery();

    RoomDelivery (const RoomDelivery&) = delete;
    RoomDelivery& operator= (const RoomDelivery&) = delete;

    /** Message thread: new zero-filled tables for the audio side's wave data. False when as many deliveries
        as there is room for are under way (nothing is sent then). */
    bool send (WaveData& target);

    /** Message thread: room for the window as it is planned now. False as above. */
    bool send (SlidingMaximum& target);

    /** The audio side (the audio thread, or whoever holds its callback lock): installs what arrived where
        there is none and gives back the rest. Never allocates or frees. True when anything was installed. */
    bool receive() noexcept;

    /** Message thread: frees what the audio side gave back, and sends again a window room that was too small.
     */
    void collect();

    /** Deliveries sent and not yet collected (message thread). */
    int getUnderWay() const noexcept { return m_underWay; }

private:
    class Parcel
    {
    public:
        virtual ~Parcel() = default;
        /** On the audio side: whether the target took it. Never allocates or frees. */
        virtual bool install() noexcept = 0;
        /** On the message thread, for a parcel that was not taken: the one to send instead, or none. */
        virtual std::unique_ptr<Parcel> remake() { return nullptr; }
    };
    class Tables;
    class Window;

    bool sendParcel (std::unique_ptr<Parcel> parcel);
    static void push (juce::AbstractFifo& fifo, std::vector<Parcel*>& slots, Parcel* parcel) noexcept;
    static Parcel* pop (juce::AbstractFifo& fifo, std::vector<Parcel*>& slots) noexcept;

    juce::AbstractFifo m_toAudio;
    std::vector<Parcel*> m_toAudioSlots;
    juce::AbstractFifo m_back;
    std::vector<Parcel*> m_backSlots;
    int m_underWay = 0;
};
} // namespace wr
