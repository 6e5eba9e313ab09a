#include "library/database/Database.h"

#include "library/database/DatabaseResultCollector.h"
#include "runtime/text/OutsideText.h"
#include "runtime/text/Utf8.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace wr
{
namespace
{
    /** SQLite's message as a report quotes a text from outside: it can quote what the file holds (a table's
        name, a column's type), in whatever bytes the file holds them. SQLite's own words before the first
        ": " (printable ASCII, shorter than a quote) are not counted against the quote's length: the names
        after them say what failed ("NOT NULL constraint failed: presets.name") and keep a quote's room, and a
        text the file stored, there or anywhere else in the message, is cut where any quote is. */
    juce::String sqliteMessage (const char* message)
    {
        if (message == nullptr)
            return {};
        const std::string_view text (message);
        const auto colon = text.find (": ");
        const bool words = colon != std::string_view::npos &&
                           colon + 2 <= static_cast<size_t> (OutsideText::longestQuote) &&
                           std::all_of (text.begin(), text.begin() + static_cast<std::ptrdiff_t> (colon + 2),
                                        [] (char c) { return c >= 0x20 && c < 0x7f; });
        if (!words)
            return OutsideText::describeBytes (text.data(), text.size());
        const auto rest = text.substr (colon + 2);
        return OutsideText::describeBytesAfter (text.substr (0, colon + 2), rest.data(), rest.size());
    }
} // namespace

juce::String DatabaseResultCollector::decode (const char* text)
{
    if (text == nullptr)
        return {};

    const auto length = std::strlen (text);

    if (Utf8::isValid (text, length))
        return juce::String::fromUTF8 (text, static_cast<int> (length));

    return OutsideText::fromLatin1 (text, length);
}

Database::Database (juce::String path, bool createIfMissing)
    : m_path (std::move (path)), m_createIfMissing (createIfMissing)
{
}

Database::~Database()
{
    if (auto* handle = m_handle.load())
        sqlite3_interrupt (handle);

    const std::lock_guard<std::recursive_mutex> guard (m_lock);
    close();
}

void Database::setErrorListener (ErrorListener listener)
{
    const std::lock_guard<std::recursive_mutex> guard (m_lock);
    m_errorListener = std::move (listener);
}

void Database::setCloseOnError (bool shouldClose)
{
    const std::lock_guard<std::recursive_mutex> guard (m_lock);
    m_closeOnError = shouldClose;
}

void Database::setSleepFunction (SleepFunction sleep)
{
    const std::lock_guard<std::recursive_mutex> guard (m_lock);
    m_sleep = std::move (sleep);
}

void Database::pauseBeforeRetry()
{
    int milliseconds = 0;
    SleepFunction sleep;

    {
        const std::lock_guard<std::recursive_mutex> guard (m_lock);
        milliseconds = 100 + m_random.nextInt (250);
        sleep = m_sleep;
    }

    if (sleep)
        sleep (milliseconds);
    else
        std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
}

bool Database::isInTransaction()
{
    const std::lock_guard<std::recursive_mutex> guard (m_lock);
    return m_transactionOwner == std::this_thread::get_id();
}

void Database::beginTransactionScope()
{
    m_transactionOwner = std::this_thread::get_id();
    m_transactionLost = false;
    m_transactionFailure = {};
}

void Database::endTransactionScope()
{
    m_transactionOwner = {};
    m_transactionLost = false;
    m_transactionFailure = {};
}

bool Database::hasOpenSqliteTransaction()
{
    auto* handle = m_handle.load();
    return handle != nullptr && sqlite3_get_autocommit (handle) == 0;
}

namespace
{
    /** "list_position(flag)": the 0-based number of the only row, in the order the rows reach it, whose
        flag is true; -1 when no row's is or several rows' are. Counts without copying anything, so a
        list's position costs little more than counting it. */
    struct ListPosition
    {
        sqlite3_int64 rows;
        sqlite3_int64 position;
        sqlite3_int64 matches;
    };

    void listPositionStep (sqlite3_context* context, int, sqlite3_value** values)
    {
        auto* state = static_cast<ListPosition*> (sqlite3_aggregate_context (context, sizeof (ListPosition)));

        if (state == nullptr)
        {
            sqlite3_result_error_nomem (context);
            return;
        }

        if (sqlite3_value_type (values[0]) != SQLITE_NULL && sqlite3_value_int64 (values[0]) != 0 &&
            state->matches++ == 0)
            state->position = state->rows;

        ++state->rows;
    }

    void listPositionFinal (sqlite3_context* context)
    {
        const auto* state = static_cast<ListPosition*> (sqlite3_aggregate_context (context, 0));
        sqlite3_result_int64 (context, state != nullptr && state->matches == 1 ? state->position : -1);
    }

    /** "list_window(flag, rowid, length)", over a table's rows in list order: the text "<rows> <position>
        <start> <n> <n rowids> <m> <m rowids>": the row count; the position as `list_position` gives it;
        the rowids of the `length` rows from <start> (the row before the first flagged one, or the
        first row when none is flagged or the first row is); and those of the last rows (at most
        `length`). The rows around a position are then read by rowid instead of walking the list up to
        them again. */
    struct ListWindow
    {
        static constexpr sqlite3_int64 maxLength = 256;

        ListPosition position;
        sqlite3_int64 length;
        sqlite3_int64 start;
        sqlite3_int64 aroundCount;
        sqlite3_int64 previous;
        sqlite3_int64 around[maxLength];
        sqlite3_int64 last[maxLength];
    };

    void listWindowStep (sqlite3_context* context, int, sqlite3_value** values)
    {
        auto* state = static_cast<ListWindow*> (sqlite3_aggregate_context (context, sizeof (ListWindow)));

        if (state == nullptr)
        {
            sqlite3_result_error_nomem (context);
            return;
        }

        auto& counted = state->position;

        if (counted.rows == 0)
            state->length =
                std::clamp<sqlite3_int64> (sqlite3_value_int64 (values[2]), 1, ListWindow::maxLength);

        const auto rowid = sqlite3_value_int64 (values[1]);

        if (sqlite3_value_type (values[0]) != SQLITE_NULL && sqlite3_value_int64 (values[0]) != 0 &&
            counted.matches++ == 0)
        {
            counted.position = counted.rows;

            // The rows kept so far are the list's first ones; from here on, those from the row before.
            if (counted.rows > 0)
            {
                state->start = counted.rows - 1;
                state->around[0] = state->previous;
                state->aroundCount = 1;
            }
        }

        if (state->aroundCount < state->length)
            state->around[state->aroundCount++] = rowid;

        state->last[counted.rows % state->length] = rowid;
        state->previous = rowid;
        ++counted.rows;
    }

    void listWindowFinal (sqlite3_context* context)
    {
        const auto* state = static_cast<ListWindow*> (sqlite3_aggregate_context (context, 0));

        if (state == nullptr)
        {
            sqlite3_result_text (context, "0 -1 0 0 0", -1, SQLITE_STATIC);
            return;
        }

        const auto& counted = state->position;
        std::string text = std::to_string (counted.rows) + " " +
                           std::to_string (counted.matches == 1 ? counted.position : -1) + " " +
                           std::to_string (state->start) + " " + std::to_string (state->aroundCount);

        for (sqlite3_int64 i = 0; i < state->aroundCount; ++i)
            text += " " + std::to_string (state->around[i]);

        const auto lastCount = std::min (counted.rows, state->length);
        text += " " + std::to_string (lastCount);

        for (auto row = counted.rows - lastCount; row < counted.rows; ++row)
            text += " " + std::to_string (state->last[row % state->length]);

        sqlite3_result_text (context, text.c_str(), static_cast<int> (text.size()), SQLITE_TRANSIENT);
    }

    /** Adds the connection's own functions: SQLITE_OK, or the code of the first that could not be added. */
    int addFunctions (sqlite3* handle)
    {
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;

        if (const int rc = sqlite3_create_function_v2 (handle, "list_position", 1, flags, nullptr, nullptr,
                                                       listPositionStep, listPositionFinal, nullptr);
            rc != SQLITE_OK)
            return rc;

        return sqlite3_create_function_v2 (handle, "list_window", 3, flags, nullptr, nullptr, listWindowStep,
                                           listWindowFinal, nullptr);
    }
} // namespace

DatabaseError Database::open()
{
    const auto fileName = m_path.isEmpty() ? juce::String (":memory:") : m_path;
    const int flags = SQLITE_OPEN_READWRITE | (m_createIfMissing ? SQLITE_OPEN_CREATE : 0);
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2 (fileName.toRawUTF8(), &handle, flags, nullptr);

    if (rc == SQLITE_OK)
    {
        if (const int added = addFunctions (handle); added != SQLITE_OK)
        {
            const DatabaseError error{added, "Can't Open Database\n" +
                                                 sqliteMessage (sqlite3_errmsg (handle)) + "\n"};
            sqlite3_close_v2 (handle);
            return error;
        }

        m_handle = handle;
        return {};
    }

    // A handle whose open failed serves only for its message; it is closed at once so that the
    // next statement opens again instead of running on it.
    const auto message = "Can't Open Database\n" +
                         sqliteMessage (handle != nullptr ? sqlite3_errmsg (handle) : sqlite3_errstr (rc)) +
                         "\n";
    sqlite3_close_v2 (handle);
    return {rc, message};
}

void Database::close()
{
    if (auto* handle = m_handle.exchange (nullptr))
        sqlite3_close_v2 (handle);
}

namespace
{
    struct Statement
    {
        ~Statement() { sqlite3_finalize (handle); }
        sqlite3_stmt* handle = nullptr;
    };

    DatabaseError lastError (sqlite3* db, int rc)
    {
        return {rc, sqliteMessage (sqlite3_errmsg (db))};
    }

    bool isBlank (const char* text)
    {
        return juce::String::fromUTF8 (text).trim().isEmpty();
    }

    int bind (sqlite3_stmt* statement, int index, const SqlValue& value)
    {
        if (auto* i = std::get_if<std::int64_t> (&value))
            return sqlite3_bind_int64 (statement, index, static_cast<sqlite3_int64> (*i));

        if (auto* s = std::get_if<juce::String> (&value))
        {
            const char* utf8 = s->toRawUTF8();
            return sqlite3_bind_text (statement, index, utf8, static_cast<int> (std::strlen (utf8)),
                                      SQLITE_TRANSIENT);
        }

        return sqlite3_bind_null (statement, index);
    }
} // namespace

DatabaseError Database::prepare (const SqlText& sql, sqlite3_stmt*& statement)
{
    statement = nullptr;

    if (sql.isRefused())
        return {DatabaseErrorCodes::refused, "Statement refused: " + sql.getRefusal()};

    if (m_transactionOwner == std::this_thread::get_id() && m_transactionLost)
        return {SQLITE_ABORT, "The transaction ended when its connection closed"};

    if (m_handle.load() == nullptr)
        if (auto error = open(); !error.isOk())
            return error;

    auto* db = m_handle.load();
    const char* tail = nullptr;
    const char* text = sql.getText().toRawUTF8();

    if (const int rc = sqlite3_prepare_v2 (db, text, -1, &statement, &tail); rc != SQLITE_OK)
        return lastError (db, rc);

    if (tail != nullptr && !isBlank (tail))
        return {DatabaseErrorCodes::refused, "Statement refused: more than one statement in one call"};

    return {};
}

DatabaseError Database::noteFailure (DatabaseError result)
{
    if (!result.isOk() && m_transactionOwner == std::this_thread::get_id() && m_transactionFailure.isOk())
        m_transactionFailure = result;

    return result;
}

template <class Run> DatabaseError Database::runPrepared (const SqlText& sql, Run&& run)
{
    const std::lock_guard<std::recursive_mutex> guard (m_lock);
    Statement statement;

    if (auto error = prepare (sql, statement.handle); !error.isOk() || statement.handle == nullptr)
        return noteFailure (error);

    return noteFailure (run (statement.handle, m_handle.load()));
}

DatabaseError Database::execute (const SqlText& sql, DatabaseResultCollector* collector)
{
    return runPrepared (
        sql,
        [&] (sqlite3_stmt* handle, sqlite3* db) -> DatabaseError
        {
            const auto& values = sql.getValues();

            if (sqlite3_bind_parameter_count (handle) != static_cast<int> (values.size()))
                return {SQLITE_RANGE, "Statement refused: placeholders and bound values differ in number"};

            for (size_t i = 0; i < values.size(); ++i)
                if (const int rc = bind (handle, static_cast<int> (i) + 1, values[i]); rc != SQLITE_OK)
                    return lastError (db, rc);

            std::vector<const char*> rowValues, rowNames;

            for (;;)
            {
                const int rc = sqlite3_step (handle);

                if (rc == SQLITE_DONE)
                    return {};

                if (rc != SQLITE_ROW)
                    return lastError (db, rc);

                if (collector == nullptr)
                    continue;

                const int count = sqlite3_data_count (handle);
                rowValues.resize (static_cast<size_t> (count));
                rowNames.resize (static_cast<size_t> (count));

                for (int c = 0; c < count; ++c)
                {
                    rowValues[static_cast<size_t> (c)] =
                        sqlite3_column_type (handle, c) == SQLITE_NULL
                            ? nullptr
                            : reinterpret_cast<const char*> (sqlite3_column_text (handle, c));
                    rowNames[static_cast<size_t> (c)] = sqlite3_column_name (handle, c);
                }

                collector->handleRow (count, rowValues.data(), rowNames.data());
            }
        });
}

DatabaseError Database::executeRepeated (const SqlText& sql, const RowTexts& nextRow)
{
    return runPrepared (
        sql,
        [&] (sqlite3_stmt* handle, sqlite3* db) -> DatabaseError
        {
            const auto placeholders = static_cast<size_t> (sqlite3_bind_parameter_count (handle));

            if (!sql.getValues().empty())
                return {SQLITE_RANGE, "Statement refused: a repeated statement binds only its rows' texts"};

            std::vector<std::string_view> texts;

            while (nextRow (texts))
            {
                if (texts.size() != placeholders)
                    return {SQLITE_RANGE,
                            "Statement refused: placeholders and bound values differ in number"};

                // An empty view may carry no address; SQLite would bind NULL for it, not the empty text.
                for (size_t i = 0; i < texts.size(); ++i)
                    if (const int rc = sqlite3_bind_text (handle, static_cast<int> (i) + 1,
                                                          texts[i].data() != nullptr ? texts[i].data() : "",
                                                          static_cast<int> (texts[i].size()), SQLITE_STATIC);
                        rc != SQLITE_OK)
                        return lastError (db, rc);

                if (const int rc = sqlite3_step (handle); rc != SQLITE_DONE && rc != SQLITE_ROW)
                    return lastError (db, rc);

                sqlite3_reset (handle);
                texts.clear();
            }

            return {};
        });
}

void Database::reportError (const juce::String& message)
{
    ErrorListener listener;

    {
        const std::lock_guard<std::recursive_mutex> guard (m_lock);

        if (m_closeOnError)
        {
            if (m_transactionOwner != std::thread::id())
                m_transactionLost = true;

            close();
        }

        listener = m_errorListener;
    }

    if (listener)
        listener (message);
}
} // namespace wr
