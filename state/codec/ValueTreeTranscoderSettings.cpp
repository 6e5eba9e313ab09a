#include "state/codec/ValueTreeTranscoderSettings.h"

namespace wr
{
ValueTreeTranscoderSettings::ValueTreeTranscoderSettings (std::shared_ptr<ServiceProvider> provider)
    : m_provider (provider != nullptr ? std::move (provider) : std::make_shared<ServiceProvider>())
{
    m_provider->setService (getServiceName(), this);
}

ValueTreeTranscoderSettings::~ValueTreeTranscoderSettings()
{
    m_provider->removeService (getServiceName(), this);
}

const juce::String& ValueTreeTranscoderSettings::getServiceName()
{
    static const juce::String name ("ValueTreeTranscoderSettings");
    return name;
}
} // namespace wr
