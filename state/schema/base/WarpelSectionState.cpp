/*
 * Links a section to its band during construction, copying the band's module id and adding the
 * section to the band's list.
 */
#include "state/schema/base/WarpelSectionState.h"

#include "state/schema/base/WarpelBandStateBase.h"

namespace wr
{
WarpelSectionState::WarpelSectionState (WarpelBandStateBase* band, int sectionIndex)
    : m_warpelId (band != nullptr ? band->m_warpelId : WarpelId::None), m_sectionIndex (sectionIndex)
{
    // The band's base part must already be constructed here; `sectionIndex` is stored as given,
    // not compared with the list position.
    if (band != nullptr)
        band->m_sections.push_back (this);
}

WarpelSectionState::~WarpelSectionState() = default;

const TypeDescriptor& WarpelSectionState::getStaticTypeDescriptor()
{
    using D = NonCreatingComplexStateModelDescriptor<WarpelSectionState>;
    static const auto descriptor = buildDescriptor<WarpelSectionState, D> ("SectionState", [] (auto& builder)
                                                                           { describeMembers (builder); });
    return *descriptor;
}
} // namespace wr
