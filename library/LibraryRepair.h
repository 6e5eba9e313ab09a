#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
class Database;

/** Telling a damaged preset library file from a sound one, and rescuing what can still be read from a
    damaged one into a new library. Used by `DatabaseInitializer` before it opens the library. */
namespace LibraryRepair
{
    /** Why the library file cannot serve as the library: SQLite's own findings (the file is no database, its
        pages are malformed, its quick check fails), a file shorter than the pages it counts, or a table the
        library reads ("presets", "packs", "pack_positions", and "queue" where there is one) missing, lacking
       a column or holding one with another type. Empty when the file is sound, and when it cannot be judged
        now (another connection holds it in a write, it cannot be opened at all): neither is damage. What it
        says of the file's own (SQLite's messages and findings, a column's declared type) is quoted as a
       report quotes a text from outside; the text is plain, to be made plain markup where a dialog shows it.
     */
    juce::String findDamage (const juce::File& file);

    /** Moves a damaged library out of the way, beside itself under a dated name ("presets-damaged-20261217-
        231005.db", a number appended where that is taken), with its journal files. Never replaces a file.
        The new place, or none when the file could not be moved. */
    juce::File moveAside (const juce::File& file, juce::Time now);

    /** What `carryRows` put into the new library. */
    struct Carried
    {
        /** Presets the new library did not hold (the user's own, and those the sync brought). */
        int presets = 0;
        /** Liked presets, carried or already in the new library. */
        int likes = 0;
        /** Packs the new library did not hold, and places of presets in packs. */
        int packs = 0;
        int packPlaces = 0;
        /** Changes that were waiting for the next synchronisation. */
        int commands = 0;
        /** Sound files marked downloaded. */
        int downloads = 0;

        bool isEmpty() const noexcept
        {
            return presets == 0 && likes == 0 && packs == 0 && packPlaces == 0 && commands == 0 &&
                   downloads == 0;
        }
    };

    /** Copies into the library on `into` every row of the damaged file `from` that can still be read and
        that the library lacks: presets with their likes, packs and the places of presets in them, the changes
        waiting for the sync (only whole ones), the likes of presets both hold and the download marks of sound
        files both list. A table is read from its first row up and from its last row down, so that rows on
        either side of a damaged page are found; columns the damaged table lacks keep their defaults. One
        transaction: on failure nothing is carried (and nothing is counted). Reports nothing. */
    Carried carryRows (const juce::File& from, Database& into);
} // namespace LibraryRepair
} // namespace wr
