#pragma once

#include "modulation/wave/FactoryWaveProvider.h"
#include "state/legacy/LegacyBankState.h"

namespace wr
{
/** The built-in waves of legacy programs, taken from the product's factory waves.

    A legacy program selects a built-in wave by group and entry; the groups are the sections of the legacy
    rack. Each group that old programs could select from stands for one section of today's modules
    (`WarpelTables::legacyWaveGroups`).

    Entry e is the e-th wave of the section's factory groups taken one after another. Every other group, and
    an entry past the section's waves, has no wave. Reads only what the provider built at start-up, so it may
    run on any thread. */
class LegacyFactoryWaves : public LegacyBuiltInWaves
{
public:
    explicit LegacyFactoryWaves (const FactoryWaveProvider& provider) : m_provider (provider) {}

    bool getWave (int group, int entry, std::vector<LegacyWavePoint>& points) const override;

private:
    const FactoryWaveProvider& m_provider;
};
} // namespace wr
