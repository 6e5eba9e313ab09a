#pragma once

#include "library/LibraryCommandTable.h"
#include "library/LibraryFileStore.h"
#include "net/WebEnvelope.h"

#include <map>
#include <vector>

namespace wr
{
/** The contents of the sync's messages: what is sent and how the answers' bodies are read. */
namespace SyncMessages
{
    /** Per library table, the column whose values name library files ("" for none). */
    using FileColumns = std::map<juce::String, juce::String>;

    /** "presets" → "hash", "packs" → "image_hash", "pack_positions" → none. */
    const FileColumns& getFileColumns();

    /** The largest file an upload attaches. */
    constexpr juce::int64 maxAttachmentBytes = 2097152;

    /** The parameters of the "queue" message of one group of queue rows (the first row names the command
        and the row; every row with a column adds "column_" + column, the first value of a column winning),
        with "file_data" when the group's row names a library file present in the data folder.
        Throws std::out_of_range for a table the file-column map does not know. */
    WebParameters makeQueueMessage (const std::vector<LibraryCommand>& group, const juce::File& dataFolder,
                                    const FileColumns& fileColumns = getFileColumns());

    /** Splits queue rows, in order, into the groups sent one per message: a "…__begin" row up to and
        including the next "…__end" row (or the last row), every other row alone. */
    std::vector<std::vector<size_t>> groupCommands (const std::vector<LibraryCommand>& rows);

    /** The text of a "get_username" answer: "Unknown" means none. */
    juce::String readUserName (const juce::String& body);

    /** One table of the library text ("get_db"): the header's column names and the data lines' fields. */
    struct LibraryTable
    {
        juce::String name;
        juce::StringArray columns;
        std::vector<juce::StringArray> rows;

        /** The value of a column in a row; empty when the header has no such column or the line is short. */
        juce::String getValue (size_t row, const juce::String& column) const;
    };

    /** Reads the library text: header lines "#table:<name>#<column>…" and the data lines after them, fields
        split at every "#". Lines before the first header, and the tables not in `knownTables`, are skipped.
     */
    std::vector<LibraryTable> parseLibraryText (const juce::String& body,
                                                const juce::StringArray& knownTables);

    /** A "get_files" answer line for a requested name: its decoded content when the lowercase hexadecimal MD5
        digest of the line is exactly the name (and the name is a library file name); false otherwise. */
    bool acceptFileLine (const juce::String& line, const juce::String& name, juce::MemoryBlock& content);
} // namespace SyncMessages
} // namespace wr
