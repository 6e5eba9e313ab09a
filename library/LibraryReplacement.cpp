/*
 * Turns the text of a whole library into fresh copies of the library tables, fetches the files
 * those copies name, and then puts the copies in the place of the live tables. Each table has a
 * handler, which pairs it with its copy, and a dispatcher target, which sends queued edits to that
 * same copy. The stages depend on each other through the copies in the database and through
 * `m_prepared`, which records the copies the last text made. `finalize` swaps only when that
 * record covers every handler, and replays the queued edits on the copies first so that they
 * survive the swap.
 */
#include "library/LibraryReplacement.h"

#include "library/LibraryFileStore.h"
#include "runtime/files/FileReplacement.h"
#include "runtime/text/MarkupEscape.h"
#include "runtime/text/OutsideText.h"
#include "texts/Texts.h"

#include <string_view>

namespace wr
{
//==================================================================================================
juce::StringArray TemporaryTableHandler::listReferencedFiles() const
{
    if (m_fileColumn == nullptr)
        return {};

    // The collector fills `names` while the read runs, so after an error the array may hold part
    // of the list; that is why the return value goes by the result of the read and not by what was
    // collected.
    juce::StringArray names;
    DatabaseStringArrayCollector collector (names);
    const DatabaseView view (*m_database, true);
    const auto statement = SqlText::format (
        "SELECT {:} FROM {:} WHERE TRUE LIMIT {:} OFFSET 0;",
        {SqlText::identifier (m_fileColumn->getName()), SqlText::identifier (m_temporaryName),
         SqlText::value (std::int64_t (DatabaseTableView<Preset>::allRows))});
    return view.read (statement, collector).isOk() ? names : juce::StringArray();
}

//==================================================================================================
SqlText LibraryCommandQueue::Dispatcher::renderKeyMatch (const TableDescriptorBase& descriptor,
                                                         const LibraryCommand& command)
{
    // The command carries its keys as text, so each passes through its column's own converter to
    // be compared as the type the column stores.
    const auto equals = [] (const DatabaseTableColumnBase& column, const juce::String& text)
    {
        return SqlText::raw ("(") + SqlText::identifier (column.getName()) +
               " == " + SqlText::value (column.getTextConverter().textToSqlValue (text)) + ")";
    };

    auto match = equals (*descriptor.getKeyColumn(), command.row_key);

    // Without the second test a command for one row of a table with two key columns would hit
    // every row that shares the first key.
    if (auto* second = descriptor.getSecondKeyColumn())
        match += SqlText::raw (" AND ") + equals (*second, command.row_subkey);

    return match;
}

// The body is visible in this source file only, while `addTargetTable` in the header calls it.
// Targets are therefore added from here, where the compiler can instantiate it for each row type.
template <class Row>
void LibraryCommandQueue::Dispatcher::apply (const juce::String& target, const LibraryCommand& command) const
{
    const auto& descriptor = TableDescriptor<Row>::get();
    const DatabaseTableView<Row> view (*m_database, true, target);
    const auto where = renderKeyMatch (descriptor, command);
    const auto table = SqlText::identifier (target);

    // A new row arrives as one command that makes it from defaults and its keys, then one command
    // per column. The first has to be applied before the others, since they are plain updates and
    // an update that matches no row changes nothing.
    if (command.command == LibraryConstants::commandNewBegin)
    {
        // The copies have no key constraints: a new row of a key the copy holds replaces that row
        // instead of standing beside it.
        auto row = TableDescriptor<Row>::getDefaultRow();
        descriptor.getKeyRowColumn()->setFromText (row, command.row_key);

        if (auto* second = descriptor.getSecondKeyColumn())
            static_cast<const DatabaseTableColumnRowBase<Row>*> (second)->setFromText (row,
                                                                                       command.row_subkey);

        view.execute (SqlText::format ("DELETE FROM {:} WHERE {:};", {table, where}));
        view.insert (row);
        return;
    }

    if (command.command == LibraryConstants::commandUpdate ||
        command.command == LibraryConstants::commandNewPart)
    {
        // `findColumn` throws for a name the table lacks, so the column name that reaches the
        // statement is the descriptor's own and not the text of the command.
        const auto& column = descriptor.findColumn (command.column);
        view.execute (SqlText::format (
            "UPDATE {:} SET {:} = {:} WHERE {:}",
            {table, SqlText::identifier (column.getName()),
             SqlText::value (column.getTextConverter().textToSqlValue (command.value)), where}));
        return;
    }

    // Deleting a key the copy does not hold matches no row and is no error, as when the service's
    // copy already lacks the row.
    if (command.command == LibraryConstants::commandDelete)
        view.execute (SqlText::format ("DELETE FROM {:} WHERE {:};", {table, where}));
}

void LibraryCommandQueue::Dispatcher::dispatch (const LibraryCommand& command) const
{
    // `at` throws for a table without a target, where `[]` would add an empty function and then
    // call it.
    m_targets.at (command.table_name) (command);
}

//==================================================================================================
namespace
{
    /** Calls the function with each line of the text, split at "\n", "\r\n" and a lone "\r"; no line
        for an empty text, an empty last line after a final line break. */
    template <class Function> void forEachLine (std::string_view text, Function&& function)
    {
        if (text.empty())
            return;

        size_t start = 0, i = 0;

        for (;;)
        {
            // The end of the text closes the last line. For "a\r\nb\n" the calls are "a", "b" and
            // "": after the final break `start` equals the size, for which `substr` still gives an
            // empty view.
            if (i == text.size())
            {
                function (text.substr (start));
                return;
            }

            const char c = text[i];

            if (c != '\n' && c != '\r')
            {
                ++i;
                continue;
            }

            function (text.substr (start, i - start));
            // "\r\n" is skipped as one break; stepping by one would report an additional empty
            // line between the two characters.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        }
    }

    /** The fields of a line between "#", empty ones included; none for an empty line. */
    void splitFields (std::string_view line, std::vector<std::string_view>& fields)
    {
        fields.clear();

        if (line.empty())
            return;

        size_t start = 0;

        // Each "#" closes a field, and what follows the last one is a field too: "a##b" gives "a",
        // "" and "b", and "a#" gives "a" and "".
        for (size_t hash; (hash = line.find ('#', start)) != std::string_view::npos; start = hash + 1)
            fields.push_back (line.substr (start, hash - start));

        fields.push_back (line.substr (start));
    }

    juce::String toString (std::string_view text)
    {
        // The length is passed because a view into the library text has no terminating zero where
        // it ends.
        return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
    }

    /** The data lines of one header of a known table, with the field position of each of the
        table's columns (-1 for a column the header does not name). */
    struct Section
    {
        // Not owned: it points into `m_handlers`, which also makes it usable as the identity of
        // the table in `m_prepared`.
        const TemporaryTableHandler* handler = nullptr;
        // Parallel to the descriptor's `getColumns()`: the insert names its columns in that order
        // and binds its values by this list.
        std::vector<int> positions;
        // Views into the text given to `applyLibraryText`, valid only while that text lives
        // unchanged.
        std::vector<std::string_view> lines;
    };

    /** Reports the progress only when it moved by a hundredth: one status per line would flood the
        display with tens of thousands of updates. */
    class ProgressSteps
    {
    public:
        ProgressSteps (const LibraryReplacement::Status& status, juce::String message)
            : m_status (status), m_message (std::move (message))
        {
        }

        void operator() (size_t done, size_t total)
        {
            // The division is in whole numbers: 250 of 10000 gives step 2, and so does 299, so the
            // calls between them report nothing.
            const int step = total > 0 ? static_cast<int> (100 * done / total) : 0;

            if (m_status && step != m_lastStep)
                m_status (m_message,
                          total > 0 ? static_cast<float> (done) / static_cast<float> (total) : 0.0f);

            m_lastStep = step;
        }

    private:
        // Held by reference, so the status function must outlive this object; both users create it
        // as a local within the call that received the function.
        const LibraryReplacement::Status& m_status;
        juce::String m_message;
        // No real step is -1, so the first call reports even at 0.
        int m_lastStep = -1;
    };
} // namespace

LibraryReplacement::LibraryReplacement (Database& database, juce::File dataFolder)
    : m_database (&database), m_dataFolder (std::move (dataFolder)), m_dispatcher (database),
      m_queue (database)
{
    // The order here is the order of `m_handlers`, and so that of the missing files and of the
    // swap.
    addTable<Preset> (&Preset::hash);
    addTable<PackInfo> (&PackInfo::image_hash);
    addTable<PresetPackPosition> (nullptr);
}

LibraryReplacement::~LibraryReplacement() = default;

template <class Row> void LibraryReplacement::addTable (juce::String Row::*fileMember)
{
    const auto& table = TableDescriptor<Row>::get().getTableName();
    // The handler and the dispatcher must get the same name: with different ones, queued edits
    // would go to a table that `finalize` does not swap in.
    const auto temporary = table + "_tmp";
    m_handlers.push_back (TemporaryTableHandler::create<Row> (*m_database, temporary, fileMember));
    // The dispatcher keeps its own address in the target it adds, so this object has to stay where
    // it was constructed.
    m_dispatcher.addTargetTable<Row> (table, temporary);
}

const TemporaryTableHandler* LibraryReplacement::findHandler (const juce::String& table) const
{
    for (auto& handler : m_handlers)
        if (handler->getTableName() == table)
            return handler.get();

    return nullptr;
}

const DatabaseTableColumnBase* LibraryReplacement::getFileColumn (const juce::String& table) const
{
    if (auto* handler = findHandler (table))
        return handler->getFileColumn();

    // Null is a proper answer for a table without a file column, so an unknown table has to be
    // told apart by an exception.
    throw std::out_of_range ("no library table " + table.toStdString());
}

LibraryStageResult LibraryReplacement::applyLibraryText (const juce::String& text, const Status& status)
{
    // Parse first: the sections of the known tables with their data lines, as views into the text.
    const std::string_view utf8 (text.toRawUTF8());
    std::vector<Section> sections;
    std::vector<std::string_view> fields;
    bool inKnownTable = false;

    // The progress of the parse is the share of the text read.
    ProgressSteps progress (status, "Parse data");

    forEachLine (utf8,
                 [&] (std::string_view line)
                 {
                     // Each line is a view into `utf8`, so the distance between the two pointers
                     // is the number of bytes already read.
                     progress (static_cast<size_t> (line.data() - utf8.data()), utf8.size());

                     // A header is "#table:" and the fields after; data lines are split when inserted.
                     constexpr std::string_view headerStart ("#table:");

                     if (line.substr (0, headerStart.size()) == headerStart)
                     {
                         // The header begins with "#", so field 0 is empty, field 1 is "table:"
                         // with the name, and the columns start at field 2.
                         splitFields (line, fields);
                         constexpr std::string_view tablePrefix ("table:");
                         const auto* handler = findHandler (toString (fields[1].substr (tablePrefix.size())));
                         inKnownTable = handler != nullptr;

                         if (!inKnownTable)
                             return;

                         Section section;
                         section.handler = handler;

                         for (auto* column : handler->getDescriptor().getColumns())
                         {
                             int position = -1;

                             // Positions count from the first column, as in data lines, which have
                             // no such prefix. In "#table:packs#a#b" column "b" is field 3 and
                             // gets position 1, which in the line "7#x" is "x". The first match
                             // wins if a name is repeated.
                             for (size_t f = 2; f < fields.size() && position < 0; ++f)
                                 if (toString (fields[f]) == column->getName())
                                     position = static_cast<int> (f) - 2;

                             section.positions.push_back (position);
                         }

                         sections.push_back (std::move (section));
                         return;
                     }

                     // Lines before the first header or below the header of an unknown table are
                     // dropped. The flag also guarantees that `sections` is not empty here.
                     if (inKnownTable)
                         sections.back().lines.push_back (line);
                 });

    // Cleared before the early return, so that a text without known tables cannot leave the copies
    // of an earlier text ready for `finalize`.
    m_prepared.clear();

    if (sections.empty())
        return {};

    // Then one transaction: every copy made anew, then every row by one prepared statement per
    // section with its values bound. A value can never change a statement.
    const DatabaseMetaView meta (*m_database, true);
    const auto result = meta.runInTransaction (
        [&]
        {
            std::set<const TemporaryTableHandler*> created;

            for (auto& section : sections)
            {
                // A table may have several headers, each with its own column order. Its copy is
                // made once, and the rows of all its sections go into it.
                if (!created.insert (section.handler).second)
                    continue;

                const auto& name = section.handler->getTemporaryName();
                const auto exists = meta.tableExists (name);

                if (exists.hasValue() && exists.getValue())
                    meta.dropTable (name);

                meta.createTable (name, section.handler->getDescriptor());
            }

            for (auto& section : sections)
            {
                std::vector<SqlText> names, placeholders;

                for (auto* column : section.handler->getDescriptor().getColumns())
                {
                    names.push_back (SqlText::identifier (column->getName()));
                    placeholders.push_back (SqlText::raw ("?"));
                }

                const auto insert =
                    SqlText::format ("INSERT INTO {:}({:}) VALUES({:});",
                                     {SqlText::identifier (section.handler->getTemporaryName()),
                                      SqlText::join (names, ", "), SqlText::join (placeholders, ",")});
                // Counts the lines handed over; `executeRepeated` asks for one row per call until
                // the function returns false.
                size_t next = 0;
                std::vector<std::string_view> lineFields;

                const auto error = m_database->executeRepeated (
                    insert,
                    [&] (std::vector<std::string_view>& values)
                    {
                        if (next == section.lines.size())
                            return false;

                        splitFields (section.lines[next++], lineFields);

                        // A column the header does not name and a field missing from a short line
                        // both give an empty view, so every row binds as many values as the
                        // statement has placeholders.
                        for (auto position : section.positions)
                            values.push_back (position >= 0 &&
                                                      static_cast<size_t> (position) < lineFields.size()
                                                  ? lineFields[static_cast<size_t> (position)]
                                                  : std::string_view());

                        return true;
                    });

                // The error comes back as a value; throwing it leaves the transaction's function,
                // which would otherwise go on to the next section and record the copies as
                // prepared.
                if (!error.isOk())
                    throw DatabaseException (error);
            }

            m_prepared = created;
        });

    // The record is set inside the transaction, so it must be taken back if the transaction still
    // fails after that.
    if (result.isError())
        m_prepared.clear();

    return {!result.isError(), {}};
}

juce::StringArray LibraryReplacement::collectMissingFiles() const
{
    juce::StringArray missing;

    // Looks at the disk anew on each call, so files written before a stage broke off are not
    // requested again by the next run.
    for (auto& handler : m_handlers)
        for (auto& name : handler->listReferencedFiles())
            if (LibraryFileStore::isValidName (name) && !getHashedFilePath (m_dataFolder, name).exists())
                missing.add (name);

    return missing;
}

LibraryStageResult LibraryReplacement::downloadMissingFiles (const RequestFiles& requestFiles,
                                                             const Status& status)
{
    const auto names = collectMissingFiles();
    const int total = names.size();

    // With 120 names the requests start at 0, 50 and 100, and the last one asks for the remaining
    // 20.
    for (int start = 0; start < total; start += filesPerRequest)
    {
        if (status)
            status ("Get file " + juce::String (start + 1) + "/" + juce::String (total),
                    static_cast<float> (start) / static_cast<float> (total));

        const auto answer = requestFiles (names.joinIntoString (",", start, filesPerRequest));

        if (!answer.succeeded)
            return {false, {}};

        juce::StringArray lines;
        lines.addLines (answer.body);

        // Answers are matched by place: line `j` must belong to name `start + j`, so the service
        // has to keep the order of the request.
        for (int j = 0; j < lines.size(); ++j)
        {
            // Accepted only when the line is the content its name promises; the name is a valid file
            // name, so its path stays below the data folder.
            const auto& expected = names[start + j];

            // The digest is taken of the line as received, before decoding. An index past the end
            // of `names` gives an empty string, so a surplus line there fails instead of being
            // written.
            if (expected.isEmpty() || LibraryFileStore::md5Hex (lines[j]) != expected)
                return {false, Texts::get().errorInternetConnectionBroken.text};

            const auto content = LibraryFileStore::decodeBase64Url (lines[j]);

            if (!content.has_value())
                return {false, Texts::get().errorInternetConnectionBroken.text};

            const auto target = getHashedFilePath (m_dataFolder, expected);

            if (!replaceFileContent (target, *content))
                return {false,
                        "Could not write the library file " + escapeTextMarkup (target.getFullPathName())};
        }
    }

    return {};
}

LibraryStageResult LibraryReplacement::finalize (const Status& status)
{
    const DatabaseMetaView meta (*m_database, true);
    DatabaseResult<void> result;

    if (status)
        status ("Finalize", 0.0f);

    // `m_prepared` is a set of pointers into `m_handlers`, so equal sizes mean that every table
    // has its copy; a text with headers for two of the three tables stops here.
    if (m_prepared.size() != m_handlers.size())
        return {false, "The library could not be replaced: the library service's copy lacks a table"};

    try
    {
        // One transaction from taking the queued commands to the swap: it holds the connection's
        // lock, so no edit can come between the commands it re-applies and the tables it drops. Edits
        // made meanwhile wait and land in the new tables, their commands kept for the next upload.
        result = meta.runInTransaction (
            [&]
            {
                // The commands are marked, read and released within the transaction, so a rollback
                // also undoes the marks.
                m_queue.setState (false, true);
                const auto taken = m_queue.selectAll (true);

                if (taken.isError())
                    throw DatabaseException (taken.getError());

                const auto& rows = taken.getValue();
                ProgressSteps progress (status, "Finalize");

                for (size_t i = 0; i < rows.size(); ++i)
                {
                    progress (i, rows.size());
                    m_dispatcher.dispatch (rows[i].command);
                }

                m_queue.setState (std::nullopt, false);

                for (auto& handler : m_handlers)
                {
                    // The live table has to go first, because SQLite refuses to rename a table to
                    // a name that is in use.
                    meta.dropTable (handler->getTableName());
                    meta.execute (SqlText::format ("ALTER TABLE {:} RENAME TO {:};",
                                                   {SqlText::identifier (handler->getTemporaryName()),
                                                    SqlText::identifier (handler->getTableName())}));
                }
            });
    }
    catch (const std::exception& e)
    {
        // A queued command the copies cannot take (an unknown table or column): nothing was swapped.
        // The message may quote a queued command's table or column: plain text in the report.
        return {false,
                "The library could not be replaced: " + escapeTextMarkup (OutsideText::exceptionText (e))};
    }

    // Failed statements arrive here as a result and have been reported by the connection, so the
    // report stays empty. `m_prepared` is kept, as the rollback leaves the copies in place.
    if (result.isError())
        return {false, {}};

    // The copies now bear the live names, so a further `finalize` without a new text must be
    // refused.
    m_prepared.clear();
    // SQLite cannot run VACUUM inside a transaction, so it has to follow the commit.
    meta.vacuum();
    return {};
}
} // namespace wr
