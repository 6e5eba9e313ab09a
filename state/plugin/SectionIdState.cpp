/*
 * Describes the stored form of a section id and maps out-of-range ids and indices to position 0.
 */
#include "state/plugin/SectionIdState.h"

#include <memory>

namespace wr
{
const TypeDescriptor& TypeDescriptorBindingProvider<SectionId>::getTypeDescriptorBinding()
{
    static const std::unique_ptr<ClassDescriptor<SectionId>> descriptor (
        ClassDescriptorBuilder<SectionId> ("SectionId")
            .member ("warpelId", &SectionId::warpelId)
            .member ("localSectionIndex", &SectionId::localSectionIndex)
            .build());
    return *descriptor;
}

namespace SectionLookup
{
    int moduleIndexFor (WarpelId warpelId) noexcept
    {
        // As unsigned, a negative id turns huge (-1 becomes 4294967295), so the single upper check
        // sends it to module 0 too.
        const auto index = static_cast<std::uint32_t> (static_cast<std::int32_t> (warpelId));
        return index > static_cast<std::uint32_t> (kNumWarpelIds - 1) ? 0 : static_cast<int> (index);
    }

    int sectionIndexFor (int localSectionIndex, int numSectionsOfModule) noexcept
    {
        // A count of 0 also gives 0, so the result is an index only for modules with sections.
        if (localSectionIndex < 0 || localSectionIndex >= numSectionsOfModule)
            return 0;
        return localSectionIndex;
    }
} // namespace SectionLookup
} // namespace wr
