#pragma once

// The Standalone's settings (its audio and MIDI set-up, its window's place, the plug-in's state), kept in the
// file JUCE's Standalone names and in the form of JUCE's PropertiesFile, but read and written through
// app/SettingsFile.h: JUCE's reader let a damaged file stop the Standalone at every start.

#include "plugin/processor/HostStateCalls.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

namespace wr
{
/** Also what the Standalone does with a last session the plug-in could not restore whole: JUCE's Standalone
    hands its settings to the code that restores the session, which hands them to the plug-in as its keeper.
 */
class StandaloneSettings final : public juce::PropertySet, public LastSessionKeeper, private juce::Timer
{
public:
    /** The settings in `file`, read now; where there is no `file` yet, those in `former` (where an earlier
        version kept them, left as it is), which are written to `file` at the next save. A file read that
        cannot be read is kept aside under a name of its own beside it ("<name>.unreadable",
        "<name>.unreadable-2" ... whichever nothing has yet), and the settings start from nothing; where it
        cannot be moved, nothing is ever written over it. `product` names the application in what the user
        is told. */
    StandaloneSettings (const juce::File& file, const juce::String& product, const juce::File& former = {});
    ~StandaloneSettings() override;

    /** Where the settings of `product` are kept: "<product>.settings" in the user's configuration folder, the
        one the plug-in's preferences are kept in (XDG_CONFIG_HOME where it holds an absolute path, else
        "~/.config"). */
    static juce::File fileOf (const juce::String& product);
    /** Where versions that kept them in "~/.config" whatever XDG_CONFIG_HOME said kept them. */
    static juce::File formerFileOf (const juce::String& product);

    /** Writes the settings if they changed since they were last written; false where writing failed (why:
        `getSaveError`). */
    bool saveIfNeeded();
    /** Why the last write failed, in the user's words; empty after one that did not. */
    const juce::String& getSaveError() const noexcept { return m_saveError; }

    /** What became of the file read at the start when its session could not be restored. */
    struct KeptSession
    {
        /** The file read. */
        juce::File file;
        /** Where a copy of it was made (nothing where none could be). */
        juce::File copy;
        /** Why none could be, in the user's words. */
        juce::String problem;
    };
    /** Keeps the file read at the start aside, as it was read, under a name of its own beside it
        ("<name>.unrestored", "<name>.unrestored-2" ... whichever nothing has yet), never replacing a file,
        so that the session it holds outlives the settings written later; where no copy can be made,
        nothing is ever written over that file. Only before `forgetReadFile`; nothing (no file) where no
        file was read. */
    KeptSession keepReadFileAside();
    /** Keeps the file read at the start aside (`keepReadFileAside`); what the report says of it (markup),
       also said on the terminal. */
    juce::String keepAside (bool restored) override;
    /** The bytes read at the start are not needed any more. */
    void forgetReadFile();

    /** What became of a file that could not be read, in the user's words; empty when there was none. */
    const juce::String& getNote() const noexcept { return m_note; }
    /** Why no settings can be kept in the folder the file belongs in (it names a file, or nothing can be
        written there), with where it is, in the user's words; empty where the folder can be used. */
    const juce::String& getFolderNote() const noexcept { return m_folderNote; }
    /** Where a file that could not be read was kept aside (nothing where it was read or could not be moved).
     */
    const juce::File& getKeptAside() const noexcept { return m_keptAside; }

private:
    void propertyChanged() override;
    void timerCallback() override;
    bool save();

    juce::File m_file;
    juce::File m_keptAside;
    juce::String m_note;
    juce::String m_folderNote;
    juce::String m_saveError;
    /** The file the settings were read from and its bytes, until `forgetReadFile`. */
    juce::File m_readFrom;
    juce::MemoryBlock m_readBytes;
    bool m_mayWrite = true;
    bool m_needsWriting = false;
};
} // namespace wr
