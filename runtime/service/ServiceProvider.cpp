/*
 * Keeps a table of services by name beside a separate list of the ones it owns, so replacing or
 * removing a name never deletes a service.
 */
#include "runtime/service/ServiceProvider.h"

namespace wr
{
ServiceProvider::ServiceProvider() = default;

ServiceProvider::~ServiceProvider()
{
    for (int i = m_ownedServices.size(); --i >= 0;)
        m_ownedServices.remove (i, true);
    m_services.clear();
}

void ServiceProvider::setService (const juce::String& typeName, Service* service)
{
    if (service == nullptr)
        m_services.remove (typeName);
    else
        m_services.set (typeName, service);
}

void ServiceProvider::removeService (const juce::String& typeName, const Service* service)
{
    // A service whose name has since gone to another leaves that newer entry in place.
    if (m_services.contains (typeName) && m_services[typeName] == service)
        m_services.remove (typeName);
}

Service* ServiceProvider::findService (const juce::String& typeName) const
{
    return m_services[typeName];
}
} // namespace wr
