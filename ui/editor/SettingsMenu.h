#pragma once

namespace wr
{
class AudioEditor;

/** The editor's entries of the main menu's "PRESET" and "SETTINGS" sections: the start-up preset, the
    favourite-wave export, "High Contrast", trigger smoothing and the constant base latency. Registered once
    when the editor builds its UI; each entry is evaluated as the menu opens. */
namespace SettingsMenu
{
void registerSections (AudioEditor& editor);

/** "High Contrast": switches the "ColourMode" preference between "highContrast" and "default" (any other value
    becomes "highContrast") and reports that the scheme shows in the next editor. */
void toggleHighContrast (AudioEditor& editor);
} // namespace SettingsMenu
} // namespace wr
