/*
 * Extends the plain section with follower settings, leaving registration in the band to the base
 * constructor.
 */
#include "state/schema/envelope/WarpelSectionEnvState.h"

namespace wr
{
WarpelSectionEnvState::WarpelSectionEnvState (WarpelBandStateBase* band, int sectionIndex)
    : WarpelSectionState (band, sectionIndex)
{
}

WarpelSectionEnvState::~WarpelSectionEnvState() = default;

const TypeDescriptor& WarpelSectionEnvState::getStaticTypeDescriptor()
{
    using D = NonCreatingComplexStateModelDescriptor<WarpelSectionEnvState>;
    static const auto descriptor = buildDescriptor<WarpelSectionEnvState, D> (
        "SectionEnvState",
        [] (auto& builder)
        {
            // The base members are declared explicitly, since this builder starts empty; without
            // this call the description would lack "lfo".
            WarpelSectionState::describeMembers (builder);
            builder.member ("envelopeFollower", &WarpelSectionEnvState::envelopeFollower);
        });
    return *descriptor;
}
} // namespace wr
