#pragma once

#include "modulation/wave/AbstractWaveProcessor.h"
#include "modulation/wave/FactoryWaveProvider.h"
#include "state/model/SimpleStateModel.h"
#include "state/plugin/UserWaveStateModel.h"
#include "state/schema/lfo/SelectedWaveId.h"
#include "state/schema/lfo/WarpelLfoState.h"

#include <array>
#include <functional>
#include <vector>

namespace wr
{
/** What the wave set reaches of one section band of the audio-side document: the wave its LFO plays and
    its selected-wave value. */
struct SectionWaveTarget
{
    WaveStateModel* wave = nullptr;
    SimpleStateModel<SelectedWaveId>* selectedWave = nullptr;

    /** The wave and the selected-wave value of a section's LFO state. */
    static SectionWaveTarget of (WarpelLfoState& lfo) noexcept
    {
        return {&lfo.wave, &lfo.selectedWaveButton};
    }
};

/** One section band of the module: the selection it still has to apply, and the last one it received. */
struct SectionWaveEntry
{
    int band = 0;
    SectionId section;
    SectionWaveTarget target;
    SelectedWaveId pending;
    SelectedWaveId requested;
    bool writeBack = false;
    bool queued = false;
};

/** The audio-side bookkeeping of one module that turns picked waves (factory groups, user wave slots, MIDI
    fired user waves) into copies in the sections' waves at a defined point of the block.

    Selections are recorded at once and applied by the module's modulation step (`processPending`), which
    renders each changed section's wave at once so that it sounds in the same block. Every operation runs on
    the audio thread; recording a selection never allocates.
*/
class WaveSet
{
public:
    static constexpr int queueCapacity = 280;
    static constexpr int numBands = 3;

    /** Gives the section band of the document for a band (0 to 2) and a local section index. */
    using SectionTargets = std::function<SectionWaveTarget (int band, int localSectionIndex)>;

    /** One entry per section of the module for band 0, then 1, then 2. */
    WaveSet (int moduleIndex, bool moduleEnabled, int numSections, const SectionTargets& targets,
             const FactoryWaveProvider* factoryWaves, UserWaveProvider* userWaves);
    ~WaveSet();

    /** Records a selection for a section band of this module. Ignored for a negative or unknown section, an
        unknown band, another or a disabled module, a favourite slot (group 1000), and a repeat of the last
        selection received. */
    void selectWave (int moduleIndex, int localSectionIndex, int band, SelectedWaveId selection,
                     bool writeBack);

    /** Copies the entry's chosen wave into its section's wave when they differ, writes the selection back
        when asked, and forgets the pending selection. A selection that names no existing wave changes
        nothing. */
    void applyPendingSectionWave (SectionWaveEntry& entry);

    /** The modulation step: applies every queued selection, re-renders its section's wave at once (when that
        wave is enabled; a disabled one is only marked dirty), and empties the queue so that later selections
        are queued afresh. */
    void processPending (AbstractWaveProcessor* waveProcessor);

    /** Forgets every selection. */
    void reset();

    int getNumQueued() const noexcept { return m_queueCount; }
    SectionWaveEntry* getEntry (int band, int localSectionIndex);
    int getModuleIndex() const noexcept { return m_moduleIndex; }

private:
    int m_moduleIndex;
    bool m_moduleEnabled;
    int m_numSections;
    std::array<std::vector<SectionWaveEntry>, numBands> m_entries;
    std::array<SectionWaveEntry*, queueCapacity> m_queue{};
    int m_queueCount = 0;
    const FactoryWaveProvider* m_factoryWaves;
    UserWaveProvider* m_userWaves;
};
} // namespace wr
