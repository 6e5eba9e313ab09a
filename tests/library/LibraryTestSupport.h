#pragma once

// Shared pieces of the library tests: a connection with counted reports and pauses, a command queue
// that records its commands in a table of the same database, and archives built in memory.

#include <gtest/gtest.h>

#include "library/LibraryCommandQueue.h"
#include "library/LibraryTables.h"
#include "library/database/DatabaseDynamicTableFilter.h"
#include "library/database/DatabaseTableView.h"
#include "resources/embedded/BinaryObject.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace wr::test
{
/** Reports and pauses of one connection, counted instead of shown or slept. */
struct ConnectionProbe
{
    explicit ConnectionProbe (Database& db)
    {
        db.setErrorListener ([this] (const juce::String& m) { reports.add (m); });
        db.setSleepFunction ([this] (int ms) { pauses.push_back (ms); });
    }

    juce::StringArray reports;
    std::vector<int> pauses;
};

/** The reasons a dynamic filter told its listeners, in order. */
struct FilterChangeRecorder final : AbstractBroadcaster<DatabaseDynamicFilterListener>::Listener
{
    void dynamicFilterChanged (DatabaseDynamicTableFilter&, int reason) override
    {
        reasons.push_back (reason);
    }
    std::vector<int> reasons;
};

/** Runs a statement, failing the test when it fails. */
inline void run (Database& db, const juce::String& sql)
{
    const auto error = db.execute (SqlText::raw (sql));
    ASSERT_TRUE (error.isOk()) << sql << ": " << error.message;
}

inline void createLibraryTables (Database& db)
{
    const DatabaseMetaView meta (db, true);
    ASSERT_TRUE (meta.createTable ("presets", TableDescriptor<Preset>::get()).isNoValue());
    ASSERT_TRUE (meta.createTable ("packs", TableDescriptor<PackInfo>::get()).isNoValue());
    ASSERT_TRUE (meta.createTable ("pack_positions", TableDescriptor<PresetPackPosition>::get()).isNoValue());
}

/** Records commands in a table "test_queue" of the same connection inside a transaction of its
    own, as the sync's queue does, so that a rolled-back change loses its commands too. */
class TableCommandQueue final : public LibraryCommandQueue
{
public:
    struct Command
    {
        juce::String word, table, key, subKey, column, value;
    };

    explicit TableCommandQueue (Database& db) : m_db (db)
    {
        run (db, "CREATE TABLE test_queue(word TEXT, tab TEXT, rkey TEXT, subkey TEXT, col TEXT, val TEXT);");
    }

    void putNew (const Target& t, const ColumnValues& values) override { record ("new", t, values); }
    void putUpdates (const Target& t, const ColumnValues& values) override { record ("update", t, values); }
    void putDelete (const Target& t) override { record ("delete", t, {{{}, {}}}); }

    /** Makes the next recording fail inside its transaction. */
    bool failNext = false;

    std::vector<Command> getCommands() const
    {
        struct Collector final : DatabaseResultCollector
        {
            void reset() override { commands.clear(); }
            void handleRow (int, const char* const* v, const char* const*) override
            {
                commands.push_back ({decode (v[0]), decode (v[1]), decode (v[2]), decode (v[3]),
                                     decode (v[4]), decode (v[5])});
            }
            std::vector<Command> commands;
        } collector;

        EXPECT_TRUE (
            m_db.execute (SqlText::raw ("SELECT * FROM test_queue ORDER BY rowid;"), &collector).isOk());
        return collector.commands;
    }

private:
    void record (const juce::String& word, const Target& t, const ColumnValues& values)
    {
        DatabaseMetaView (m_db, true)
            .runInTransaction (
                [&]
                {
                    const DatabaseView view (m_db, true);

                    for (auto& [column, value] : values)
                        view.execute (SqlText::format (
                            "INSERT INTO test_queue VALUES({:},{:},{:},{:},{:},{:});",
                            {SqlText::value (word), SqlText::value (t.table), SqlText::value (t.key),
                             SqlText::value (t.subKey), SqlText::value (column), SqlText::value (value)}));

                    if (std::exchange (failNext, false))
                        view.execute (SqlText::raw ("INSERT INTO no_such_table VALUES(1);"));
                });
    }

    Database& m_db;
};

/** An archive held like an embedded resource: the bytes after a zero key byte. */
class TestArchive
{
public:
    /** Files by relative path; "presets.db" is copied from a database file when given. */
    explicit TestArchive (const std::vector<std::pair<juce::String, juce::MemoryBlock>>& files)
    {
        juce::ZipFile::Builder builder;

        for (auto& [path, bytes] : files)
            builder.addEntry (new juce::MemoryInputStream (bytes, true), 0, path,
                              juce::Time (2026, 0, 1, 0, 0));

        juce::MemoryOutputStream out;
        builder.writeToStream (out, nullptr);
        setBytes (out.getMemoryBlock());
    }

    explicit TestArchive (const juce::MemoryBlock& rawBytes) { setBytes (rawBytes); }

    const BinaryObject& get() const { return *m_object; }

private:
    void setBytes (const juce::MemoryBlock& bytes)
    {
        m_storage.setSize (bytes.getSize() + 1, true);
        std::memcpy (static_cast<char*> (m_storage.getData()) + 1, bytes.getData(), bytes.getSize());
        m_object =
            std::make_unique<BinaryObject> ("presets.zip", static_cast<unsigned char*> (m_storage.getData()),
                                            static_cast<int> (bytes.getSize()));
    }

    juce::MemoryBlock m_storage;
    std::unique_ptr<BinaryObject> m_object;
};

/** The bytes of a database file made by a function on a fresh connection. */
template <class Fill> juce::MemoryBlock makeDatabaseBytes (Fill&& fill)
{
    const auto file = juce::File::createTempFile (".db");
    {
        Database db (file.getFullPathName());
        fill (db);
    }
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    file.deleteFile();
    return bytes;
}
} // namespace wr::test
