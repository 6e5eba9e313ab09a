/*
 * Turns one installed table of module describers into read-only configurations and answers lookups
 * on them by module and section id. installWarpelTable keeps only a pointer; the first lookup
 * builds every configuration through initWarpelConfigs, and later lookups read that same result.
 * The table must therefore be installed before the first lookup. Mistakes in the setup assert and
 * throw through fail, whereas an id or index out of range falls back to a valid entry or is left
 * out.
 */
#include "plugin/registry/WarpelRegistry.h"

#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/WarpelTables.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace wr
{
namespace
{
    // Constant-initialised, so that a program may install its table during static initialisation.
    std::atomic<const WarpelTable*> installedModules{nullptr};

    // Throws as well as asserting, because jassertfalse does not stop a release build and callers
    // rely on this never returning.
    [[noreturn]] void fail (const char* what)
    {
        jassertfalse;
        throw std::logic_error (std::string ("module registry: ") + what);
    }

    // Holds no state of its own: creating it builds nothing, and the first query triggers the
    // build.
    class RegistryWaveConfigs final : public WarpelWaveConfigs
    {
    public:
        const juce::String& getName (WarpelId id) const override { return getWarpelConfig (id).name; }
        bool isEnabled (WarpelId id) const override { return getWarpelConfig (id).enabled; }
        bool hasFavouriteWaves (WarpelId id) const override { return getWarpelConfig (id).hasFavouriteWaves; }

        int getNumSections (WarpelId id) const override
        {
            return static_cast<int> (getWarpelConfig (id).sections.size());
        }

        const std::vector<WarpelFactoryWave>& getFactoryWaves (WarpelId id, int section) const override
        {
            return getSectionConfig ({id, section}).factoryWaves;
        }
    };
} // namespace

void installWarpelTable (const WarpelTable& modules)
{
    // A failed exchange writes the pointer already stored into `none`. With table A installed,
    // installing A again leaves `none` equal to &A and passes; installing B finds &A there and
    // fails. Tables are compared by address, not by content.
    const WarpelTable* none = nullptr;
    if (!installedModules.compare_exchange_strong (none, &modules) && none != &modules)
        fail ("a second, different module table was installed");
}

std::array<std::unique_ptr<const WarpelConfig>, kNumWarpelIds> buildWarpelConfigs (const WarpelTable* modules)
{
    if (modules == nullptr)
        fail ("asked before the program installed the module table (installWarpelTable)");

    std::array<std::unique_ptr<const WarpelConfig>, kNumWarpelIds> configs;
    for (size_t i = 0; i < modules->size(); ++i)
    {
        configs[i] = WarpelConfigBuilding::buildConfig ((*modules)[i]());
        // Lookups index by id, so slot i must hold the module whose id is i. The section check
        // guarantees the entry 0 that getSectionConfig falls back to.
        if (static_cast<size_t> (configs[i]->warpelId) != i || configs[i]->sections.empty())
            fail ("a module description is misplaced or has no section");
    }
    return configs;
}

const WarpelConfigTable& initWarpelConfigs()
{
    struct Registry
    {
        std::array<std::unique_ptr<const WarpelConfig>, kNumWarpelIds> configs =
            buildWarpelConfigs (installedModules.load());
        // Must stay declared after `configs`: members are initialised in declaration order, and
        // this one takes its pointers from there.
        WarpelConfigTable table = [this]
        {
            WarpelConfigTable pointers{};
            for (size_t i = 0; i < configs.size(); ++i)
                pointers[i] = configs[i].get();
            return pointers;
        }();
    };
    // If the build throws, the static stays uninitialised and the next call tries again.
    static const Registry registry;
    return registry.table;
}

const WarpelConfig& getWarpelConfig (WarpelId id)
{
    const auto& table = initWarpelConfigs();
    const auto index = static_cast<unsigned> (id);
    return *table[index < table.size() ? index : 0u];
}

const WarpelSectionConfig& getSectionConfig (SectionId id)
{
    const auto& sections = getWarpelConfig (id.warpelId).sections;
    // A negative index becomes a huge unsigned number, so one comparison covers both ends: with 3
    // sections, 2 stays 2, while 3 and -1 give 0.
    const auto index = static_cast<unsigned> (id.localSectionIndex);
    return sections[index < sections.size() ? index : 0u];
}

juce::StringArray getWarpelNames (const std::set<WarpelId>& ids)
{
    juce::StringArray names;
    // Ids are checked here because getWarpelConfig would answer a bad one with module 0, listing
    // that name wrongly.
    for (auto id : ids) // a std::set is in ascending order
        if (static_cast<unsigned> (id) < static_cast<unsigned> (kNumWarpelIds))
            names.add (getWarpelConfig (id).listName);
    return names;
}

const std::vector<HostParameterBlock>& getHostParameterBlocks()
{
    static const std::vector<HostParameterBlock> blocks = []
    {
        initWarpelConfigs(); // fails as the configurations do while no table was installed
        // Cannot be null here, since the call above throws without a table and nothing resets the
        // pointer.
        const auto& modules = *installedModules.load();
        if (modules.hostBlocks == nullptr)
            fail ("the module table lists no host parameter blocks");
        return std::vector<HostParameterBlock> (modules.hostBlocks,
                                                modules.hostBlocks + modules.numHostBlocks);
    }();
    return blocks;
}

const std::vector<WarpelId>& getDefaultWarpelOrder()
{
    // The rack's own table, as a vector for the callers that copy and filter it.
    static const std::vector<WarpelId> order (WarpelTables::defaultRackOrder.begin(),
                                              WarpelTables::defaultRackOrder.end());
    return order;
}

const std::vector<WarpelId>& getPresetFilterWarpelIds()
{
    static const std::vector<WarpelId> ids = []
    {
        // A copy, so erasing leaves the shared rack order whole; remove_if keeps the remaining
        // modules in sequence.
        auto order = getDefaultWarpelOrder();
        order.erase (std::remove_if (order.begin(), order.end(),
                                     [] (WarpelId id) { return !getWarpelConfig (id).listedInPresetFilter; }),
                     order.end());
        return order;
    }();
    return ids;
}

const WarpelWaveConfigs& getWarpelWaveConfigs()
{
    static const RegistryWaveConfigs configs;
    return configs;
}

const juce::String& getBandName (int band)
{
    static const std::array<juce::String, 3> names{"Low", "Mid", "High"};
    // Clamps to the nearest band instead of falling back to the first: -1 reads "Low", 5 reads
    // "High".
    return names[static_cast<size_t> (juce::jlimit (0, 2, band))];
}

juce::String getBandParameterName (const WarpelConfig& config, int band, const juce::String& suffix)
{
    return config.name + " " + getBandName (band) + " " + suffix;
}
} // namespace wr
