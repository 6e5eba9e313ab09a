/*
 * Turns the entry tree of a file table into a popup menu. `createMenu` attaches a structorizer to
 * the builder and hands it the root's children; the structorizer walks them and calls back into
 * the builder, recursing through `addSubMenu` for nested folders. Column marks and sub-menu
 * nesting are kept by the base builder, so a structorizer has to issue its marks, breaks and
 * pushes in the right order.
 */
#include "ui/toolkit/menus/FilePathMenuBuilder.h"

#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"

namespace wr
{
namespace
{
    bool isFolder (const FilePathProvider::Entry& entry)
    {
        return entry.index < 0;
    }
} // namespace

FilePathMenuBuilder::FilePathMenuBuilder (const UicCarrier& carrier, const FilePathProvider& fileTable,
                                          const StyleWrapper& style)
    : MenuBuilder (carrier, style), m_fileTable (&fileTable)
{
}

juce::PopupMenu FilePathMenuBuilder::createMenu (Structorizer& structorizer, const juce::String& fallbackText)
{
    const auto& root = m_fileTable->getRoot();

    if (!root.children.empty())
    {
        structorizer.begin (*this);
        structorizer.structure (root.children);
        structorizer.finish();
    }
    else
    {
        addItem (fallbackText);
    }

    return takeMenu();
}

void FilePathMenuBuilder::DefaultStructorizer::begin (FilePathMenuBuilder& builder)
{
    m_builder = &builder;
    m_fileTable = &builder.getFileTable();
    // Runs inside `createMenu`, so an offset set earlier is replaced here; the file with index 0
    // then gets id 2, which leaves id 1 free.
    m_idOffset = 2;
}

void FilePathMenuBuilder::DefaultStructorizer::addFile (const Entry& entry)
{
    m_builder->addItem (QvLookAndFeel::escapeText (entry.name), getItemId (entry));
}

void FilePathMenuBuilder::DefaultStructorizer::addSubMenu (const Entry& folder)
{
    m_builder->pushSubMenu (QvLookAndFeel::escapeText (folder.name), true);
    structure (folder.children);
    m_builder->popSubMenu();
}

void FilePathMenuBuilder::AutoColumnStructorizer::structure (const std::vector<Entry*>& entries)
{
    m_builder->explicitTopMark();
    int inColumn = 0;

    for (const auto* entry : entries)
    {
        // Folders without files are passed over before counting, so they take no place in a
        // column.
        if (entry->fileCount <= 0 && isFolder (*entry))
            continue;

        // Breaks only when another entry follows, so no empty column trails: 7 entries at 3 per
        // column give 3, 3 and 1. The bottom mark must precede the break, which attaches to the
        // last item present.
        if (inColumn == m_itemsPerColumn)
        {
            m_builder->explicitBottomMark().closeColumn().columnBreak().explicitTopMark();
            inColumn = 0;
        }

        addEntry (*entry);
        ++inColumn;
    }

    m_builder->explicitBottomMark();
}

void FilePathMenuBuilder::AutoColumnStructorizer::addEntry (const Entry& entry)
{
    if (!isFolder (entry))
    {
        addFile (entry);
        return;
    }

    if (!entry.children.empty())
        addSubMenu (entry);
}

void FilePathMenuBuilder::ColumnsWithSectionsStructorizer::structure (const std::vector<Entry*>& entries)
{
    for (const auto* entry : entries)
        addEntry (*entry);
}

void FilePathMenuBuilder::ColumnsWithSectionsStructorizer::addEntry (const Entry& entry)
{
    if (!isFolder (entry))
    {
        addFile (entry);
        return;
    }

    if (entry.children.empty())
        return;

    // For the first column of an empty menu neither call adds anything.
    m_builder->closeColumn().columnBreak();
    m_builder->addColumnHeader (QvLookAndFeel::escapeText (entry.name.toUpperCase()));

    for (const auto* section : entry.children)
    {
        if (section->children.empty())
            continue;

        const auto title = section->name.toUpperCase();

        if (title.isNotEmpty())
            m_builder->getCurrentMenu().addSectionHeader (QvLookAndFeel::escapeText (title));

        for (const auto* child : section->children)
        {
            // A folder with children must not go through `addEntry`, which would start a new
            // column here.
            if (child->children.empty())
                addEntry (*child);
            else
                addSubMenu (*child);
        }
    }

    m_builder->explicitBottomMark();
}
} // namespace wr
