#pragma once

#include "library/PresetManager.h"
#include "net/SyncThread.h"

namespace wr
{
/** The stages of a sync run after the upload, done by `LibraryReplacement` on the library's database and
    data folder: the library text ("get_db") into working copies, the files they name ("get_files", 50 per
    request) and the swap that keeps the edits queued meanwhile. Each stage that fails ends the run with
    its failure reported. The database must outlive the object. */
std::unique_ptr<SyncThread::Replacement> createLibraryReplacement (Database& database,
                                                                   const juce::File& dataFolder);

/** The sync worker of a preset manager's library: its database and data folder, the sound-file folders of
    the given kinds, the manager's account (read on the message thread when a run starts) and its user-name
    state (set on the message thread). Failures are reported through the context's collecting event factory;
    the worker stops with the context's workers. The worker replaces the library through
    `createLibraryReplacement`. The manager must outlive the worker. */
std::unique_ptr<SyncThread> createLibrarySync (BaseContext& context, PresetManager& manager,
                                               const PresetManager::SoundFileFolders& soundFileFolders,
                                               WebThread::Connection connection = {});
} // namespace wr
