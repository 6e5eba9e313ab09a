#pragma once

#include "runtime/prefs/PreferenceKey.h"

namespace wr
{
/** The user preferences that the program reads and writes, one key object each. Built once, under
    their guards, during static initialisation; immutable afterwards and usable from any thread.
    The values are text; what each means and its default when empty is up to its readers. */
namespace PreferenceKeys
{
    /** The library user name that the web service returned. */
    inline const PreferenceKey username{"Username"};
    /** "Yes" shows the legacy presets in the library. */
    inline const PreferenceKey showLegacyPresets{"ShowLegacyPresets"};
    /** Editor scale in percent. */
    inline const PreferenceKey scaling{"Scaling"};
    /** "highContrast" selects the high-contrast colour scheme. */
    inline const PreferenceKey colourMode{"ColourMode"};
    /** "Y" switches the constant base latency on, any other non-empty value off. */
    inline const PreferenceKey useConstantBaseLatency{"UseConstantBaseLatency"};
    /** Minutes since 1970 at which the user last answered the sound-file download question. */
    inline const PreferenceKeyWithVersionAndVariant downloadFileDialog{"DownloadFileDialog"};
    /** How many notes may play waves at the same time. */
    inline const PreferenceKeyWithVersionAndVariant masterPolyphony{"MasterPolyphony"};
    /** "Yes" makes new wave edits snap to the grid. */
    inline const PreferenceKey snapToGridByDefault{"SnapToGridByDefault"};
    /** Seconds since 1970 of the last update check. */
    inline const PreferenceKeyWithVersionAndVariant lastUpdateCheck{"LastUpdateCheck"};
    /** "Y" when the last update check reached the service. */
    inline const PreferenceKeyWithVersionAndVariant lastUpdateCheckWorked{"LastUpdateCheckWorked"};
    /** The message of the last update check. */
    inline const PreferenceKeyWithVersionAndVariant lastUpdateCheckMessage{"LastUpdateCheckMessage"};
    /** Full path of a texts file that replaces the built-in text catalogue. */
    inline const PreferenceKey textsFilePath{"TextsFilePath"};
    /** Milliseconds since 1970 at which the last library sync was started. */
    inline const PreferenceKey sync{"Sync"};

    /** Settings of the web service, read through "resources/constants/ServiceSettings.h", which
        checks them and falls back to the built-in values. */
    inline const PreferenceKey webServiceAddress{"WebServiceAddress"};
    inline const PreferenceKey webServiceAccessToken{"WebServiceAccessToken"};
    inline const PreferenceKey crashLogKey{"CrashLogKey"};
} // namespace PreferenceKeys
} // namespace wr
