#pragma once

// The Standalone's settings (its audio and MIDI set-up, its window's place, the plug-in's state), kept in the
// file JUCE's Standalone names and in the form of JUCE's PropertiesFile, but read and written through
// app/SettingsFile.h: JUCE's reader let a damaged file stop the Standalone at every start.

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

namespace wr
{
class StandaloneSettings final : public juce::PropertySet, private juce::Timer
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

    /** Writes the settings if they changed since they were last written; false where writing failed. */
    bool saveIfNeeded();

    /** What became of a file that could not be read, in the user's words; empty when there was none. */
    const juce::String& getNote() const noexcept { return m_note; }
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
    bool m_mayWrite = true;
    bool m_needsWriting = false;
};
} // namespace wr
