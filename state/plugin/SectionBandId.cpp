#include "state/plugin/SectionBandId.h"

#include "state/model/StoredRange.h"

#include <memory>

namespace wr
{
namespace
{
    /** Each band as a warning names it. */
    const char* const bandNames[Defs::kNumBands] = {"the low band", "the mid band", "the high band"};
    constexpr size_t namePrefix = 4; // "the "

    const char* nameOfBand (int band) noexcept
    {
        return band >= 0 && band < Defs::kNumBands ? bandNames[band] : nullptr;
    }
} // namespace

juce::String SectionBandId::getBandSuffix (Defs::Band band)
{
    const auto* name = nameOfBand (static_cast<int> (band));
    return name != nullptr ? " (" + juce::String (name + namePrefix) + ")" : juce::String();
}

juce::String SectionBandId::getDisplayName (const juce::String& moduleName, int numSections,
                                            const juce::String& sectionName, Defs::Band band)
{
    juce::String name (moduleName);
    if (numSections > 1)
        name << " " << sectionName;
    return name + getBandSuffix (band);
}

void StoredRecordRule<SectionBandId>::hold (SectionBandId& value, const StateModel& node,
                                            ServiceProvider* services)
{
    const auto none = SectionBandId::none();
    if (value.localSectionIndex < SectionBandId::detached().localSectionIndex)
    {
        StoredRangeReadings::note (services, node, value.localSectionIndex, none.localSectionIndex,
                                   "localSectionIndex");
        value.localSectionIndex = none.localSectionIndex;
    }
    // A module id that names no module (the reader's mark of no number among them) aims at no module: the
    // default's would aim a wave that went nowhere at a section of the first module.
    const int id = static_cast<int> (value.warpelId);
    if (id < 0 || id > static_cast<int> (WarpelId::None))
    {
        StoredRangeReadings::note (services, node, id, static_cast<int> (WarpelId::None), "warpelId",
                                   "no module");
        value.warpelId = WarpelId::None;
    }
    // A band past the bands is held to the nearest, as every enumeration of the document is; one stored as
    // no number takes the default's.
    const int band = static_cast<int> (value.band);
    if (nameOfBand (band) == nullptr)
    {
        const int kept = band == PrimitiveForms::noNumber ? static_cast<int> (none.band)
                                                          : juce::jlimit (0, Defs::kNumBands - 1, band);
        StoredRangeReadings::note (services, node, band, kept, "band", nameOfBand (kept));
        value.band = static_cast<Defs::Band> (kept);
    }
}

const TypeDescriptor& TypeDescriptorBindingProvider<SectionBandId>::getTypeDescriptorBinding()
{
    static const std::unique_ptr<ClassDescriptor<SectionBandId>> descriptor (
        ClassDescriptorBuilder<SectionBandId> ("SectionBandId")
            .member ("warpelId", &SectionBandId::warpelId)
            .member ("localSectionIndex", &SectionBandId::localSectionIndex)
            .member ("band", &SectionBandId::band)
            .build());
    return *descriptor;
}
} // namespace wr
