#pragma once

#include "library/database/DatabaseResult.h"
#include "library/database/SqlText.h"

#include <juce_core/juce_core.h>

namespace wr
{
/** Turns a text into its SQL literal form and back (quoted for texts, unchanged for numbers).
    The literal forms serve messages and the sync's exchange format; statements bind values. */
class DatabaseSqlStringConverter
{
public:
    virtual ~DatabaseSqlStringConverter() = default;
    virtual juce::String quote (const juce::String& text) const = 0;
    virtual juce::String unquote (const juce::String& sqlText) const = 0;

    /** The value that a statement binds for a text of this column's type: the text itself for text
        columns, the parsed number for bool and int columns. */
    virtual SqlValue textToSqlValue (const juce::String& text) const = 0;
};

/** The conversions of a value of T: its text, its SQL literal, its bound value, and back. */
template <class T> class DatabaseStringConverter : public DatabaseSqlStringConverter
{
public:
    virtual juce::String toText (const T& value) const = 0;
    juce::String toSqlLiteral (const T& value) const { return quote (toText (value)); }
    virtual SqlValue toSqlValue (const T& value) const = 0;
    virtual T fromText (const juce::String& text) const = 0;
    virtual bool canParse (const juce::String& text) const = 0;
    virtual juce::String getTypeName() const = 0;

    SqlValue textToSqlValue (const juce::String& text) const override { return toSqlValue (fromText (text)); }

    /** A text result read as a value: no value and errors pass on; a text that `canParse` refuses
        gives error -1 "String could not be interpreted as <type>: "<text>"". */
    DatabaseResult<T> parseResult (const DatabaseResult<juce::String>& result) const
    {
        if (result.isNoValue())
            return DatabaseNoValue{};

        if (result.isError())
            return result.getError();

        if (!canParse (result.getValue()))
            return DatabaseError{DatabaseErrorCodes::unparsable, "String could not be interpreted as " +
                                                                     getTypeName() + ": \"" +
                                                                     result.getValue() + "\""};

        return fromText (result.getValue());
    }
};

template <class T> class DefaultDatabaseStringConverter;

/** Texts: quoted in single quotes with inner quotes doubled; read as they are. */
template <>
class DefaultDatabaseStringConverter<juce::String> final : public DatabaseStringConverter<juce::String>
{
public:
    juce::String quote (const juce::String& text) const override;
    juce::String unquote (const juce::String& sqlText) const override;
    juce::String toText (const juce::String& value) const override { return value; }
    SqlValue toSqlValue (const juce::String& value) const override { return value; }
    SqlValue textToSqlValue (const juce::String& text) const override { return text; }
    juce::String fromText (const juce::String& text) const override { return text; }
    bool canParse (const juce::String&) const override { return true; }
    juce::String getTypeName() const override { return "String"; }

    static const DefaultDatabaseStringConverter& get();
};

/** Flags: "1" or "0"; every text other than "0" reads as true. */
template <> class DefaultDatabaseStringConverter<bool> final : public DatabaseStringConverter<bool>
{
public:
    juce::String quote (const juce::String& text) const override { return text; }
    juce::String unquote (const juce::String& sqlText) const override { return sqlText; }
    juce::String toText (const bool& value) const override { return value ? "1" : "0"; }
    SqlValue toSqlValue (const bool& value) const override { return std::int64_t (value ? 1 : 0); }
    bool fromText (const juce::String& text) const override { return text != "0"; }
    bool canParse (const juce::String&) const override { return true; }
    juce::String getTypeName() const override { return "bool"; }

    static const DefaultDatabaseStringConverter& get();
};

/** Integers in decimal; reading takes the leading number (after white space, with an optional
    sign) and saturates at the int range; no digits read as 0. */
template <> class DefaultDatabaseStringConverter<int> final : public DatabaseStringConverter<int>
{
public:
    juce::String quote (const juce::String& text) const override { return text; }
    juce::String unquote (const juce::String& sqlText) const override { return sqlText; }
    juce::String toText (const int& value) const override { return juce::String (value); }
    SqlValue toSqlValue (const int& value) const override { return std::int64_t (value); }
    int fromText (const juce::String& text) const override;
    bool canParse (const juce::String&) const override { return true; }
    juce::String getTypeName() const override { return "int"; }

    static const DefaultDatabaseStringConverter& get();
};
} // namespace wr
