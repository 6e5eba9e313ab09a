#pragma once

#include "state/plugin/RecordStateModelDescriptor.h"
#include "state/schema/base/WarpelId.h"
#include "state/types/ComplexTypeDescriptor.h"

namespace wr
{
/** A `SectionId` is stored as "SectionId" with the ints "warpelId" and "localSectionIndex"; a fresh value is
    the first section of the Time module. */
template <> struct TypeDescriptorBindingProvider<SectionId>
{
    static const TypeDescriptor& getTypeDescriptorBinding();
};

/** A `SimpleStateModel<SectionId>` is stored as its record, under the member's key. */
template <> struct SimpleStateModelDescriptorProvider<SectionId>
{
    static const TypeDescriptor& get() { return RecordStateModelDescriptor<SectionId>::getInstance(); }
};

/** The fallbacks of the section-configuration lookup, which never fails: an id above the last module
    (taken as unsigned) means module 0, and an index outside the module's sections means its first section. */
namespace SectionLookup
{
    int moduleIndexFor (WarpelId warpelId) noexcept;
    int sectionIndexFor (int localSectionIndex, int numSectionsOfModule) noexcept;
} // namespace SectionLookup
} // namespace wr
