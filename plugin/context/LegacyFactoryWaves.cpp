#include "plugin/context/LegacyFactoryWaves.h"

namespace wr
{
bool LegacyFactoryWaves::getWave (int group, int entry, std::vector<LegacyWavePoint>& points) const
{
    SectionId section;
    switch (group)
    {
    case 0:
        section = {WarpelId::Time, 0};
        break;
    case 2:
    case 3:
        section = {WarpelId::Filter, 0};
        break;
    case 4:
        section = {WarpelId::Pan, 0};
        break;
    case 7:
        section = {WarpelId::Volume, 0};
        break;
    case 10:
        section = {WarpelId::Width, 0};
        break;
    default:
        return false;
    }
    if (entry < 0)
        return false;

    for (int factoryGroup = 0; factoryGroup < m_provider.getNumGroups (section); ++factoryGroup)
    {
        const int count = m_provider.getNumWaves (section, factoryGroup);
        if (entry >= count)
        {
            entry -= count;
            continue;
        }
        const auto* wave = m_provider.getWave (section, factoryGroup, entry);
        if (wave == nullptr)
            return false;
        points.clear();
        for (const auto& point : wave->getPoints())
            if (point != nullptr)
                points.push_back ({point->x, point->y, point->factor});
        return true;
    }
    return false;
}
} // namespace wr
