#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace wr
{
/** The editor frame's small rules that need no window: the stored scale, the host's scale factor, the
    "SCALING" menu entries and the tip line's resting text. */
namespace FrameRules
{
    /** The scale that a stored "Scaling" text asks for: its leading decimal integer (after optional blanks
       and a sign; none gives 0) when that is one of `allowedScales`, else 100. Text of any length is read
       without overflow. */
    int storedScale (const juce::String& text, const std::vector<int>& allowedScales);

    /** The host scale factor to keep after the host offers `offered`: the offer when it is a finite positive
        number, else `previous` (a factor of zero, below zero or NaN would divide the display fit). */
    float acceptedHostScale (float previous, float offered) noexcept;

    /** One entry of the "SCALING" menu section. */
    struct ScaleEntry
    {
        int percent = 100;
        juce::String text;
        bool enabled = false;
        bool ticked = false;
    };

    /** The section's entries, one per allowed scale in list order: "<percent>%", enabled when not above
        `maxScale`, ticked when it is `currentScale`. */
    std::vector<ScaleEntry> scaleEntries (const std::vector<int>& allowedScales, int maxScale,
                                          int currentScale);

    /** The tip line's resting text for a program version: empty for an alpha or beta build (a version
       containing "a" or "b"), else the catalogue's "extendedWelcome" naming the product without its trailing
       number. */
    juce::String welcomeText (const juce::String& version);
} // namespace FrameRules
} // namespace wr
