#include "state/schema/base/WarpelBandStateBase.h"

namespace wr
{
namespace
{
    /** The most sections a module's band has (Delay's send, volume and time). */
    constexpr size_t maxSectionsPerBand = 3;
} // namespace

WarpelBandStateBase::WarpelBandStateBase (WarpelId warpelId) : m_warpelId (warpelId)
{
    // Room for the sections of every band (three at most) at once: growing the list section by section costs
    // a document of 42 bands over sixty allocations where 42 do.
    m_sections.reserve (maxSectionsPerBand);
}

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
