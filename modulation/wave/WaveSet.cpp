#include "modulation/wave/WaveSet.h"

#include "modulation/wave/Wave.h"

namespace wr
{
WaveSet::WaveSet (int moduleIndex, bool moduleEnabled, int numSections, const SectionTargets& targets,
                  const FactoryWaveProvider* factoryWaves, UserWaveProvider* userWaves)
    : m_moduleIndex (moduleIndex), m_moduleEnabled (moduleEnabled),
      m_numSections (numSections < 0 ? 0 : numSections), m_factoryWaves (factoryWaves),
      m_userWaves (userWaves)
{
    for (int band = 0; band < numBands; ++band)
    {
        auto& entries = m_entries[static_cast<size_t> (band)];
        entries.reserve (static_cast<size_t> (m_numSections));
        for (int s = 0; s < m_numSections; ++s)
        {
            SectionWaveEntry entry;
            entry.band = band;
            entry.section = {static_cast<WarpelId> (moduleIndex), s};
            if (targets)
                entry.target = targets (band, s);
            entries.push_back (entry);
        }
    }
}

WaveSet::~WaveSet() = default;

SectionWaveEntry* WaveSet::getEntry (int band, int localSectionIndex)
{
    if (band < 0 || band >= numBands || localSectionIndex < 0 || localSectionIndex >= m_numSections)
        return nullptr;
    return &m_entries[static_cast<size_t> (band)][static_cast<size_t> (localSectionIndex)];
}

void WaveSet::selectWave (int moduleIndex, int localSectionIndex, int band, SelectedWaveId selection,
                          bool writeBack)
{
    if (localSectionIndex < 0 || !m_moduleEnabled || moduleIndex != m_moduleIndex)
        return;
    if (selection.group == SelectedWaveId::kFavouriteGroup && selection.localIndex >= 0)
        return;

    SectionWaveEntry* entry = getEntry (band, localSectionIndex);
    if (entry == nullptr || selection == entry->requested)
        return;

    if (!entry->queued)
    {
        // Each entry is queued at most once between two modulation steps, so the queue only fills up when
        // a module has more section bands than it has room for; such a selection is dropped, not parked.
        if (m_queueCount >= queueCapacity)
            return;
        m_queue[static_cast<size_t> (m_queueCount++)] = entry;
        entry->queued = true;
    }
    entry->requested = selection;
    entry->pending = selection;
    entry->writeBack = writeBack;
}

void WaveSet::applyPendingSectionWave (SectionWaveEntry& entry)
{
    const SelectedWaveId selection = entry.pending;
    entry.pending = SelectedWaveId{};
    entry.queued = false;

    WaveStateModel* chosen = nullptr;
    if (selection.group == SelectedWaveId::kUserWaveGroup)
    {
        if (m_userWaves != nullptr)
            if (auto* slot = m_userWaves->getUserWave (selection.localIndex))
                chosen = &slot->waveStateModel;
    }
    else if (m_factoryWaves != nullptr)
    {
        chosen = m_factoryWaves->getWave (entry.section, selection.group - 1, selection.localIndex);
    }

    // An id whose group or index lies outside the lists selects nothing.
    if (chosen == nullptr || entry.target.wave == nullptr)
        return;

    if (WaveStateModel::differs (*entry.target.wave, *chosen))
        entry.target.wave->getModifier()->assign (*chosen, StateUpdateContext (0));

    if (entry.writeBack && entry.target.selectedWave != nullptr)
    {
        auto& node = *entry.target.selectedWave;
        node.getSimpleModifier()->setValue (selection, node.getDefaultContext());
    }
}

void WaveSet::processPending (AbstractWaveProcessor* waveProcessor)
{
    for (int i = 0; i < m_queueCount; ++i)
    {
        SectionWaveEntry& entry = *m_queue[static_cast<size_t> (i)];
        if (entry.pending.group < 0 || entry.pending.localIndex < 0)
        {
            // Nothing to apply (an empty selection); the entry leaves the queue all the same.
            entry.pending = SelectedWaveId{};
            entry.queued = false;
            continue;
        }

        applyPendingSectionWave (entry);

        if (waveProcessor != nullptr && entry.target.wave != nullptr)
            if (Wave* renderer = waveProcessor->findWave (*entry.target.wave))
            {
                renderer->markDirty();
                // A disabled wave has no tables: rendering it here would allocate them on the audio thread.
                // It stays dirty and renders once it is enabled and given its tables.
                if (renderer->getData().enabled)
                    renderer->update();
            }
    }
    m_queueCount = 0;
}

void WaveSet::reset()
{
    m_queueCount = 0;
    for (auto& entries : m_entries)
        for (auto& entry : entries)
        {
            entry.pending = SelectedWaveId{};
            entry.requested = SelectedWaveId{};
            entry.writeBack = false;
            entry.queued = false;
        }
}
} // namespace wr
