#pragma once

#include "library/database/DatabaseTableFilter.h"

namespace wr
{
/** Matches rows whose text column holds a separator-joined list with the provided entry in it: the
    list is wrapped in separators before the match, so an entry matches at the start, in the middle
    or at the end, and never a longer entry that merely contains it. Entry and separator are matched
    as they are ("%", "_" and "\" in them escaped) and reach SQLite as bound values. */
template <class Row> class DatabaseTableColumnSeparatorListFilter final : public DatabaseTableFilter
{
public:
    using Provider = std::function<juce::String()>;

    DatabaseTableColumnSeparatorListFilter (juce::String Row::*member, Provider valueProvider,
                                            Provider separatorProvider)
        : m_column (&TableDescriptor<Row>::get().findColumnByMember (member)),
          m_value (std::move (valueProvider)), m_separator (std::move (separatorProvider))
    {
    }

    /** "( ? || column || ? LIKE ? ESCAPE '\')" with the separator twice and "%" + separator + entry +
        separator + "%". */
    SqlText getWhereClause() const override
    {
        const auto separator = m_separator();
        const auto pattern =
            "%" + DatabaseBasicFilterFactory::escapeLike (separator + m_value() + separator) + "%";
        return SqlText::format ("( {:} || {:} || {:} LIKE {:} ESCAPE '\\')",
                                {SqlText::value (separator), SqlText::identifier (m_column->getName()),
                                 SqlText::value (separator), SqlText::value (pattern)});
    }

    SqlText getQuerySuffix() const override { return {}; }
    bool appliesTo (const TableDescriptorBase* table) const override
    {
        return table == &TableDescriptor<Row>::get();
    }

private:
    const DatabaseTableColumnBase* m_column;
    Provider m_value;
    Provider m_separator;
};
} // namespace wr
