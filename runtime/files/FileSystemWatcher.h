#pragma once

#include "runtime/broadcast/AbstractBroadcaster.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace wr
{
/** Told when something changed inside a watched folder. */
class FileSystemWatcherListener
{
public:
    virtual ~FileSystemWatcherListener() = default;

    /** Called on the message thread with the watched folder's path as it was added. */
    virtual void folderChanged (const juce::String& folderPath) = 0;
};

/** Tells its listeners when something changes inside a watched folder or below it.

    Changes are coalesced per folder: the first change starts a window of about one second, after
    which one `folderChanged` is delivered on the JUCE message thread for everything that happened
    in it. A folder that does not exist yet, or that is deleted and created again, is watched from
    its nearest existing ancestor and re-armed when it appears. When the kernel's event queue
    overflows, every watched folder counts as changed.

    Create, add folders to and destroy the watcher on the message thread; no callback arrives after
    destruction. Folders are watched until the watcher is destroyed.
*/
class FileSystemWatcher : public AbstractBroadcaster<FileSystemWatcherListener>
{
public:
    FileSystemWatcher();
    ~FileSystemWatcher() override;

    /** Starts watching one folder. Adding the same path twice gives two independent records. */
    void addFolder (const juce::String& path);

    /** The number of folders added. */
    int getNumFolders() const;

    /** How long changes are collected before they are delivered. */
    static constexpr int latencyMilliseconds = 1000;

private:
    class Engine;

    void deliver (int folderIndex);

    juce::StringArray m_folders;
    std::shared_ptr<Engine> m_engine;
};
} // namespace wr
