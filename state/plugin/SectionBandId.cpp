#include "state/plugin/SectionBandId.h"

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
