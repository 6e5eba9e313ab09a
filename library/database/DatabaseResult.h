#pragma once

#include <juce_core/juce_core.h>

#include <exception>
#include <utility>
#include <variant>

namespace wr
{
/** The outcome of one statement: an SQLite result code (or a negative code of this layer) and a
    message. Code 0 with an empty message is success. */
struct DatabaseError
{
    int code = 0;
    juce::String message;

    bool isOk() const noexcept { return code == 0; }
    bool operator== (const DatabaseError& other) const
    {
        return code == other.code && message == other.message;
    }
};

/** Codes of this layer; SQLite's own codes are positive. */
namespace DatabaseErrorCodes
{
    /** A value text that a converter cannot read. */
    constexpr int unparsable = -1;
    /** A statement was refused before it reached SQLite: an identifier or fragment failed its check. */
    constexpr int refused = -2;
    /** The row that a row view addresses does not exist. */
    constexpr int missingRow = -3;
} // namespace DatabaseErrorCodes

/** Marks a result that is done without a value. */
struct DatabaseNoValue
{
};

/** What a database operation returns: a value (alternative 0), done without a value (alternative 1),
    or an error (alternative 2). */
template <class T> class DatabaseResult
{
public:
    DatabaseResult() : m_result (DatabaseNoValue{}) {}
    DatabaseResult (T value) : m_result (std::in_place_index<0>, std::move (value)) {}
    DatabaseResult (DatabaseNoValue) : m_result (std::in_place_index<1>) {}
    DatabaseResult (DatabaseError error) : m_result (std::in_place_index<2>, std::move (error)) {}

    size_t index() const noexcept { return m_result.index(); }
    bool hasValue() const noexcept { return m_result.index() == 0; }
    bool isNoValue() const noexcept { return m_result.index() == 1; }
    bool isError() const noexcept { return m_result.index() == 2; }

    const T& getValue() const { return std::get<0> (m_result); }
    T& getValue() { return std::get<0> (m_result); }
    const DatabaseError& getError() const { return std::get<2> (m_result); }

private:
    std::variant<T, DatabaseNoValue, DatabaseError> m_result;
};

/** The result of an operation that returns nothing: done (alternative 1) or an error (alternative 2). */
template <> class DatabaseResult<void>
{
public:
    DatabaseResult() = default;
    DatabaseResult (DatabaseNoValue) {}
    DatabaseResult (DatabaseError error) : m_error (std::move (error)), m_failed (true) {}

    /** Done for code 0, an error otherwise. */
    static DatabaseResult fromError (const DatabaseError& error)
    {
        return error.isOk() ? DatabaseResult() : DatabaseResult (error);
    }

    size_t index() const noexcept { return m_failed ? 2 : 1; }
    bool isNoValue() const noexcept { return !m_failed; }
    bool isError() const noexcept { return m_failed; }
    const DatabaseError& getError() const { return m_error; }

private:
    DatabaseError m_error;
    bool m_failed = false;
};

/** Raised inside transactions to turn a failed statement into a rollback; carries the code and the
    message. Its what() is the standard one: handlers read the two fields. */
class DatabaseException : public std::exception
{
public:
    DatabaseException (int c, juce::String m) : code (c), message (std::move (m)) {}
    explicit DatabaseException (const DatabaseError& error) : code (error.code), message (error.message) {}

    int code;
    juce::String message;
};
} // namespace wr
