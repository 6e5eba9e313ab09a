#pragma once

#include "runtime/files/FilePathProvider.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/menus/MenuBuilder.h"

namespace wr
{
/** Builds the menu of a file path provider's entry tree. A structorizer decides how entries become columns,
    sections and sub-menus; file and folder names are escaped, so a file name is never read as item markup. */
class FilePathMenuBuilder : public MenuBuilder
{
public:
    using Entry = FilePathProvider::Entry;

    /** The layout strategy of a file menu. */
    class Structorizer
    {
    public:
        virtual ~Structorizer() = default;
        /** Adds a list of entries. */
        virtual void structure (const std::vector<Entry*>& entries) = 0;
        /** Adds one entry. */
        virtual void addEntry (const Entry& entry) = 0;
        /** The item id of a file entry. */
        virtual int getItemId (const Entry& entry) const = 0;
        /** Attaches to a builder before structuring. */
        virtual void begin (FilePathMenuBuilder& builder) = 0;
        virtual void finish() = 0;
        virtual void setIdOffset (int offset) = 0;
    };

    /** Item ids are the entry number plus an offset (2 from `begin` on: a select control's value index 1 is
       the first file, index 0 the state without a file). */
    class DefaultStructorizer : public Structorizer
    {
    public:
        int getItemId (const Entry& entry) const override { return m_idOffset + entry.index; }
        void begin (FilePathMenuBuilder& builder) override;
        void finish() override {}
        void setIdOffset (int offset) override { m_idOffset = offset; }

    protected:
        /** A file as an enabled item. */
        void addFile (const Entry& entry);
        /** A folder as a sub-menu of its entries, laid out by this structorizer. */
        void addSubMenu (const Entry& folder);

        Observed<FilePathMenuBuilder> m_builder = nullptr;
        Observed<const FilePathProvider> m_fileTable = nullptr;
        int m_idOffset = 2;
    };

    /** Columns of at most a given number of entries; folders become sub-menus laid out the same way. */
    class AutoColumnStructorizer : public DefaultStructorizer
    {
    public:
        explicit AutoColumnStructorizer (int itemsPerColumn) : m_itemsPerColumn (itemsPerColumn) {}
        void structure (const std::vector<Entry*>& entries) override;
        void addEntry (const Entry& entry) override;

    private:
        int m_itemsPerColumn;
    };

    /** One column per folder under its upper-case name; its sub-folders as sections (plain headers) whose
        folders become sub-menus. Files directly in a column's folder are not shown. */
    class ColumnsWithSectionsStructorizer : public DefaultStructorizer
    {
    public:
        void structure (const std::vector<Entry*>& entries) override;
        void addEntry (const Entry& entry) override;
    };

    FilePathMenuBuilder (const UicCarrier& carrier, const FilePathProvider& fileTable,
                         const StyleWrapper& style = {});

    const FilePathProvider& getFileTable() const noexcept { return *m_fileTable; }

    /** The menu of the whole table, or one item `fallbackText` (id 1) when the table is empty. */
    juce::PopupMenu createMenu (Structorizer& structorizer, const juce::String& fallbackText);

private:
    Observed<const FilePathProvider> m_fileTable;
};
} // namespace wr
