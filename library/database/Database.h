#pragma once

#include "library/database/DatabaseResult.h"
#include "library/database/SqlText.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wr
{
class DatabaseResultCollector;

/** The connection to one SQLite database file, shared by every thread that uses the library.

    - Opened lazily by the first statement; an empty path is a private in-memory database.
    - One recursive lock serialises all use. Statements run one at a time through prepared
      statements whose values are bound, never spliced into the text.
    - With close-on-error set, every reported error closes the connection; the next statement opens
      it again.
    - A transaction belongs to the thread that began it (see `DatabaseView::runInTransaction`):
      only that thread sees itself inside it. When the connection is closed during a transaction
      (an error report), the transaction is marked lost and every later statement of it fails at
      once, so nothing of the body autocommits on a fresh connection.
    - The destructor interrupts a running statement, waits for the work in flight (the lock) and
      closes with `sqlite3_close_v2`.
*/
class Database
{
public:
    using ErrorListener = std::function<void (const juce::String&)>;
    using SleepFunction = std::function<void (int milliseconds)>;

    /** A connection to the file at the path (empty: in memory). With `createIfMissing` clear, a
        missing file is not created: opening fails instead. */
    explicit Database (juce::String path, bool createIfMissing = true);
    virtual ~Database();

    Database (const Database&) = delete;
    Database& operator= (const Database&) = delete;

    void setErrorListener (ErrorListener listener);
    void setCloseOnError (bool shouldClose);

    /** Replaces the pause between retries (tests count pauses without waiting). */
    void setSleepFunction (SleepFunction sleep);

    /** Runs one statement, handing each result row to the collector when one is given. Opens the
        connection first when needed; an open failure returns its code and the message
        "Can't Open Database\n" + SQLite's message + "\n". SQLite's messages, which can quote what the
        file holds, are quoted as reports quote a text from outside (`OutsideText::quote`): in quote
        marks, on one line, at most 32 characters of them. Neither retries nor reports. Text after
        the first statement, a placeholder count that differs from the bound values and a refused
        text are errors; nothing of them runs. */
    DatabaseError execute (const SqlText& statement, DatabaseResultCollector* collector = nullptr);

    /** Fills the texts of one row of a repeated statement; false when there is no further row. The
        views must stay valid until the next call. */
    using RowTexts = std::function<bool (std::vector<std::string_view>& texts)>;

    /** Runs one statement once per row, prepared once: each row's texts are bound as UTF-8 text to
        its placeholders, in order (the statement binds no values of its own). A row whose number of
        texts differs from the placeholders fails the call; the rows before it have run. For bulk
        inserts, inside a transaction. Neither retries nor reports. */
    DatabaseError executeRepeated (const SqlText& statement, const RowTexts& nextRow);

    /** Closes the connection when close-on-error is set (a transaction in progress is then lost),
        then hands the message to the listener. The listener runs without this call holding the
        lock, but a caller that holds it keeps it. */
    void reportError (const juce::String& message);

    /** The pause before a repeated attempt: 100 to 349 ms drawn from this connection's generator. */
    void pauseBeforeRetry();

    const juce::String& getPath() const noexcept { return m_path; }

    /** True while the calling thread runs a transaction on this connection. */
    bool isInTransaction();

    /** The lock that serialises the connection; views take it. Recursive. */
    std::recursive_mutex& getLock() noexcept { return m_lock; }

private:
    friend class DatabaseView;

    /** Transaction bookkeeping, used by the transaction runner under the lock. */
    void beginTransactionScope();
    void endTransactionScope();
    bool isTransactionLost() const noexcept { return m_transactionLost; }
    /** The first statement that failed in the current transaction, code 0 when none. */
    const DatabaseError& getFirstTransactionFailure() const noexcept { return m_transactionFailure; }
    /** True when SQLite has a transaction open on the connection. */
    bool hasOpenSqliteTransaction();

    DatabaseError open();
    /** Opens the connection when needed and prepares the single statement of the text (null for a
        blank text); checks refusals, a lost transaction and text after the first statement. */
    DatabaseError prepare (const SqlText& sql, sqlite3_stmt*& statement);
    /** Under the lock: prepares the statement and hands it to `run`, noting any failure. */
    template <class Run> DatabaseError runPrepared (const SqlText& sql, Run&& run);
    /** Remembers the first failure of the calling thread's transaction. */
    DatabaseError noteFailure (DatabaseError result);
    void close();

    juce::Random m_random;
    std::recursive_mutex m_lock;
    std::thread::id m_transactionOwner;
    bool m_transactionLost = false;
    DatabaseError m_transactionFailure;
    std::atomic<sqlite3*> m_handle{nullptr};
    const juce::String m_path;
    const bool m_createIfMissing;
    ErrorListener m_errorListener;
    bool m_closeOnError = false;
    SleepFunction m_sleep;
};
} // namespace wr
