#pragma once

#include "resources/embedded/BinaryObject.h"
#include "state/schema/base/WarpelId.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace wr
{
/** One named group of a section's factory waves: nine embedded ".wave" resources, each with the name under
    which the wave is offered (the name may be empty). */
struct WarpelFactoryWave
{
    static constexpr int numWaves = 9;

    struct Entry
    {
        const BinaryObject* resource = nullptr;
        juce::String name;
    };

    juce::String name;
    std::array<Entry, numWaves> waves;
};

/** What the factory-wave provider and the favourite-wave handler read of the module configurations. The
    module registry implements it over its table; this layer sits below the registry and so reaches it only
    through this interface.

    Every id of 0 .. kNumWarpelIds - 1 is answered; the registry is built once and read-only afterwards, so
    any thread may ask. */
class WarpelWaveConfigs
{
public:
    virtual ~WarpelWaveConfigs() = default;

    /** The module's name; its favourite waves live in the folder of this name. */
    virtual const juce::String& getName (WarpelId id) const = 0;

    /** Whether the module is created, shown and processed in this build. */
    virtual bool isEnabled (WarpelId id) const = 0;

    /** Whether the module offers factory and favourite waves. */
    virtual bool hasFavouriteWaves (WarpelId id) const = 0;

    virtual int getNumSections (WarpelId id) const = 0;

    /** The factory-wave groups of a section of the module, 0 <= section < getNumSections (id). */
    virtual const std::vector<WarpelFactoryWave>& getFactoryWaves (WarpelId id, int section) const = 0;
};
} // namespace wr
