/*
 * Builds a nested table of factory waves (module, section, group) in the constructor and answers
 * bounds-checked look-ups from it. A query narrows step by step: findSection checks module and
 * section, findGroup checks the group, and the wave and name look-ups check the index last. The
 * table stores pointers to waves handed out by the cache, so those waves must outlive this object.
 * No method changes the table after construction, so the look-ups take no lock.
 */
#include "modulation/wave/FactoryWaveProvider.h"

#include "modulation/wave/WaveStateModelCache.h"

namespace wr
{
namespace
{
    const FactoryWaveGroup& emptyGroup()
    {
        // A function-local static, because getGroup returns a reference and needs an object that
        // outlives the call when nothing was found.
        static const FactoryWaveGroup group;
        return group;
    }

    const juce::String& emptyName()
    {
        static const juce::String name;
        return name;
    }
} // namespace

DefaultFactoryWaveProvider::DefaultFactoryWaveProvider (const WarpelWaveConfigs& configs,
                                                        WaveStateModelCache& cache)
    : m_modules (static_cast<size_t> (kNumWarpelIds))
{
    // Sections are appended in ascending order, so a position in the vector equals the
    // localSectionIndex that findSection receives. A module without sections keeps an empty entry,
    // which leaves the later ids in place.
    for (int m = 0; m < kNumWarpelIds; ++m)
    {
        const auto id = static_cast<WarpelId> (m);
        auto& sections = m_modules[static_cast<size_t> (m)];
        for (int s = 0; s < configs.getNumSections (id); ++s)
        {
            Section section;
            for (const auto& factoryGroup : configs.getFactoryWaves (id, s))
            {
                FactoryWaveGroup group;
                group.name = factoryGroup.name;
                for (const auto& entry : factoryGroup.waves)
                {
                    const auto* resource = entry.resource;
                    // An entry without a resource still asks the cache, with null data and size 0,
                    // and is still appended. Skipping it would shift the later waves of the group
                    // to lower indices.
                    auto& wave =
                        resource != nullptr
                            ? cache.getWave (resource->data, static_cast<std::size_t> (resource->size))
                            : cache.getWave (nullptr, 0);
                    group.waves.push_back ({&wave, entry.name});
                }
                section.push_back (std::move (group));
            }
            sections.push_back (std::move (section));
        }
    }
}

DefaultFactoryWaveProvider::~DefaultFactoryWaveProvider() = default;

const DefaultFactoryWaveProvider::Section*
DefaultFactoryWaveProvider::findSection (SectionId section) const noexcept
{
    // The range check is done on a signed int: a negative id cast straight to size_t would become
    // a huge index.
    const auto module = static_cast<int> (section.warpelId);
    if (module < 0 || module >= kNumWarpelIds)
        return nullptr;
    const auto& sections = m_modules[static_cast<size_t> (module)];
    if (section.localSectionIndex < 0 || section.localSectionIndex >= static_cast<int> (sections.size()))
        return nullptr;
    return &sections[static_cast<size_t> (section.localSectionIndex)];
}

const FactoryWaveGroup* DefaultFactoryWaveProvider::findGroup (SectionId section, int group) const noexcept
{
    const Section* groups = findSection (section);
    // The null test must come first, since the size is read through the pointer. With 3 groups,
    // indices 0 to 2 pass and 3 gives null.
    if (groups == nullptr || group < 0 || group >= static_cast<int> (groups->size()))
        return nullptr;
    return &(*groups)[static_cast<size_t> (group)];
}

WaveStateModel* DefaultFactoryWaveProvider::getWave (SectionId section, int group, int index) const
{
    const FactoryWaveGroup* g = findGroup (section, group);
    if (g == nullptr || index < 0 || index >= static_cast<int> (g->waves.size()))
        return nullptr;
    return g->waves[static_cast<size_t> (index)].wave;
}

const juce::String& DefaultFactoryWaveProvider::getWaveName (SectionId section, int group, int index) const
{
    const FactoryWaveGroup* g = findGroup (section, group);
    if (g == nullptr || index < 0 || index >= static_cast<int> (g->waves.size()))
        return emptyName();
    return g->waves[static_cast<size_t> (index)].name;
}

const FactoryWaveGroup& DefaultFactoryWaveProvider::getGroup (SectionId section, int group) const
{
    const FactoryWaveGroup* g = findGroup (section, group);
    return g != nullptr ? *g : emptyGroup();
}

int DefaultFactoryWaveProvider::getNumGroups (SectionId section) const
{
    const Section* groups = findSection (section);
    return groups != nullptr ? static_cast<int> (groups->size()) : 0;
}

int DefaultFactoryWaveProvider::getNumWaves (SectionId section, int group) const
{
    const FactoryWaveGroup* g = findGroup (section, group);
    return g != nullptr ? static_cast<int> (g->waves.size()) : 0;
}
} // namespace wr
