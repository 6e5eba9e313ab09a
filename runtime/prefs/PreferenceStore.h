#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <map>

namespace wr
{
/** A per-user key-value store of text values, kept as one file per preferences domain.

    Every read goes to the file, so it sees the latest write of any process. A write is durable when
    it returns: the whole store is written to a temporary file in the same folder, synced, renamed
    over the old file and the folder synced. Writers take an exclusive lock on a companion lock file
    and merge their key into what is on disk at that moment, so keys written meanwhile by other
    processes or threads are kept. Readers need no lock: a rename replaces the file atomically.

    Absent keys read as the empty string. A store file that cannot be parsed reads as empty; the
    next write moves it aside (same name plus ".corrupt") before writing a fresh file, so its bytes
    are not lost.
*/
class PreferenceStore
{
public:
    /** A store kept in the given file. The file and its folder are created by the first write. */
    explicit PreferenceStore (juce::File file);

    /** The store of a preferences domain in the user's configuration folder (XDG). */
    static PreferenceStore forDomain (const juce::String& domain);

    /** The file that holds a domain's values. */
    static juce::File getFileForDomain (const juce::String& domain);

    /** The stored value, or the empty string when the key is absent or the store unreadable. */
    juce::String getValue (const juce::String& key) const;

    /** Stores the value and returns once it is on disk. False when it could not be written. */
    bool setValue (const juce::String& key, const juce::String& value) const;

    /** What a conditional write decided, and whether the value reached the disk. */
    struct ConditionalWrite
    {
        bool accepted = false;
        bool written = false;
    };

    /** Reads the stored value and, when `accept` holds for it, stores `value`, all under the writers' lock:
        of two processes that do this at once, the second sees what the first wrote. When the lock cannot be
        taken, the decision is made on the value as it reads and nothing is written. */
    ConditionalWrite setValueIf (const juce::String& key,
                                 const std::function<bool (const juce::String& stored)>& accept,
                                 const juce::String& value) const;

    const juce::File& getFile() const noexcept { return m_file; }

private:
    enum class ReadResult
    {
        missing,
        ok,
        corrupt
    };

    using Values = std::map<juce::String, juce::String>;

    static ReadResult readFile (const juce::File& file, Values& values);
    bool writeLocked (const Values& values) const;

    juce::File m_file;
};
} // namespace wr
