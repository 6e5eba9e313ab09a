#pragma once

#include "runtime/Deletable.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace wr
{
/** Base of every service a request carries. */
class Service : public Deletable
{
public:
    ~Service() override = default;
};

/** The named services of one request (a document load or save), looked up by the service's type name.
    Shared by `std::shared_ptr` between the request's participants; used by one thread at a time.

    A service is either owned (`addService`; deleted with the provider, last first) or registered without
    ownership (`setService`), in which case its owner removes the entry (`removeService`) before it dies. */
class ServiceProvider : public Deletable
{
public:
    using Ptr = std::shared_ptr<ServiceProvider>;

    ServiceProvider();
    ~ServiceProvider() override;

    ServiceProvider (const ServiceProvider&) = delete;
    ServiceProvider& operator= (const ServiceProvider&) = delete;

    /** Keeps the service and makes it the entry of its name (replacing an earlier entry). */
    template <class S> S& addService (const juce::String& typeName, std::unique_ptr<S> service)
    {
        S& added = *service;
        m_services.set (typeName, &added);
        m_ownedServices.add (service.release());
        return added;
    }

    /** Makes the service the entry of its name without taking ownership. */
    void setService (const juce::String& typeName, Service* service);

    /** Removes the entry of the name if it is that service. */
    void removeService (const juce::String& typeName, const Service* service);

    /** The entry of the name, or null. */
    Service* findService (const juce::String& typeName) const;

    /** The entry of the name viewed as S, or null (also when it is of another type). */
    template <class S> S* find (const juce::String& typeName) const
    {
        return dynamic_cast<S*> (findService (typeName));
    }

private:
    juce::HashMap<juce::String, Service*> m_services;
    juce::OwnedArray<Service> m_ownedServices;
};
} // namespace wr
