#include "ui/editor/FrameRules.h"

#include "runtime/files/ProductFolders.h"
#include "texts/Texts.h"

#include <algorithm>
#include <cmath>

namespace wr::FrameRules
{
namespace
{
    /** The leading decimal integer of a text, saturated far above any scale so that long digit runs cannot
        overflow. */
    int leadingInteger (const juce::String& text)
    {
        constexpr int saturation = 1000000;
        auto p = text.getCharPointer();
        while (*p == ' ' || *p == '\t')
            ++p;
        bool negative = false;
        if (*p == '-' || *p == '+')
            negative = (*p++ == '-');

        int value = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
            value = std::min (saturation, value * 10 + static_cast<int> (*p - '0'));
        return negative ? -value : value;
    }
} // namespace

int storedScale (const juce::String& text, const std::vector<int>& allowedScales)
{
    const int requested = leadingInteger (text);
    const bool allowed =
        std::find (allowedScales.begin(), allowedScales.end(), requested) != allowedScales.end();
    return allowed ? requested : 100;
}

float acceptedHostScale (float previous, float offered) noexcept
{
    return std::isfinite (offered) && offered > 0.0f ? offered : previous;
}

std::vector<ScaleEntry> scaleEntries (const std::vector<int>& allowedScales, int maxScale, int currentScale)
{
    std::vector<ScaleEntry> entries;
    entries.reserve (allowedScales.size());
    for (const int percent : allowedScales)
        entries.push_back (
            {percent, juce::String (percent) + "%", percent <= maxScale, percent == currentScale});
    return entries;
}

juce::String welcomeText (const juce::String& version)
{
    if (version.containsChar ('a') || version.containsChar ('b'))
        return {};
    const auto baseName = juce::String (ProductInfo::displayName).trimCharactersAtEnd ("0123456789 ");
    return Texts::get().extendedWelcome.format ({{"basePluginName", baseName}, {"pluginVersion", version}});
}
} // namespace wr::FrameRules
