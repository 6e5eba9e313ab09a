#pragma once

namespace wr
{
class AudioEditor;

/** The editor's entries of the main menu: in "PRESET" the start-up preset, the favourite-wave import and
   export and the selected module's reset sub-menu; in "NOISE & REVERB FILES" the two user folders; in
   "SETTINGS" "High Contrast", trigger smoothing and the constant base latency; for library administrators, in
    "ADMIN: SETUP", the text source file and the normalisation of user impulse responses. Registered once when
    the editor builds its UI; each entry is evaluated as the menu opens. */
namespace SettingsMenu
{
    void registerSections (AudioEditor& editor);

    /** "High Contrast": switches the "ColourMode" preference between "highContrast" and "default" (any other
       value becomes "highContrast") and reports that the scheme shows in the next editor. */
    void toggleHighContrast (AudioEditor& editor);
} // namespace SettingsMenu
} // namespace wr
