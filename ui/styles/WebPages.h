#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** The maker's web pages the editor links to: configuration of the program, not user settings. */
namespace WebPages
{
    /** The maker's web site (the maker logo's link). */
    inline const juce::String site{"https://www.quorvane.com"};
    /** The product's page (the product logo's link). */
    inline const juce::String product = site + "/warpelrack";
    /** The tutorials (the HELP section). */
    inline const juce::String tutorials = site + "/warpelrack-tutorials";
    /** The welcome page (the welcome screen). */
    inline const juce::String welcome = site + "/welcome";
    /** The update page for a program version (the HELP section's update entry). */
    inline juce::String update (const juce::String& version)
    {
        return site + "/update?product=wr&version=" + version;
    }
} // namespace WebPages
} // namespace wr
