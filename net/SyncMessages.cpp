/*
 * Builds the upload messages of the sync and reads the bodies of its answers. Going out,
 * groupCommands cuts the queue into groups of row indices, and makeQueueMessage turns the rows of
 * one group into parameters, with a file attached where the row names one. Coming in,
 * parseLibraryText splits the library text into tables and acceptFileLine checks a file against
 * its name before decoding it. The functions keep no state between calls.
 */
#include "net/SyncMessages.h"

#include "library/LibraryConstants.h"

namespace wr
{
namespace SyncMessages
{
    const FileColumns& getFileColumns()
    {
        static const FileColumns columns{{LibraryConstants::presetTable, "hash"},
                                         {LibraryConstants::packTable, "image_hash"},
                                         {LibraryConstants::packPositionTable, ""}};
        return columns;
    }

    namespace
    {
        template <class Row> bool isKeyOf (const juce::String& table, const juce::String& column)
        {
            const auto& descriptor = TableDescriptor<Row>::get();
            return table == descriptor.getTableName() && column == descriptor.getKeyColumn()->getName();
        }

        /** Whether the column is the key of the table (a new row's key names its file). */
        bool isKeyColumn (const juce::String& table, const juce::String& column)
        {
            return isKeyOf<Preset> (table, column) || isKeyOf<PackInfo> (table, column) ||
                   isKeyOf<PresetPackPosition> (table, column);
        }

        juce::String readAttachment (const juce::File& file)
        {
            // The size is tested before loading, to avoid reading a huge file into memory, and
            // again afterwards, since the file may have changed in between. The limit applies to
            // the raw bytes, not to the longer encoded text; a file of exactly 2097152 bytes still
            // passes.
            if (!file.existsAsFile() || file.getSize() > maxAttachmentBytes)
                return {};
            juce::MemoryBlock content;
            if (!file.loadFileAsData (content) || content.getSize() == 0 ||
                (juce::int64)content.getSize() > maxAttachmentBytes)
                return {};
            return encodeBase64Url (content.getData(), content.getSize());
        }
    } // namespace

    WebParameters makeQueueMessage (const std::vector<LibraryCommand>& group, const juce::File& dataFolder,
                                    const FileColumns& fileColumns)
    {
        WebParameters parameters;
        if (group.empty())
            return parameters;

        const auto& first = group.front();
        // Cuts the group marker off, so a command "x__begin" is sent as "x".
        const auto command = first.command.contains ("__")
                                 ? first.command.upToFirstOccurrenceOf ("__", false, false)
                                 : first.command;
        parameters["command"] = command;
        parameters["table"] = first.table_name;
        parameters["row_key"] = first.row_key;
        parameters["row_subkey"] = first.row_subkey;
        for (const auto& row : group)
            if (row.column.isNotEmpty())
                parameters.emplace ("column_" + row.column, row.value); // the first value of a column stays

        // A deletion carries no file. It also returns before the table lookup below, so a deletion
        // in an unknown table does not throw.
        if (first.command == LibraryConstants::commandDelete)
            return parameters;

        const auto& fileColumn = fileColumns.at (first.table_name);
        if (fileColumn.isEmpty())
            return parameters;

        juce::String name;
        // When the file column is the key, the name is in row_key, and a file is attached just for
        // a new row. Otherwise the name is the value collected above, so a group that does not
        // touch that column attaches nothing.
        if (isKeyColumn (first.table_name, fileColumn))
        {
            if (command == LibraryConstants::commandNew)
                name = first.row_key;
        }
        else if (const auto found = parameters.find ("column_" + fileColumn); found != parameters.end())
        {
            name = found->second;
        }

        // A file that is missing, empty, too large or unreadable leaves "file_data" out; the
        // message is still built.
        if (name.isNotEmpty())
            if (const auto data = readAttachment (getHashedFilePath (dataFolder, name)); data.isNotEmpty())
                parameters["file_data"] = data;
        return parameters;
    }

    std::vector<std::vector<size_t>> groupCommands (const std::vector<LibraryCommand>& rows)
    {
        std::vector<std::vector<size_t>> groups;
        for (size_t i = 0; i < rows.size(); ++i)
        {
            std::vector<size_t> group{i};
            // The first end row closes the group, so groups do not nest, and the bound on the size
            // stops a group that has no end row. Commands a, x__begin, y, x__end, b give {0}, {1,
            // 2, 3}, {4}.
            if (rows[i].command.endsWith (LibraryConstants::suffixBegin))
                while (!rows[group.back()].command.endsWith (LibraryConstants::suffixEnd) &&
                       group.back() + 1 < rows.size())
                    group.push_back (group.back() + 1);
            // Jumps to the group's last row, from which the loop steps on. This must come before
            // the move, which empties the group.
            i = group.back();
            groups.push_back (std::move (group));
        }
        return groups;
    }

    juce::String readUserName (const juce::String& body)
    {
        return body == "Unknown" ? juce::String() : body;
    }

    juce::String LibraryTable::getValue (size_t row, const juce::String& column) const
    {
        const int index = columns.indexOf (column);
        // A line with too few fields is covered by StringArray, which returns an empty string for
        // an index past its end.
        return index < 0 || row >= rows.size() ? juce::String() : rows[row][index];
    }

    std::vector<LibraryTable> parseLibraryText (const juce::String& body,
                                                const juce::StringArray& knownTables)
    {
        std::vector<LibraryTable> tables;
        juce::StringArray lines;
        lines.addLines (body);
        // Starting with true drops lines before the first header and ensures that tables.back()
        // below has a table to refer to.
        bool skipping = true;
        for (const auto& line : lines)
        {
            juce::StringArray fields;
            if (line.isNotEmpty())
                fields.addTokens (line, "#", "");
            // The leading "#" of a header yields an empty first field: "#table:presets#hash#name"
            // splits into "", "table:presets", "hash", "name". Removing the first two leaves the
            // column names.
            if (fields.size() >= 2 && fields[0].isEmpty() && fields[1].startsWith ("table:"))
            {
                const auto name = fields[1].fromFirstOccurrenceOf ("table:", false, false);
                skipping = !knownTables.contains (name);
                if (!skipping)
                {
                    fields.removeRange (0, 2);
                    tables.push_back ({name, fields, {}});
                }
                continue;
            }
            // An empty line inside a known table becomes a row without fields, for which getValue
            // returns empty strings.
            if (!skipping)
                tables.back().rows.push_back (fields);
        }
        return tables;
    }

    bool acceptFileLine (const juce::String& line, const juce::String& name, juce::MemoryBlock& content)
    {
        if (!LibraryFileStore::isValidName (name) ||
            !line.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"))
            return false;
        // The digest covers the encoded line as received, not the decoded bytes, so the check has
        // to precede the decoding. On a mismatch the content is left untouched.
        if (md5Hex (line.toRawUTF8(), line.getNumBytesAsUTF8()) != name)
            return false;
        content = decodeBase64Url (line.toRawUTF8());
        return true;
    }
} // namespace SyncMessages
} // namespace wr
