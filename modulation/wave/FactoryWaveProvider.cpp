#include "modulation/wave/FactoryWaveProvider.h"

#include "modulation/wave/WaveStateModelCache.h"

namespace
{
const FactoryWaveGroup& emptyGroup()
{
    static const FactoryWaveGroup group;
    return group;
}

const juce::String& emptyName()
{
    static const juce::String name;
    return name;
}
} // namespace

DefaultFactoryWaveProvider::DefaultFactoryWaveProvider() : m_modules (static_cast<size_t> (kNumWarpelIds)) {}

DefaultFactoryWaveProvider::~DefaultFactoryWaveProvider() = default;

void DefaultFactoryWaveProvider::addSection (int moduleIndex, std::vector<FactoryWaveGroup> groups)
{
    if (moduleIndex < 0 || moduleIndex >= kNumWarpelIds)
        return;
    m_modules[static_cast<size_t> (moduleIndex)].push_back (std::move (groups));
}

void DefaultFactoryWaveProvider::addSection (int moduleIndex,
                                             const std::vector<FactoryWaveResourceGroup>& groups,
                                             WaveStateModelCache& cache)
{
    std::vector<FactoryWaveGroup> section;
    section.reserve (groups.size());
    for (const auto& resources : groups)
    {
        FactoryWaveGroup group;
        group.name = resources.name;
        for (const auto& resource : resources.waves)
            group.waves.push_back ({&cache.getWave (resource.data, resource.size), resource.name});
        section.push_back (std::move (group));
    }
    addSection (moduleIndex, std::move (section));
}

const DefaultFactoryWaveProvider::Section*
DefaultFactoryWaveProvider::findSection (SectionId section) const noexcept
{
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
