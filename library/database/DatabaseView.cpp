/*
 * Runs SQL statements on a shared connection under one policy for retries, reports and
 * transactions. A lone statement goes through executeWithRetry, and its final failure is reported
 * here. The same call inside a transaction runs once and leaves the failure to runInTransaction,
 * which rolls back and may repeat the whole body. Which way a call goes depends on the
 * connection's transaction state, which a scope object in runInTransaction opens and closes for
 * each attempt. The table statements at the end build an SqlText and send it down this path.
 */
#include "library/database/DatabaseView.h"

#include "library/database/DatabaseCollectors.h"
#include "library/database/TableDescriptor.h"
#include "runtime/text/MarkupEscape.h"

#include <sqlite3.h>

namespace wr
{
bool DatabaseView::isRetryableError (const DatabaseError& error) const
{
    return error.code == SQLITE_BUSY || error.code == SQLITE_LOCKED;
}

void DatabaseView::report (const DatabaseError& error) const
{
    // Reports are shown as markup, and the message can quote what the file holds.
    m_database->reportError (escapeTextMarkup (error.message));
}

DatabaseError DatabaseView::executeWithRetry (const SqlText& statement,
                                              DatabaseResultCollector* collector) const
{
    DatabaseError error;

    for (int attempt = 0; attempt < maxAttempts; ++attempt)
    {
        if (attempt > 0)
        {
            m_database->pauseBeforeRetry();

            // Rows gathered before the failure would otherwise stay and be joined by the same rows
            // from the next attempt.
            if (collector != nullptr)
                collector->reset();
        }

        error = m_database->execute (statement, collector);

        if (error.isOk() || !isRetryableError (error) || m_database->isInTransaction())
            break;
    }

    return error;
}

DatabaseError DatabaseView::read (const SqlText& statement, DatabaseResultCollector& collector) const
{
    if (m_database->isInTransaction())
    {
        auto error = m_database->execute (statement, &collector);

        if (!error.isOk() && m_throwOnError)
            throw DatabaseException (error);

        return error;
    }

    auto error = executeWithRetry (statement, &collector);

    if (!error.isOk())
        report (error);

    return error;
}

DatabaseError DatabaseView::execute (const SqlText& statement) const
{
    if (m_database->isInTransaction())
    {
        auto error = m_database->execute (statement);

        if (!error.isOk() && m_throwOnError)
            throw DatabaseException (error);

        return error;
    }

    auto error = executeWithRetry (statement);

    if (!error.isOk())
        report (error);

    return error;
}

namespace
{
    // Decides whether a fresh run of the whole transaction follows. SQLITE_LOCKED is absent
    // although isRetryableError accepts it: a lone statement is repeated on that code, a
    // transaction ends.
    bool repeatsTransaction (int code)
    {
        return code == SQLITE_BUSY || code == SQLITE_NOMEM || code == SQLITE_IOERR || code == SQLITE_FULL;
    }
} // namespace

DatabaseResult<void> DatabaseView::runInTransaction (const std::function<void()>& body) const
{
    auto& db = *m_database;
    // Held from BEGIN to COMMIT, so that no other thread taking this lock can slip its statements
    // into the transaction. A nested call on the same thread locks it again, which is why it must
    // be recursive.
    std::unique_lock<std::recursive_mutex> lock (db.getLock());

    if (db.isInTransaction())
    {
        // Success here says only that the body did not throw. A statement that failed in it still
        // stops the outer commit through getFirstTransactionFailure.
        body();
        return {};
    }

    // Ends the transaction scope on every way out; rolls back what SQLite still holds open.
    struct Scope
    {
        explicit Scope (Database& d) : database (d) { database.beginTransactionScope(); }
        ~Scope() { database.endTransactionScope(); }

        /** False when the rollback failed; the connection is then closed, which rolls back too. */
        bool rollBack()
        {
            // SQLite can roll back by itself after errors such as SQLITE_FULL or SQLITE_IOERR, and
            // a ROLLBACK with no transaction open would then be an error of its own.
            if (!database.hasOpenSqliteTransaction())
                return true;

            rollbackError = database.execute (SqlText::raw ("ROLLBACK;"));

            if (rollbackError.isOk())
                return true;

            database.close();
            return false;
        }

        Database& database;
        DatabaseError rollbackError;
    };

    DatabaseError last;
    bool alreadyReported = false;

    for (int attempt = 0; attempt < maxAttempts; ++attempt)
    {
        if (attempt > 0)
        {
            // The previous attempt's scope has already ended at this point, so the connection is
            // outside any transaction while other threads may use it.
            lock.unlock();
            db.pauseBeforeRetry();
            lock.lock();
        }

        Scope scope (db);
        last = db.execute (SqlText::raw ("BEGIN TRANSACTION;"));

        if (!last.isOk())
        {
            scope.rollBack();
            continue;
        }

        try
        {
            body();
        }
        catch (const DatabaseException& e)
        {
            last = {e.code, e.message};
        }
        catch (...)
        {
            scope.rollBack();
            throw;
        }

        // Asked before rollBack, which may close the connection itself: only a loss during the
        // body counts as reported.
        alreadyReported = db.isTransactionLost();

        if (last.isOk())
        {
            // A body that returned normally may still have failed. The lost connection is tested
            // first, because COMMIT would have nothing to end; then a failed statement whose error
            // the body ignored takes the place of the commit.
            if (db.isTransactionLost())
                last = {SQLITE_ABORT, "The transaction ended when its connection closed"};
            else if (!db.getFirstTransactionFailure().isOk())
                last = db.getFirstTransactionFailure();
            else
                last = db.execute (SqlText::raw ("COMMIT;"));

            if (last.isOk())
                return {};
        }

        // A COMMIT that fails with SQLITE_BUSY leaves the transaction open, and the next BEGIN
        // would fail inside it. After a failed rollback there is no further attempt, and its error
        // replaces the one that led here.
        if (!scope.rollBack())
        {
            report (scope.rollbackError);
            return scope.rollbackError;
        }

        if (!repeatsTransaction (last.code))
        {
            if (!alreadyReported)
                report (last);

            return last;
        }
    }

    if (!alreadyReported)
        report (last);

    return last;
}

DatabaseResult<bool> DatabaseMetaView::tableExists (const juce::String& tableName) const
{
    DatabaseCompareCollector collector (tableName);

    if (const auto error =
            read (SqlText::format ("SELECT name FROM sqlite_master WHERE type='table' AND name={:};",
                                   {SqlText::value (tableName)}),
                  collector);
        !error.isOk())
        return error;

    if (!collector.hasSeenRow())
        return DatabaseNoValue{};

    return collector.isEqual();
}

DatabaseResult<void> DatabaseMetaView::dropTable (const juce::String& tableName) const
{
    // Without IF EXISTS, dropping a table that is not there is an error.
    return DatabaseResult<void>::fromError (
        execute (SqlText::format ("DROP TABLE {:};", {SqlText::identifier (tableName)})));
}

DatabaseResult<void> DatabaseMetaView::createTable (const juce::String& tableName,
                                                    const TableDescriptorBase& descriptor,
                                                    bool ifNotExists) const
{
    return DatabaseResult<void>::fromError (execute (renderCreateTable (tableName, descriptor, ifNotExists)));
}

SqlText DatabaseMetaView::renderCreateTable (const juce::String& tableName,
                                             const TableDescriptorBase& descriptor, bool ifNotExists)
{
    std::vector<SqlText> definitions;

    // The type passes the identifier check too, so it must be a single word such as INTEGER. A
    // table tracks with columns id INTEGER and title TEXT gives "CREATE TABLE tracks(id INTEGER,
    // title TEXT);". One refused name or type refuses the whole statement, and a column's key kind
    // does not show in the SQL.
    for (auto* column : descriptor.getColumns())
        definitions.push_back (SqlText::identifier (column->getName()) + " " +
                               SqlText::identifier (column->getSqlType()));

    return SqlText::format (ifNotExists ? "CREATE TABLE IF NOT EXISTS {:}({:});" : "CREATE TABLE {:}({:});",
                            {SqlText::identifier (tableName), SqlText::join (definitions, ", ")});
}

DatabaseResult<void> DatabaseMetaView::transaction (const SqlText& statement) const
{
    // The result of execute can be dropped: runInTransaction learns of the failure from the
    // exception or from getFirstTransactionFailure.
    return runInTransaction ([this, &statement] { execute (statement); });
}

DatabaseResult<void> DatabaseMetaView::vacuum() const
{
    return DatabaseResult<void>::fromError (execute (SqlText::raw ("VACUUM;")));
}
} // namespace wr
