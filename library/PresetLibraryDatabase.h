#pragma once

#include "library/LibraryCommandQueue.h"
#include "library/LibraryTables.h"
#include "library/database/DatabaseTableView.h"

namespace wr
{
/** The preset library's tables on one connection, with the row operations of the library views.

    Every change of a row and the sync command that records it run in one transaction: they commit
    together or not at all. Reads never pass errors on: they fall back to an empty preset, an empty
    list or -1; errors reach the user through the connection's error listener. */
class PresetLibraryDatabase
{
public:
    /** Views on the connection, all throwing on errors inside transactions; the queue is not owned
        and must outlive this object. */
    PresetLibraryDatabase (Database& database, LibraryCommandQueue& commandQueue);

    Database& getDatabase() const noexcept { return *m_database; }
    LibraryCommandQueue& getCommandQueue() const noexcept { return *m_commandQueue; }
    const DatabaseTableView<Preset>& getPresets() const noexcept { return m_presets; }
    const DatabaseTableView<PackInfo>& getPacks() const noexcept { return m_packs; }
    const DatabaseTableView<PresetPackPosition>& getPackPositions() const noexcept { return m_packPositions; }

    /** The preset with that hash; a default preset (empty hash) when there is none or on error. */
    Preset getPreset (const juce::String& hash) const;

    /** Inserts the row and records it as new, in one transaction; inside a caller's transaction a
        failure raises, outside it is reported and false. */
    bool addPreset (const Preset& preset) const;

    /** Runs the body as one transaction (the row operations above join it); false when it failed and
        was rolled back, with the failure in `failure` when given. */
    bool runInTransaction (const std::function<void()>& body, DatabaseError* failure = nullptr) const
    {
        const auto result = m_meta.runInTransaction (body);
        if (failure != nullptr && result.isError())
            *failure = result.getError();
        return result.isNoValue();
    }

    /** Each writes the column and records the update, in one transaction; false, with nothing written, when
        either fails. A missing row is no failure: the update is still recorded (a sync replays it). */
    bool setPresetLiked (const juce::String& hash, bool liked) const;
    bool setPresetAuthor (const juce::String& hash, const juce::String& author) const;
    bool setPresetName (const juce::String& hash, const juce::String& name) const;

    /** How many presets are by exactly this author; 0 on error. */
    int countPresetsBy (const juce::String& author) const;
    /** An author whose name contains the text, ignoring case; empty when there is none or on error. */
    juce::String findAuthorLike (const juce::String& text) const;

    /** Deletes the preset's row (pack positions and files stay) and records the deletion. */
    void removePreset (const juce::String& hash) const;

    /** Inserts or updates the (preset, pack) row of "pack_positions" and records it. When the
        existing rows cannot be counted nothing is written. */
    void setPresetPositionInPack (const juce::String& preset, const juce::String& pack, int position) const;

    /** Deletes the (preset, pack) row of "pack_positions" and records the deletion, in one transaction;
        false, with nothing changed, when either fails. */
    bool removePresetFromPack (const juce::String& preset, const juce::String& pack) const;

    /** Inserts the pack's row and records it as new, in one transaction; false, with nothing written, when
        either fails (a name that is taken fails the insert). */
    bool addPack (const PackInfo& pack) const;

    /** The pack's row; one with that name and nothing else when there is none or on error. */
    PackInfo getPack (const juce::String& name) const;

    /** Writes the pack's teaser and picture into its row and records the update, in one transaction; false,
        with nothing written, when either fails. A missing row is no failure, as for the presets' columns. */
    bool updatePack (const PackInfo& pack) const;

    /** Every pack's name, in result order; empty on error. */
    juce::StringArray getPackNames() const;

    /** The packs that hold the preset, in result order; empty on error. */
    juce::StringArray getPacksOfPreset (const juce::String& hash) const;

    /** The preset's position in the pack; -1 when it is not in the pack or on error. */
    int getPresetPositionInPack (const juce::String& hash, const juce::String& pack) const;

private:
    template <class T>
    bool setPresetColumn (const juce::String& hash, T Preset::*member, const T& value) const;

    Database* m_database;
    LibraryCommandQueue* m_commandQueue;
    DatabaseMetaView m_meta;
    DatabaseTableView<Preset> m_presets;
    DatabaseTableView<PackInfo> m_packs;
    DatabaseTableView<PresetPackPosition> m_packPositions;
};
} // namespace wr
