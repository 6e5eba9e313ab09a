#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** The per-user base folders of the XDG base-directory convention.

    JUCE resolves its "application data" folder from user-dirs.dirs, which is not where the
    XDG_CONFIG_HOME and XDG_DATA_HOME variables are defined; these helpers follow the convention
    itself: an absolute path in the variable wins, anything else falls back to the default below
    the home folder. Nothing here creates a folder.
*/
namespace XdgFolders
{
    /** $XDG_CONFIG_HOME, or ~/.config. Preferences live here. */
    juce::File getConfigHome();

    /** $XDG_DATA_HOME, or ~/.local/share. The user's application data lives here. */
    juce::File getDataHome();

    /** XDG_DOCUMENTS_DIR from user-dirs.dirs in the config home, or ~/Documents. */
    juce::File getDocumentsFolder();

    /** The user's home folder. */
    juce::File getHome();
} // namespace XdgFolders
} // namespace wr
