#pragma once

#include "library/DatabaseInitializer.h"

namespace wr
{
/** Brings the library's download table up to the current release; run once by the database
    initializer right after it made the connection.

    1. A library that still has the old table "files" and no "files1" gets "files1" with every old
       row as a noise file (the old table stays).
    2. Exactly the 82 original noise files listed: the 41 added ones are inserted.
    3. An outdated impulse-response list (one of the two marker names listed once) is replaced by the
       current 128 in one transaction: the impulse-response rows are deleted by their kind, never by
       position, so every noise row and its downloaded flag stay.
    4. No impulse responses listed: the current 128 are inserted (the generated ones as downloaded).
    Each insert step is one transaction. A count that fails skips its step rather than guessing, so a
    failure never duplicates rows. Returns true when a transaction committed; never throws. */
bool upgradeLibraryDatabase (Database& database, const juce::String& noiseKind,
                             const juce::String& reverbKind);

/** The hook that the product hands the preset manager's initializer. */
DatabaseInitializer::UpgradeHook makeLibraryDatabaseHook (juce::String noiseKind = "noise",
                                                          juce::String reverbKind = "reverb");
} // namespace wr
