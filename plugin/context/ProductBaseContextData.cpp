#include "plugin/context/ProductBaseContextData.h"

#include "plugin/context/WarpelRackStateTransmitter.h"
#include "runtime/prefs/PreferenceKey.h"

#include <limits>
#include <optional>

namespace wr
{
namespace
{
    const PreferenceKeyWithVersion& polyphonyKey()
    {
        static const PreferenceKeyWithVersion key ("MasterPolyphony");
        return key;
    }

    /** Plain decimal digits with an optional minus sign, within the int32 range; anything else is refused, so
        that a damaged preference cannot overflow the conversion. */
    std::optional<std::int32_t> parseDecimal (const juce::String& text)
    {
        auto t = text.trim();
        const bool negative = t.startsWithChar ('-');
        if (negative)
            t = t.substring (1);
        if (t.isEmpty() || t.length() > 10 || !t.containsOnly ("0123456789"))
            return std::nullopt;

        std::int64_t value = 0;
        for (auto c : t)
            value = value * 10 + (c - '0');
        if (negative)
            value = -value;
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t> (value);
    }
} // namespace

ProductBaseContextData::ProductBaseContextData() : ProductBaseContextData (juce::PluginHostType().type) {}

ProductBaseContextData::ProductBaseContextData (juce::PluginHostType::HostType hostType)
    : m_audioMath (std::make_unique<AudioMath>()), m_hostType (hostType), m_isLogicPro (isLogicPro (hostType))
{
    m_host = hostFromType (hostType);

    if (const auto stored = parseDecimal (polyphonyKey().getValue()))
        m_audioMath->setPolyphony (*stored);
}

ProductBaseContextData::~ProductBaseContextData()
{
    // The transmitter reports through the event objects of the base part: it goes first.
    m_stateTransmitter.reset();

    // Only a polyphony other than the default is stored, so that a stored value is only replaced by a
    // deliberate change.
    if (m_audioMath != nullptr && m_audioMath->getPolyphony() != AudioMath::defaultPolyphony)
        polyphonyKey().setValue (juce::String (m_audioMath->getPolyphony()));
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
} // namespace wr
