/*
 * Carries out the library's row operations and records each change for the sync. A write opens a
 * transaction, changes the row through a view and then queues the matching new, update or delete
 * command; an exception from either step rolls both back. Reads go straight to the views and turn
 * an error or a missing row into a fallback value. The queue has to take part in the same
 * transaction, so new write methods should keep both steps inside one body.
 */
#include "library/PresetLibraryDatabase.h"

namespace wr
{
// The true flag makes the views raise errors inside transactions. The bodies below rely on it
// where they ignore the result of an insert, an update or removeByKey.
PresetLibraryDatabase::PresetLibraryDatabase (Database& database, LibraryCommandQueue& commandQueue)
    : m_database (&database), m_commandQueue (&commandQueue), m_meta (database, true),
      m_presets (database, true), m_packs (database, true), m_packPositions (database, true)
{
}

Preset PresetLibraryDatabase::getPreset (const juce::String& hash) const
{
    // Given just a value and no member, the filter matches the key column, here the hash.
    const DatabaseTableColumnFilter<Preset, juce::String> filter (hash);
    auto row = m_presets.getRow (filter, 0);
    return row.hasValue() ? row.getValue() : Preset{};
}

bool PresetLibraryDatabase::addPreset (const Preset& preset) const
{
    return runInTransaction (
        [&]
        {
            // A failing insert raises, which skips putNew, so no command is queued for a row that
            // was not stored.
            m_presets.insert (preset);
            m_commandQueue->putNew (makeRowKey<Preset> (preset.hash), makeColumnValueMap (preset));
        });
}

namespace
{
    /** Raises a failed write inside a transaction. A missing row is none: the command is still recorded, for
        a sync that is building new tables replays the commands queued meanwhile into them. */
    void checkWritten (const DatabaseResult<void>& result)
    {
        // Other errors become an exception because that is what makes the surrounding transaction
        // roll back; a returned error alone would let the body go on to queue its command.
        if (result.isError() && result.getError().code != DatabaseErrorCodes::missingRow)
            throw DatabaseException (result.getError());
    }
} // namespace

// Defined in this source file, so it can be used just by the setters below, which need it for bool
// and juce::String. If a hash has no row, setColumn reports missingRow, checkWritten lets it pass,
// the update is queued and the result is true.
template <class T>
bool PresetLibraryDatabase::setPresetColumn (const juce::String& hash, T Preset::*member,
                                             const T& value) const
{
    return runInTransaction (
        [&]
        {
            // Takes the table name from m_presets so that the single-row write goes to the same
            // table as the other operations.
            const DatabaseRowView<Preset> row (*m_database, true, hash, m_presets.getTableName());
            checkWritten (row.setColumn (member, value));
            m_commandQueue->putUpdates (makeRowKey<Preset> (hash), makeColumnUpdate (member, value));
        });
}

bool PresetLibraryDatabase::setPresetLiked (const juce::String& hash, bool liked) const
{
    return setPresetColumn (hash, &Preset::liked, liked);
}

bool PresetLibraryDatabase::setPresetAuthor (const juce::String& hash, const juce::String& author) const
{
    return setPresetColumn (hash, &Preset::author, author);
}

bool PresetLibraryDatabase::setPresetName (const juce::String& hash, const juce::String& name) const
{
    return setPresetColumn (hash, &Preset::name, name);
}

int PresetLibraryDatabase::countPresetsBy (const juce::String& author) const
{
    // An error also gives 0, so a 0 does not prove that the author has no presets.
    const auto count = m_presets.count (DatabaseTableFilterFactory<Preset>::equals (&Preset::author, author));
    return count.hasValue() ? count.getValue() : 0;
}

juce::String PresetLibraryDatabase::findAuthorLike (const juce::String& text) const
{
    // Takes the first match without asking for an order, so with several matching authors the
    // choice is left to the database. The result is the whole stored name, not the text searched
    // for: "stud" may give "Studio".
    const auto row =
        m_presets.getRow (DatabaseTableFilterFactory<Preset>::containsIgnoreCase (&Preset::author, text), 0);
    return row.hasValue() ? row.getValue().author : juce::String();
}

void PresetLibraryDatabase::removePreset (const juce::String& hash) const
{
    // Calls the meta view directly because the method returns nothing; a caller that needs to know
    // the outcome can wrap it in runInTransaction.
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
    // Both parts are needed: the preset alone would match its rows in every pack, and the update
    // below would then move it in all of them.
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

            // The key carries preset and pack, so the values need to hold just the position, even
            // for a new row.
            const auto target = makeRowKey<PresetPackPosition> (preset, pack);
            const auto values = makeColumnUpdate (&PresetPackPosition::position, position);

            // Decides between update and insert, and the queued command must match that choice. If
            // preset "h1" is in "Kit" at 3 and is set to 5, the count is 1 and the row is updated;
            // if it is not in "Kit", the count is 0 and a row with 5 is inserted and queued as
            // new.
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
            // Throwing here skips putDelete, so a failed removal is not passed on to the sync.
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
            // The command carries all columns of the pack, so a replay can build the complete row.
            m_commandQueue->putNew (makeRowKey<PackInfo> (pack.name), makeColumnValueMap (pack));
        });
}

PackInfo PresetLibraryDatabase::getPack (const juce::String& name) const
{
    const DatabaseTableColumnFilter<PackInfo, juce::String> filter (name);
    const auto rows = m_packs.getRows (filter, 0, 1);
    // Two cases lead to the fallback: the query failed, or it worked and found nothing. hasValue
    // must be tested first, since getValue needs a result.
    return rows.hasValue() && !rows.getValue().empty() ? rows.getValue().front() : PackInfo{name, {}, {}};
}

bool PresetLibraryDatabase::updatePack (const PackInfo& pack) const
{
    return runInTransaction (
        [&]
        {
            // The name selects the row and is not itself rewritten, so a pack cannot be renamed
            // this way.
            const DatabaseRowView<PackInfo> row (*m_database, true, pack.name, m_packs.getTableName());
            // The list works because both members are of type juce::String; a column of another
            // type needs its own setColumn call. If the second write fails, the first is rolled
            // back with it.
            for (auto member : {&PackInfo::teaser, &PackInfo::image_hash})
                checkWritten (row.setColumn (member, pack.*member));
            m_commandQueue->putUpdates (makeRowKey<PackInfo> (pack.name), makeColumnValueMap (pack));
        });
}

juce::StringArray PresetLibraryDatabase::getPackNames() const
{
    // An empty filter sets no condition, and allRows lifts the row limit.
    auto names = m_packs.getColumnValues (&PackInfo::name, DatabaseTableFilterWrapper(), 0,
                                          DatabaseTableView<PackInfo>::allRows);
    return names.hasValue() ? names.getValue() : juce::StringArray();
}

juce::StringArray PresetLibraryDatabase::getPacksOfPreset (const juce::String& hash) const
{
    const auto filter =
        DatabaseTableFilterFactory<PresetPackPosition>::equals (&PresetPackPosition::preset, hash);
    // A pack appears once per row; setPresetPositionInPack keeps to one row per pair by updating
    // an existing one.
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
    // The fallback is -1 rather than 0 because 0 is the default position of a row and so can be a
    // real place.
    return rows.hasValue() && !rows.getValue().empty() ? rows.getValue().front().position : -1;
}
} // namespace wr
