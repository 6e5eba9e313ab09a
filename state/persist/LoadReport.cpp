#include "state/persist/LoadReport.h"

namespace wr
{
const char* LoadReport::statusKeyOf (LoadRefusal refusal)
{
    switch (refusal)
    {
    case LoadRefusal::newerVersion:
        return loadPresetFailedNewerVersion;
    case LoadRefusal::tooLarge:
        return loadPresetFailedTooLarge;
    case LoadRefusal::notAPreset:
        return loadPresetFailedNotAPreset;
    case LoadRefusal::empty:
        return loadPresetFailedEmpty;
    case LoadRefusal::damaged:
    default:
        return loadPresetFailedDamaged;
    }
}

juce::String LoadReport::compose (const juce::StringArray& errors, const juce::StringArray& warnings)
{
    juce::String text;
    if (!errors.isEmpty())
        text = "Errors:\n- " + errors.joinIntoString ("\n- ") + "\n\n";
    if (!warnings.isEmpty())
        text += "Warnings:\n- " + warnings.joinIntoString ("\n- ") + "\n\n";
    return text;
}
} // namespace wr
