#pragma once

#include "dsp/core/AudioMath.h"
#include "state/context/BaseContextData.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace wr
{
class WarpelRackStateTransmitter;

/** The product's `BaseContextData`: adds the sample-rate and transport hub, the state transmitter (set by the
    product context before its base part is built) and what the host detection found. The processor fills the
    `AudioMath`; the product context takes ownership of the whole.

    Owns the instance's preferences: the master polyphony comes from the "MasterPolyphony" preference of this
    program version when one is stored, and a polyphony other than the default 32 is stored when the data
    goes. */
class ProductBaseContextData : public BaseContextData
{
public:
    /** Detects the host of this process (JUCE's host detection). */
    ProductBaseContextData();
    /** For tests and tools: a given host. */
    ProductBaseContextData (juce::PluginHostType::HostType hostType);
    ~ProductBaseContextData() override;

    /** The host quirks the base context switches on, from JUCE's host type. */
    static Host hostFromType (juce::PluginHostType::HostType type) noexcept;
    static bool isLogicPro (juce::PluginHostType::HostType type) noexcept;

    /** Replaces the transmitter (a previous one is deleted). */
    void setStateTransmitter (std::unique_ptr<WarpelRackStateTransmitter> transmitter);
    WarpelRackStateTransmitter* getStateTransmitter() const noexcept { return m_stateTransmitter.get(); }

    std::unique_ptr<AudioMath> m_audioMath;
    juce::PluginHostType::HostType m_hostType = juce::PluginHostType::UnknownHost;
    /** Logic Pro: loads of other origins switch the side-chain displays off. */
    bool m_isLogicPro = false;

private:
    std::unique_ptr<WarpelRackStateTransmitter> m_stateTransmitter;
};
} // namespace wr
