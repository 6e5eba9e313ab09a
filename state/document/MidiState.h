#pragma once

#include "state/model/ComplexStateModel.h"
#include "state/model/EnumState.h"

#include <cstdint>

namespace wr
{
// The MIDI input device the plug-in listens to besides the MIDI the host passes: 0 none (only the host's
// MIDI), n from 1 to 16 the n-th MIDI input of the system at the moment the value is applied.
enum class MidiDevice : int32_t
{
    DirectFromDaw = 0
};

constexpr int kNumMidiDevices = 17;

// The channel accepted from that device: 0 every channel, n from 1 to 16 only channel n.
enum class MidiChannel : int32_t
{
    AllChannels = 0
};

constexpr int kNumMidiChannels = 17;

template <> struct EnumLimit<MidiDevice>
{
    static constexpr int value = kNumMidiDevices;
};

template <> struct EnumLimit<MidiChannel>
{
    static constexpr int value = kNumMidiChannels;
};

/** The plug-in's MIDI input settings (the document member "midi").

    Both numbers are stored as plain ints and read back unchanged: a device that does not exist is reported
    when it is applied, and a channel outside 1 .. 16 other than 0 simply accepts nothing. */
class MidiState : public DescribedComplexStateModel<MidiState>
{
public:
    MidiState();
    ~MidiState() override;

    /** The "MidiState" description: "inDevice", "inChannel". */
    static const TypeDescriptor& getStaticTypeDescriptor();

    EnumState<MidiDevice> inDevice{MidiDevice::DirectFromDaw};
    EnumState<MidiChannel> inChannel{MidiChannel::AllChannels};
};
} // namespace wr
