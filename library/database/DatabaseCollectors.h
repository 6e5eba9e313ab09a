#pragma once

#include "library/database/DatabaseResultCollector.h"
#include "library/database/TableDescriptor.h"

#include <vector>

namespace wr
{
/** Remembers whether the last row's first value equals an expected text (NULL reads as empty). */
class DatabaseCompareCollector final : public DatabaseResultCollector
{
public:
    explicit DatabaseCompareCollector (juce::String expected) : m_expected (std::move (expected)) {}

    void reset() override { m_rowSeen = false; }

    void handleRow (int count, const char* const* values, const char* const*) override
    {
        m_rowSeen = true;
        m_equal = decode (count > 0 ? values[0] : nullptr) == m_expected;
    }

    bool hasSeenRow() const noexcept { return m_rowSeen; }
    bool isEqual() const noexcept { return m_equal; }

private:
    juce::String m_expected;
    bool m_rowSeen = false;
    bool m_equal = false;
};

/** Reads the first value of the last row into a target that the caller owns. */
template <class T> class DatabaseSingleValueCollector final : public DatabaseResultCollector
{
public:
    DatabaseSingleValueCollector (T& target, const DatabaseStringConverter<T>& converter)
        : m_target (&target), m_converter (&converter)
    {
    }

    void reset() override { m_rowSeen = false; }

    void handleRow (int count, const char* const* values, const char* const*) override
    {
        m_rowSeen = true;
        *m_target = m_converter->fromText (decode (count > 0 ? values[0] : nullptr));
    }

    bool hasSeenRow() const noexcept { return m_rowSeen; }

private:
    T* m_target;
    const DatabaseStringConverter<T>* m_converter;
    bool m_rowSeen = false;
};

/** Appends the first value of every row to a vector that the caller owns. */
template <class T> class DatabaseValuesCollector final : public DatabaseResultCollector
{
public:
    DatabaseValuesCollector (std::vector<T>& target, const DatabaseStringConverter<T>& converter)
        : m_target (&target), m_converter (&converter)
    {
    }

    void reset() override { m_target->clear(); }

    void handleRow (int count, const char* const* values, const char* const*) override
    {
        m_target->push_back (m_converter->fromText (decode (count > 0 ? values[0] : nullptr)));
    }

private:
    std::vector<T>* m_target;
    const DatabaseStringConverter<T>* m_converter;
};

/** Appends the first value of every row, as text, to an array that the caller owns. */
class DatabaseStringArrayCollector final : public DatabaseResultCollector
{
public:
    explicit DatabaseStringArrayCollector (juce::StringArray& target) : m_target (&target) {}

    void reset() override { m_target->clearQuick(); }

    void handleRow (int count, const char* const* values, const char* const*) override
    {
        m_target->add (decode (count > 0 ? values[0] : nullptr));
    }

private:
    juce::StringArray* m_target;
};

/** Materialises whole rows: value number i goes to the column with id i. A row with fewer values
    than the description has columns keeps the defaults of the missing ones; extra values are
    ignored. */
template <class Row, class Key = juce::String> class RowsCollector final : public DatabaseResultCollector
{
public:
    explicit RowsCollector (std::vector<Row>& target) : m_target (&target) {}

    void reset() override { m_target->clear(); }

    void handleRow (int count, const char* const* values, const char* const*) override
    {
        fill (m_target->emplace_back(), count, values);
    }

    /** Sets the row's members from the values in column order (texts decoded as UTF-8). */
    static void fill (Row& row, int count, const char* const* values)
    {
        const auto& columns = TableDescriptor<Row, Key>::get().getRowColumns();
        const auto available = std::min (columns.size(), static_cast<size_t> (std::max (0, count)));

        for (size_t i = 0; i < available; ++i)
            columns[i]->setFromText (row, decode (values[i]));
    }

private:
    std::vector<Row>* m_target;
};
} // namespace wr
