#pragma once

#include "state/plugin/wave/WaveStateModel.h"
#include "state/schema/base/WarpelId.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <vector>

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

/** One factory wave as it ships: the ".wave" bytes of an embedded resource and the wave's name. */
struct FactoryWaveResource
{
    const void* data = nullptr;
    std::size_t size = 0;
    juce::String name;
};

/** One factory group as it ships: its name and its waves. */
struct FactoryWaveResourceGroup
{
    juce::String name;
    std::vector<FactoryWaveResource> waves;
};

/** The provider of the product: per module (registry order) one entry per section, each with its groups. */
class DefaultFactoryWaveProvider : public FactoryWaveProvider
{
public:
    DefaultFactoryWaveProvider();
    ~DefaultFactoryWaveProvider() override;

    /** Appends the next section of the module with its groups. Construction time only. */
    void addSection (int moduleIndex, std::vector<FactoryWaveGroup> groups);

    /** Appends the next section of the module with groups of embedded waves, each taken from the cache
        (decoded there on its first use). */
    void addSection (int moduleIndex, const std::vector<FactoryWaveResourceGroup>& groups,
                     WaveStateModelCache& cache);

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
