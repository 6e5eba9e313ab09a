#pragma once

#include "state/model/BoolState.h"
#include "state/model/EnumState.h"
#include "state/model/FloatState.h"
#include "state/schema/base/SchemaDescriptors.h"
#include "state/schema/envelope/EnvelopeFollowerEnums.h"

namespace wr
{
/** The settings of one section's envelope follower, all continuous values normalised to 0 .. 1.

    "expanded" only says whether the follower's panel is shown expanded; it is never stored. */
class EnvelopeFollowerWarpelRackState : public DescribedComplexStateModel<EnvelopeFollowerWarpelRackState>
{
public:
    EnvelopeFollowerWarpelRackState();
    ~EnvelopeFollowerWarpelRackState() override;

    /** The "WarpelRackEnvelopeFollowerState" description; it creates default states. */
    static const TypeDescriptor& getStaticTypeDescriptor();

    BoolState active{false};
    BoolState expanded{false};
    EnumState<EnvelopeFollowerWarpelRackMode> mode{EnvelopeFollowerWarpelRackMode::Add};
    BoolState useSidechain{false};
    BoolState filterSetupIsFree{false};
    FloatState hpCutoff{0.0f};
    FloatState lpCutoff{1.0f};
    FloatState threshold{0.0f};
    FloatState amount{0.5f};
    EnumState<EnvelopeFollowerWarpelRackDepth> depth{EnvelopeFollowerWarpelRackDepth::Depth0};
    FloatState attack{0.1f};
    FloatState hold{0.0f};
    FloatState release{0.2f};
    BoolState autoRelease{false};
    FloatState knee{0.5f};
    FloatState offset{0.5f};
    FloatState makeup{0.0f};
    BoolState autoMakeup{false};
};
} // namespace wr
