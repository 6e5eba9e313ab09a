#pragma once

#include "runtime/service/ServiceProvider.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace wr
{
/** The context of one encode or decode request: the request's services and the decoder's error texts.
    Registered in its provider under "ValueTreeTranscoderSettings" (without ownership) for its lifetime. */
class ValueTreeTranscoderSettings : public Service
{
public:
    /** Holds the given provider, or a new one when none is given, and registers itself in it. */
    explicit ValueTreeTranscoderSettings (std::shared_ptr<ServiceProvider> provider = {});
    ~ValueTreeTranscoderSettings() override;

    ValueTreeTranscoderSettings (const ValueTreeTranscoderSettings&) = delete;
    ValueTreeTranscoderSettings& operator= (const ValueTreeTranscoderSettings&) = delete;

    static const juce::String& getServiceName();

    ServiceProvider* getServiceProvider() const noexcept { return m_provider.get(); }
    const std::shared_ptr<ServiceProvider>& getSharedServiceProvider() const noexcept { return m_provider; }

    void addError (const juce::String& text) { m_errors.add (text); }

    std::shared_ptr<ServiceProvider> m_provider;
    juce::StringArray m_errors;
};
} // namespace wr
