/*
 * Checks the two ways a service gets listed under a name: handed over with addService, so that the
 * provider deletes it, or lent with setService, so that it stays the caller's. Both tests read
 * ownership off a counter that the destructor of CountedService raises.
 */
#include "runtime/service/ServiceProvider.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    class CountedService : public Service
    {
    public:
        explicit CountedService (int& deleted) : m_deleted (&deleted) {}
        ~CountedService() override { ++*m_deleted; }
        int* m_deleted;
    };
} // namespace

TEST (ServiceProvider, OwnedServicesAreFoundByNameAndDeletedWithTheProvider)
{
    int deleted = 0;
    CountedService* first = nullptr;
    CountedService* second = nullptr;
    {
        ServiceProvider provider;
        EXPECT_EQ (provider.findService ("QuickPresetService"), nullptr);

        first = &provider.addService ("QuickPresetService", std::make_unique<CountedService> (deleted));
        EXPECT_EQ (provider.findService ("QuickPresetService"), first);
        second = &provider.addService ("QuickPresetService", std::make_unique<CountedService> (deleted));
        EXPECT_EQ (provider.findService ("QuickPresetService"), second);
        EXPECT_EQ (provider.find<CountedService> ("QuickPresetService"), second);
        // Adding under a taken name changes what the lookup finds but deletes nothing: the
        // replaced service lives on until the provider goes, and the count then jumps from 0 to 2.
        EXPECT_EQ (deleted, 0);
    }
    EXPECT_EQ (deleted, 2);
}

TEST (ServiceProvider, UnownedServiceIsNotDeletedAndRemovesItsEntry)
{
    int deleted = 0;
    auto provider = std::make_shared<ServiceProvider>();
    {
        CountedService local (deleted);
        provider->setService ("Local", &local);
        EXPECT_EQ (provider->findService ("Local"), &local);

        // Only the entry that still names this service is removed.
        CountedService other (deleted);
        provider->removeService ("Local", &other);
        EXPECT_EQ (provider->findService ("Local"), &local);
        // Has to happen before the block ends, or the provider would still list the address of a
        // dead local.
        provider->removeService ("Local", &local);
    }
    EXPECT_EQ (provider->findService ("Local"), nullptr);
    provider.reset();
    EXPECT_EQ (deleted, 2);
}
} // namespace wr
