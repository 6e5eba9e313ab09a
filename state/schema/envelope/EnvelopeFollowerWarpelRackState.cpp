/*
 * Builds the shared description that maps the follower's settings to named members of its document
 * form. It uses the creating descriptor type, unlike the section and module bases, so a follower
 * state can be made through its description.
 */
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"

namespace wr
{
// The starting values come from the member initialisers in the class, so a changed default there
// also changes what a newly created state holds.
EnvelopeFollowerWarpelRackState::EnvelopeFollowerWarpelRackState() = default;

EnvelopeFollowerWarpelRackState::~EnvelopeFollowerWarpelRackState() = default;

const TypeDescriptor& EnvelopeFollowerWarpelRackState::getStaticTypeDescriptor()
{
    using S = EnvelopeFollowerWarpelRackState;
    using D = ComplexStateModelDescriptor<S>;
    // The description is built on the first call and reused by later ones; callers receive a
    // reference to this one object and must not delete it.
    static const auto descriptor =
        buildDescriptor<S, D> ("WarpelRackEnvelopeFollowerState",
                               [] (auto& builder)
                               {
                                   // These strings name the members independently of the C++
                                   // fields, so renaming a field leaves its name here as it was.
                                   // Only "expanded" carries the transient flag, which keeps the
                                   // panel's display state out of storage.
                                   builder.member ("active", &S::active)
                                       .member ("expanded", &S::expanded, {&TransientFlag::instance()})
                                       .member ("mode", &S::mode)
                                       .member ("useSidechain", &S::useSidechain)
                                       .member ("filterSetupIsFree", &S::filterSetupIsFree)
                                       .member ("hpCutoff", &S::hpCutoff)
                                       .member ("lpCutoff", &S::lpCutoff)
                                       .member ("threshold", &S::threshold)
                                       .member ("amount", &S::amount)
                                       .member ("depth", &S::depth)
                                       .member ("attack", &S::attack)
                                       .member ("hold", &S::hold)
                                       .member ("release", &S::release)
                                       .member ("autoRelease", &S::autoRelease)
                                       .member ("knee", &S::knee)
                                       .member ("offset", &S::offset)
                                       .member ("makeup", &S::makeup)
                                       .member ("autoMakeup", &S::autoMakeup);
                               });
    return *descriptor;
}
} // namespace wr
