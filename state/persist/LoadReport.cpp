#include "state/persist/LoadReport.h"

namespace wr
{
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
