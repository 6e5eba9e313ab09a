#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace wr
{
/** Records the library's local changes as commands for the next synchronisation with the library
    service. The sync layer implements it over the "queue" table; each operation records its
    commands inside one database transaction on the library's connection, so that, called inside a
    caller's transaction, a change and its commands commit together or not at all. Failures raise
    `DatabaseException` inside a caller's transaction and are reported through the connection
    otherwise. */
class LibraryCommandQueue
{
public:
    /** The identity of a library row: table name, key text and second-key text (empty for tables
        without a second key). Plain texts, not SQL literals. */
    struct Target
    {
        juce::String table;
        juce::String key;
        juce::String subKey;

        bool operator== (const Target& other) const
        {
            return table == other.table && key == other.key && subKey == other.subKey;
        }
    };

    /** Applies queued commands to the working copies of the library tables during a synchronisation
        (library/LibraryReplacement.h). */
    class Dispatcher;

    /** Column name to the value's plain text, ordered by name. */
    using ColumnValues = std::map<juce::String, juce::String>;

    virtual ~LibraryCommandQueue() = default;

    /** A new row with its values. */
    virtual void putNew (const Target& target, const ColumnValues& values) = 0;
    /** Changed columns of a row; a pending update of the same column is replaced. */
    virtual void putUpdates (const Target& target, const ColumnValues& values) = 0;
    /** A deleted row. */
    virtual void putDelete (const Target& target) = 0;
};
} // namespace wr
