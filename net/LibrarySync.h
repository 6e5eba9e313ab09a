#pragma once

#include "library/PresetManager.h"
#include "net/SyncThread.h"

namespace wr
{
/** The sync worker of a preset manager's library: its database and data folder, the sound-file folders of
    the given kinds, the manager's account (read on the message thread when a run starts) and its user-name
    state (set on the message thread). Failures are reported through the context's collecting event factory;
    the worker stops with the context's workers. The manager must outlive the worker. */
std::unique_ptr<SyncThread> createLibrarySync (BaseContext& context, PresetManager& manager,
                                               const PresetManager::SoundFileFolders& soundFileFolders,
                                               WebThread::Connection connection = {});
} // namespace wr
