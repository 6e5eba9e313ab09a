/*
 * Looks names up by enumerator value, so the table must keep the enumeration's order; 7 or -1
 * reads entry 3.
 */
#include "state/persist/LoadingRequester.h"

namespace wr
{
const juce::String& getRequesterName (LoadingRequester requester)
{
    static const juce::String names[] = {"Default", "Daw", "PresetManager", "Unknown"};
    const auto index = static_cast<int32_t> (requester);
    return names[index >= 0 && index < 4 ? index : 3];
}
} // namespace wr
