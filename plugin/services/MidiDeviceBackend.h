#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

namespace wr
{
/** The computer's MIDI input devices as the MIDI ports use them: listing and opening. The real backend goes
    through `juce::MidiInput` (ALSA on Linux); tests put a fake device behind the same seam. Message thread.
 */
class MidiDeviceBackend
{
public:
    /** One opened device; destroying it closes it. */
    class OpenDevice
    {
    public:
        virtual ~OpenDevice() = default;
        virtual void start() = 0;
        virtual void stop() = 0;
    };

    virtual ~MidiDeviceBackend() = default;

    virtual juce::Array<juce::MidiDeviceInfo> getAvailableDevices() = 0;
    /** None when the device cannot be opened. */
    virtual std::unique_ptr<OpenDevice> openDevice (const juce::String& identifier,
                                                    juce::MidiInputCallback& callback) = 0;

    /** The backend over `juce::MidiInput`. */
    static std::unique_ptr<MidiDeviceBackend> createSystemBackend();
};
} // namespace wr
