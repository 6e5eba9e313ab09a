#pragma once

#include "library/database/Database.h"

#include <functional>

namespace wr
{
class TableDescriptorBase;

/** The base of every view of a `Database`: the connection it uses and whether failing statements
    inside a transaction raise `DatabaseException`. Views are small values that only refer to the
    connection, which must outlive them. */
class DatabaseView
{
public:
    static constexpr int maxAttempts = 11;

    DatabaseView (Database& database, bool throwOnError)
        : m_database (&database), m_throwOnError (throwOnError)
    {
    }
    virtual ~DatabaseView() = default;

    /** True for SQLite's busy (5) and locked (6). */
    virtual bool isRetryableError (const DatabaseError& error) const;

    /** Runs a statement up to 11 times while it fails with a retryable code, pausing 100 to 349 ms
        between attempts with the lock released, and resets the collector before each repeated
        attempt. Inside a transaction it makes one attempt: the transaction runner repeats the whole
        transaction instead, so no pause ever happens while the lock is held. Reports nothing. */
    DatabaseError executeWithRetry (const SqlText& statement,
                                    DatabaseResultCollector* collector = nullptr) const;

    /** A query into a collector. Outside a transaction it is retried and a final failure is
        reported; inside one it runs once and a failure raises `DatabaseException` when the view
        throws on errors (the transaction runner reports it), or is returned unreported. */
    DatabaseError read (const SqlText& statement, DatabaseResultCollector& collector) const;

    /** One statement without a collector. Inside a transaction: one attempt; a failure raises
        `DatabaseException` when this view throws on errors and is returned otherwise, unreported.
        Outside: `executeWithRetry`, and a final failure is reported once. */
    DatabaseError execute (const SqlText& statement) const;

    /** Runs the body as one transaction: "BEGIN TRANSACTION;", the body, "COMMIT;".

        - Any `DatabaseException` from the body, any statement that failed inside it (even one the
          body ignored) and any failed commit roll the transaction back. Codes 5, 7, 10 and 13 (and
          a failed begin) repeat the whole transaction after a pause, 11 attempts in all; the lock
          is released during the pause. Other codes end it at once. The final failure is reported
          once and returned.
        - Any other exception rolls back and passes on unchanged.
        - Called inside a transaction of the same thread, it runs the body directly: the outer
          transaction commits or rolls back both.
        The body must be repeatable: it may run several times. */
    DatabaseResult<void> runInTransaction (const std::function<void()>& body) const;

    Database& getDatabase() const noexcept { return *m_database; }
    bool throwsOnError() const noexcept { return m_throwOnError; }

protected:
    /** Reports a failure through the connection (closing it when close-on-error is set), its message made
        plain markup: a report is shown as markup. */
    void report (const DatabaseError& error) const;

    Database* m_database;
    bool m_throwOnError;
};

/** Statements on the database as a whole. */
class DatabaseMetaView : public DatabaseView
{
public:
    using DatabaseView::DatabaseView;

    /** True when a table of that name exists; no value when none does. */
    DatabaseResult<bool> tableExists (const juce::String& tableName) const;
    DatabaseResult<void> dropTable (const juce::String& tableName) const;
    /** "CREATE TABLE name(column TYPE, ...);" from the descriptor's columns in order; with `ifNotExists`,
        "CREATE TABLE IF NOT EXISTS", which leaves a table of that name as it is. */
    DatabaseResult<void> createTable (const juce::String& tableName, const TableDescriptorBase& descriptor,
                                      bool ifNotExists = false) const;
    static SqlText renderCreateTable (const juce::String& tableName, const TableDescriptorBase& descriptor,
                                      bool ifNotExists = false);
    /** Runs one statement inside a transaction of its own (or of the caller's). */
    DatabaseResult<void> transaction (const SqlText& statement) const;
    /** Compacts the file; SQLite refuses it inside a transaction. */
    DatabaseResult<void> vacuum() const;
};
} // namespace wr
