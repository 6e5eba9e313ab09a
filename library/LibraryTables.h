/*
 * Ties plain row structs to their database tables. Each TableSchema specialisation gives a table
 * name and, in addColumns, pairs every member of its struct with a column name, a role, an SQL
 * type and a string converter. Views, filters and sync commands are templates over these structs
 * and refer to columns by member pointer, such as &Preset::liked, so a new column needs both a
 * member and an addColumn call.
 */
#pragma once

#include "library/LibraryConstants.h"
#include "library/database/TableDescriptor.h"

namespace wr
{
/** A row of "presets": one library preset, named by the hash of its content. */
struct Preset
{
    // Key of the row. Changing name, author or liked through PresetLibraryDatabase leaves it as it
    // is.
    juce::String hash;
    juce::String name;
    // Empty, or equal to the user name, makes the preset count as the user's own in PresetFilter.
    juce::String author;
    bool liked = false;
    // Compared with PresetFilter::currentDocumentVersion; the default 0 passes that limit.
    int version = 0;
    /** The configuration names of the modules the preset shows, joined by ",". */
    juce::String custom;
};

/** A row of "packs". */
struct PackInfo
{
    // First member on purpose: getPack builds its fallback as PackInfo{name, {}, {}}, by member
    // order.
    juce::String name;
    juce::String teaser;
    juce::String image_hash;
};

/** A row of "pack_positions": a preset's place in a pack. */
struct PresetPackPosition
{
    /** The preset's hash. */
    juce::String preset;
    /** The pack's name. */
    juce::String pack;
    // The struct is filled by member order in insert ({preset, pack, position}); swapping the two
    // strings above would still compile but store them the wrong way round.
    int position = 0;
};

/** A row of the download table "files1": one sound file of the library service. */
struct DownloadableFile
{
    /** "noise" or "reverb". */
    juce::String kind;
    /** Category folder / sub-category folder / file name. */
    juce::String path;
    bool downloaded = false;
};

/** A row of the download table before 2023-09-27, "files" (noise files only). */
struct DownloadableFileOld
{
    juce::String path;
    bool downloaded = false;
};

namespace LibraryTablesDetail
{
    // The converter has to suit the member's type: text() for juce::String, flag() for bool,
    // number() for int.
    inline const auto& text()
    {
        return DefaultDatabaseStringConverter<juce::String>::get();
    }
    inline const auto& flag()
    {
        // PresetFilter compares the liked column with the texts "1" and "0", so it depends on how
        // this converter writes a bool.
        return DefaultDatabaseStringConverter<bool>::get();
    }
    inline const auto& number()
    {
        return DefaultDatabaseStringConverter<int>::get();
    }
} // namespace LibraryTablesDetail

template <> struct TableSchema<Preset>
{
    static juce::String tableName() { return LibraryConstants::presetTable; }

    static void addColumns (TableDescriptor<Preset>& d)
    {
        using namespace LibraryTablesDetail;
        // The version column is numeric so that the limit compares by value: 100 is above 71,
        // whereas as text "100" would sort before "71".
        d.addColumn (DatabaseTableColumnBase::key, &Preset::hash, "hash", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::plain, &Preset::name, "name", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::plain, &Preset::author, "author", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::plain, &Preset::liked, "liked", "TEXT", flag())
            .addColumn (DatabaseTableColumnBase::plain, &Preset::version, "version", "NUM", number())
            .addColumn (DatabaseTableColumnBase::plain, &Preset::custom, "custom", "TEXT", text());
    }
};

template <> struct TableSchema<PackInfo>
{
    static juce::String tableName() { return LibraryConstants::packTable; }

    static void addColumns (TableDescriptor<PackInfo>& d)
    {
        using namespace LibraryTablesDetail;
        d.addColumn (DatabaseTableColumnBase::key, &PackInfo::name, "name", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::plain, &PackInfo::teaser, "teaser", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::plain, &PackInfo::image_hash, "image_hash", "TEXT", text());
        // The lookup goes by member, so it must come after the addColumn call for teaser. It
        // yields a const column, hence the cast before the flag can be set.
        const_cast<DatabaseTableColumn<PackInfo, juce::String>&> (d.findColumnByMember (&PackInfo::teaser))
            .setFreeText (true);
    }
};

template <> struct TableSchema<PresetPackPosition>
{
    static juce::String tableName() { return LibraryConstants::packPositionTable; }

    static void addColumns (TableDescriptor<PresetPackPosition>& d)
    {
        using namespace LibraryTablesDetail;
        // Preset and pack identify a row together, so one preset can have a place in several
        // packs. The integer type keeps the position order numeric: 9 comes before 10, while as
        // text "10" would come first.
        d.addColumn (DatabaseTableColumnBase::key, &PresetPackPosition::preset, "preset", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::secondKey, &PresetPackPosition::pack, "pack", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::plain, &PresetPackPosition::position, "position", "INT",
                        number());
    }
};

template <> struct TableSchema<DownloadableFile>
{
    static juce::String tableName() { return LibraryConstants::downloadTable; }

    static void addColumns (TableDescriptor<DownloadableFile>& d)
    {
        using namespace LibraryTablesDetail;
        // Kind and path form the key together, so a noise file and a reverb file may have the same
        // path.
        d.addColumn (DatabaseTableColumnBase::key, &DownloadableFile::kind, "kind", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::secondKey, &DownloadableFile::path, "path", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::plain, &DownloadableFile::downloaded, "downloaded", "TEXT",
                        flag());
    }
};

template <> struct TableSchema<DownloadableFileOld>
{
    static juce::String tableName() { return LibraryConstants::oldDownloadTable; }

    static void addColumns (TableDescriptor<DownloadableFileOld>& d)
    {
        using namespace LibraryTablesDetail;
        // The path suffices as key because this table holds a single kind of file.
        d.addColumn (DatabaseTableColumnBase::key, &DownloadableFileOld::path, "path", "TEXT", text())
            .addColumn (DatabaseTableColumnBase::plain, &DownloadableFileOld::downloaded, "downloaded",
                        "TEXT", flag());
    }
};
} // namespace wr
