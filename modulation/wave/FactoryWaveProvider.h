#pragma once

#include "modulation/wave/WarpelWaveConfigs.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "state/schema/base/WarpelId.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <vector>

namespace wr
{
/** One factory wave of a group: the wave (not owned) and its name. */
struct FactoryWave
{
    WaveStateModel* wave = nullptr;
    juce::String name;
};

/** One factory wave group of a section: its name and its waves (nine per group). */
struct FactoryWaveGroup
{
    juce::String name;
    std::vector<FactoryWave> waves;
};

/** The factory waves of every module section, grouped. Filled once when the product context is built and
    read afterwards from the message thread (wave buttons) and the audio thread (wave selection). Look-ups
    outside the counts give nothing (a null wave, an empty group, an empty name). */
class FactoryWaveProvider
{
public:
    virtual ~FactoryWaveProvider() = default;

    virtual WaveStateModel* getWave (SectionId section, int group, int index) const = 0;
    virtual const juce::String& getWaveName (SectionId section, int group, int index) const = 0;
    virtual const FactoryWaveGroup& getGroup (SectionId section, int group) const = 0;
    virtual int getNumGroups (SectionId section) const = 0;
    virtual int getNumWaves (SectionId section, int group) const = 0;

    /** The number of module entries (14). */
    virtual int getNumModules() const = 0;
};

class WaveStateModelCache;

/** The provider of the product, filled from the module configurations: per module (registry order) one
    entry per section of its configuration, each with the section's factory-wave groups. Every wave is taken
    from the cache, which decodes an embedded wave on its first use, so all instances share one object per
    wave. */
class DefaultFactoryWaveProvider : public FactoryWaveProvider
{
public:
    DefaultFactoryWaveProvider (const WarpelWaveConfigs& configs, WaveStateModelCache& cache);
    ~DefaultFactoryWaveProvider() override;

    WaveStateModel* getWave (SectionId section, int group, int index) const override;
    const juce::String& getWaveName (SectionId section, int group, int index) const override;
    const FactoryWaveGroup& getGroup (SectionId section, int group) const override;
    int getNumGroups (SectionId section) const override;
    int getNumWaves (SectionId section, int group) const override;
    int getNumModules() const override { return kNumWarpelIds; }

private:
    using Section = std::vector<FactoryWaveGroup>;

    const Section* findSection (SectionId section) const noexcept;
    const FactoryWaveGroup* findGroup (SectionId section, int group) const noexcept;

    std::vector<std::vector<Section>> m_modules;
};
} // namespace wr
