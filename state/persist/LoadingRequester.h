#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace wr
{
/** Who asked for a load; stored in the loaded document's metadata and naming the environment it gets. */
enum class LoadingRequester : int32_t
{
    Default = 0,
    Daw = 1,
    PresetManager = 2,
    Unknown = 3
};

/** The environment name of a requester: "Default", "Daw", "PresetManager" or "Unknown" (also for values
    outside the enumeration). */
const juce::String& getRequesterName (LoadingRequester requester);
} // namespace wr
