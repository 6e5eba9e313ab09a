#include "state/plugin/SectionBandId.h"

#include "state/model/StoredRange.h"

#include <memory>

namespace wr
{
juce::String SectionBandId::getBandSuffix (Defs::Band band)
{
    switch (band)
    {
    case Defs::Band::Low:
        return " (low band)";
    case Defs::Band::Mid:
        return " (mid band)";
    case Defs::Band::High:
        return " (high band)";
    }
    return {};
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
    // The reader's mark of no number, left in the record, would be saved back as a number.
    if (static_cast<int> (value.warpelId) == PrimitiveForms::noNumber)
    {
        StoredRangeReadings::note (services, node, PrimitiveForms::noNumber, static_cast<int> (none.warpelId),
                                   "warpelId");
        value.warpelId = none.warpelId;
    }
    if (static_cast<int> (value.band) == PrimitiveForms::noNumber)
    {
        StoredRangeReadings::note (services, node, PrimitiveForms::noNumber, static_cast<int> (none.band),
                                   "band");
        value.band = none.band;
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
