#include "plugin/context/ProductBaseContextData.h"

#include "plugin/context/WarpelRackStateTransmitter.h"

ProductBaseContextData::ProductBaseContextData() : ProductBaseContextData (juce::PluginHostType().type) {}

ProductBaseContextData::ProductBaseContextData (juce::PluginHostType::HostType hostType)
    : m_audioMath (std::make_unique<AudioMath>()), m_hostType (hostType), m_isLogicPro (isLogicPro (hostType))
{
    m_host = hostFromType (hostType);
}

ProductBaseContextData::~ProductBaseContextData()
{
    // The transmitter reports through the event objects of the base part: it goes first.
    m_stateTransmitter.reset();
}

BaseContextData::Host ProductBaseContextData::hostFromType (juce::PluginHostType::HostType type) noexcept
{
    switch (type)
    {
    case juce::PluginHostType::FruityLoops:
        return Host::flStudio;
    case juce::PluginHostType::AbletonLive6:
    case juce::PluginHostType::AbletonLive7:
    case juce::PluginHostType::AbletonLive8:
    case juce::PluginHostType::AbletonLive9:
    case juce::PluginHostType::AbletonLive10:
    case juce::PluginHostType::AbletonLive11:
    case juce::PluginHostType::AbletonLiveGeneric:
        return Host::abletonLive;
    case juce::PluginHostType::StudioOne:
        return Host::studioOne;
    default:
        return Host::other;
    }
}

bool ProductBaseContextData::isLogicPro (juce::PluginHostType::HostType type) noexcept
{
    return type == juce::PluginHostType::AppleLogic;
}

void ProductBaseContextData::setStateTransmitter (std::unique_ptr<WarpelRackStateTransmitter> transmitter)
{
    m_stateTransmitter = std::move (transmitter);
}
