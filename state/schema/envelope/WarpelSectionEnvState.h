#pragma once

#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"

namespace wr
{
/** A section whose modulation an envelope follower can push: the section's LFO ("lfo") and the follower's
    settings ("envelopeFollower"). */
class WarpelSectionEnvState : public WarpelSectionState
{
public:
    explicit WarpelSectionEnvState (WarpelBandStateBase* band = nullptr, int sectionIndex = 0);
    ~WarpelSectionEnvState() override;

    const TypeDescriptor& getTypeDescriptor() const override { return getStaticTypeDescriptor(); }
    EnvelopeFollowerWarpelRackState* getEnvelopeFollowerState() override { return &envelopeFollower; }

    /** The "SectionEnvState" description: "lfo", "envelopeFollower". */
    static const TypeDescriptor& getStaticTypeDescriptor();

    EnvelopeFollowerWarpelRackState envelopeFollower;
};
} // namespace wr
