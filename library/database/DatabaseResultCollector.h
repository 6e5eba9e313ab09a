#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** Receives the result rows of one statement, in result order.

    A value text is a null pointer for SQL NULL and UTF-8 text otherwise; `columnCount` is the
    number of values the row really has, which may be fewer than a collector expects. The statement
    runner calls `reset` before each repeated attempt, never before the first: a collector starts
    out empty. */
class DatabaseResultCollector
{
public:
    virtual ~DatabaseResultCollector() = default;

    virtual void reset() = 0;
    virtual void handleRow (int columnCount, const char* const* values, const char* const* columnNames) = 0;

    /** A value text as a string: UTF-8 decoded, NULL as the empty text. Bytes that are not valid
        UTF-8 are taken one by one as Latin-1 characters, so nothing is lost or rejected. */
    static juce::String decode (const char* text);
};
} // namespace wr
