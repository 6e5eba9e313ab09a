#include "state/schema/base/WarpelBandStateBase.h"

namespace wr
{
WarpelBandStateBase::WarpelBandStateBase (WarpelId warpelId) : m_warpelId (warpelId) {}

WarpelBandStateBase::~WarpelBandStateBase() = default;

WarpelSectionState* WarpelBandStateBase::getSection (int localSectionIndex) const
{
    if ((unsigned)localSectionIndex < (unsigned)m_sections.size())
        return m_sections[(size_t)localSectionIndex];
    return nullptr;
}

const TypeDescriptor& WarpelBandStateBase::getStaticTypeDescriptor()
{
    using D = NonCreatingComplexStateModelDescriptor<WarpelBandStateBase>;
    static const auto descriptor = buildDescriptor<WarpelBandStateBase, D> (
        "WarpelBandStateBase", [] (auto& builder) { describeMembers (builder); });
    return *descriptor;
}
} // namespace wr
