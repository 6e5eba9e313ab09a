/*
 * Implements the device seam over juce::MidiInput: SystemBackend lists and opens devices, and each
 * opened one is handed out as a SystemDevice that owns it.
 */
#include "plugin/services/MidiDeviceBackend.h"

namespace wr
{
namespace
{
    class SystemDevice final : public MidiDeviceBackend::OpenDevice
    {
    public:
        explicit SystemDevice (std::unique_ptr<juce::MidiInput> input) : m_input (std::move (input)) {}
        // Stops delivery before the member's destruction closes the device. The pointer is never
        // null here, since openDevice wraps only a successful open.
        ~SystemDevice() override { m_input->stop(); }

        void start() override { m_input->start(); }
        void stop() override { m_input->stop(); }

    private:
        std::unique_ptr<juce::MidiInput> m_input;
    };

    class SystemBackend final : public MidiDeviceBackend
    {
    public:
        juce::Array<juce::MidiDeviceInfo> getAvailableDevices() override
        {
            return juce::MidiInput::getAvailableDevices();
        }

        std::unique_ptr<OpenDevice> openDevice (const juce::String& identifier,
                                                juce::MidiInputCallback& callback) override
        {
            // The callback is passed by address, so it must outlive the returned device.
            if (auto input = juce::MidiInput::openDevice (identifier, &callback))
                return std::make_unique<SystemDevice> (std::move (input));
            return nullptr;
        }
    };
} // namespace

std::unique_ptr<MidiDeviceBackend> MidiDeviceBackend::createSystemBackend()
{
    return std::make_unique<SystemBackend>();
}
} // namespace wr
