#pragma once

#include "state/plugin/RecordStateModelDescriptor.h"
#include "state/schema/base/WarpelId.h"
#include "state/schema/split/BandSplitEnums.h"
#include "state/types/ComplexTypeDescriptor.h"

#include <cstdint>

namespace wr
{
/** One band of one section of one module: the target a user wave is fired to.

    The default (module 0, section -1, mid band) names no section; any negative section index means none
    (-2 marks a target detached by a quick preset transfer). A document's fields are read as stored but what
    no version writes (see `StoredRecordRule`): consumers check the module id and the section index against
    their tables before they look anything up.
*/
struct SectionBandId
{
    WarpelId warpelId = firstWarpelId;
    std::int32_t localSectionIndex = -1;
    Defs::Band band = Defs::Band::Mid;

    bool operator== (const SectionBandId& other) const noexcept
    {
        return warpelId == other.warpelId && localSectionIndex == other.localSectionIndex &&
               band == other.band;
    }
    bool operator!= (const SectionBandId& other) const noexcept { return !operator== (other); }

    /** Whether the value names a section: index 0 or more and one of the module ids. */
    bool namesSection() const noexcept
    {
        const auto id = static_cast<std::int32_t> (warpelId);
        return localSectionIndex >= 0 && id >= 0 && id < kNumWarpelIds;
    }

    /** No section: what an absent user wave aims at (the default). */
    static SectionBandId none() noexcept { return {}; }

    /** No section, marked as a target that a quick preset transfer detached. */
    static SectionBandId detached() noexcept { return {firstWarpelId, -2, Defs::Band::Mid}; }

    /** " (low band)", " (mid band)" or " (high band)"; empty for a band outside 0 to 2. */
    static juce::String getBandSuffix (Defs::Band band);

    /** The target as the user wave buttons show it: the module's name, the section's name when the module has
        more than one section, then the band. */
    static juce::String getDisplayName (const juce::String& moduleName, int numSections,
                                        const juce::String& sectionName, Defs::Band band);
};

/** Stored as "SectionBandId" with the ints "warpelId", "localSectionIndex" and "band". */
template <> struct TypeDescriptorBindingProvider<SectionBandId>
{
    static const TypeDescriptor& getTypeDescriptorBinding();
};

/** A section index below -2 (what no version writes, the reader's mark of no number included) becomes -1,
    no section; a module id outside 0 to 14 (or no number) becomes `WarpelId::None`, no module; a band outside
    the bands becomes the nearest, and one stored as no number the default's. Each is named in the load's
    warnings, with what it now stands for. */
template <> struct StoredRecordRule<SectionBandId>
{
    static void hold (SectionBandId& value, const StateModel& node, ServiceProvider* services);
};

template <> struct SimpleStateModelDescriptorProvider<SectionBandId>
{
    static const TypeDescriptor& get() { return RecordStateModelDescriptor<SectionBandId>::getInstance(); }
};
} // namespace wr
