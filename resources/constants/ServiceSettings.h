#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** The addresses and credentials of the maker's web service.

    Each is a setting read from the user preferences at the moment it is asked for, with a built-in
    default that applies when the setting is empty or not of the expected form. Keys and tokens are
    secrets: callers pass them on to the service and never log, show or store them elsewhere. */
namespace ServiceSettings
{
    /** The web service's base address, "https://" and a host, without a trailing slash. A stored
        address that is not HTTPS, or not a plain base address, is ignored. */
    juce::String getWebServiceAddress();

    /** The update page: the base address, "/update?product=wr&version=" and the program version. */
    juce::String getUpdatePageAddress();

    /** The tutorials page of the maker's web site. */
    juce::String getTutorialsPageAddress();

    /** The key from which a crash-log report's digest is derived: 512 hexadecimal digits. */
    juce::String getCrashLogKey();

    /** The token of the preset library's connection to the service: 32 lower-case letters and digits. */
    juce::String getWebServiceAccessToken();

    /** The built-in values. */
    extern const char* const defaultWebServiceAddress;
    extern const char* const defaultCrashLogKey;
    extern const char* const defaultWebServiceAccessToken;
} // namespace ServiceSettings
} // namespace wr
