#include "library/PresetLibraryDatabase.h"

namespace wr
{
PresetLibraryDatabase::PresetLibraryDatabase (Database& database, LibraryCommandQueue& commandQueue)
    : m_database (&database), m_commandQueue (&commandQueue), m_meta (database, true),
      m_presets (database, true), m_packs (database, true), m_packPositions (database, true)
{
}

Preset PresetLibraryDatabase::getPreset (const juce::String& hash) const
{
    const DatabaseTableColumnFilter<Preset, juce::String> filter (hash);
    auto row = m_presets.getRow (filter, 0);
    return row.hasValue() ? row.getValue() : Preset{};
}

bool PresetLibraryDatabase::addPreset (const Preset& preset) const
{
    return runInTransaction (
        [&]
        {
            m_presets.insert (preset);
            m_commandQueue->putNew (makeRowKey<Preset> (preset.hash), makeColumnValueMap (preset));
        });
}

template <class T>
void PresetLibraryDatabase::setPresetColumn (const juce::String& hash, T Preset::*member,
                                             const T& value) const
{
    m_meta.runInTransaction (
        [&]
        {
            const DatabaseRowView<Preset> row (*m_database, true, hash, m_presets.getTableName());
            row.setColumn (member, value);
            m_commandQueue->putUpdates (makeRowKey<Preset> (hash), makeColumnUpdate (member, value));
        });
}

void PresetLibraryDatabase::setPresetLiked (const juce::String& hash, bool liked) const
{
    setPresetColumn (hash, &Preset::liked, liked);
}

void PresetLibraryDatabase::setPresetAuthor (const juce::String& hash, const juce::String& author) const
{
    setPresetColumn (hash, &Preset::author, author);
}

void PresetLibraryDatabase::setPresetName (const juce::String& hash, const juce::String& name) const
{
    setPresetColumn (hash, &Preset::name, name);
}

void PresetLibraryDatabase::removePreset (const juce::String& hash) const
{
    m_meta.runInTransaction (
        [&]
        {
            m_presets.removeByKey (hash);
            m_commandQueue->putDelete (makeRowKey<Preset> (hash));
        });
}

void PresetLibraryDatabase::setPresetPositionInPack (const juce::String& preset, const juce::String& pack,
                                                     int position) const
{
    using Factory = DatabaseTableFilterFactory<PresetPackPosition>;
    const auto filter = Factory::equals (&PresetPackPosition::preset, preset) &&
                        Factory::equals (&PresetPackPosition::pack, pack);

    m_meta.runInTransaction (
        [&]
        {
            // A failed count raises inside the transaction, so nothing is written rather than a
            // second row for the same pair.
            const auto count = m_packPositions.count (filter);

            if (count.isError())
                throw DatabaseException (count.getError());

            const auto target = makeRowKey<PresetPackPosition> (preset, pack);
            const auto values = makeColumnUpdate (&PresetPackPosition::position, position);

            if (count.hasValue() && count.getValue() > 0)
            {
                m_packPositions.update (filter, {DatabaseColumnAssignment<PresetPackPosition> (
                                                    &PresetPackPosition::position, position)});
                m_commandQueue->putUpdates (target, values);
            }
            else
            {
                m_packPositions.insert ({preset, pack, position});
                m_commandQueue->putNew (target, values);
            }
        });
}

bool PresetLibraryDatabase::removePresetFromPack (const juce::String& preset, const juce::String& pack) const
{
    using Factory = DatabaseTableFilterFactory<PresetPackPosition>;
    const auto filter = Factory::equals (&PresetPackPosition::preset, preset) &&
                        Factory::equals (&PresetPackPosition::pack, pack);

    return runInTransaction (
        [&]
        {
            if (const auto removed = m_packPositions.remove (filter); removed.isError())
                throw DatabaseException (removed.getError());
            m_commandQueue->putDelete (makeRowKey<PresetPackPosition> (preset, pack));
        });
}

bool PresetLibraryDatabase::addPack (const PackInfo& pack) const
{
    return runInTransaction (
        [&]
        {
            m_packs.insert (pack);
            m_commandQueue->putNew (makeRowKey<PackInfo> (pack.name), makeColumnValueMap (pack));
        });
}

juce::StringArray PresetLibraryDatabase::getPackNames() const
{
    auto names = m_packs.getColumnValues (&PackInfo::name, DatabaseTableFilterWrapper(), 0,
                                          DatabaseTableView<PackInfo>::allRows);
    return names.hasValue() ? names.getValue() : juce::StringArray();
}

juce::StringArray PresetLibraryDatabase::getPacksOfPreset (const juce::String& hash) const
{
    const auto filter =
        DatabaseTableFilterFactory<PresetPackPosition>::equals (&PresetPackPosition::preset, hash);
    auto packs = m_packPositions.getColumnValues (&PresetPackPosition::pack, filter, 0,
                                                  DatabaseTableView<PresetPackPosition>::allRows);
    return packs.hasValue() ? packs.getValue() : juce::StringArray();
}

int PresetLibraryDatabase::getPresetPositionInPack (const juce::String& hash, const juce::String& pack) const
{
    using Factory = DatabaseTableFilterFactory<PresetPackPosition>;
    const auto filter = Factory::equals (&PresetPackPosition::preset, hash) &&
                        Factory::equals (&PresetPackPosition::pack, pack);
    const auto rows = m_packPositions.getRows (filter, 0, 1);
    return rows.hasValue() && !rows.getValue().empty() ? rows.getValue().front().position : -1;
}
} // namespace wr
