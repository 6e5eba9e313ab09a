#pragma once

#include "state/schema/base/SchemaDescriptors.h"
#include "state/schema/base/WarpelId.h"
#include "state/schema/lfo/WarpelLfoState.h"

namespace wr
{
class EnvelopeFollowerWarpelRackState;
class WarpelBandStateBase;

/** One section of a module band: the modulated parameter together with the LFO that moves it.

    A section constructed with its band takes the band's module id and appends itself to the band's list of
    sections, so its position there is its local section index. Sections exist only inside their band, so
    their description creates none. */
class WarpelSectionState : public ComplexStateModel
{
public:
    explicit WarpelSectionState (WarpelBandStateBase* band = nullptr, int sectionIndex = 0);
    ~WarpelSectionState() override;

    const TypeDescriptor& getTypeDescriptor() const override { return getStaticTypeDescriptor(); }
    StateModel* createNew() const override { return nullptr; }

    /** The section's envelope-follower settings; none for a section without follower. */
    virtual EnvelopeFollowerWarpelRackState* getEnvelopeFollowerState() { return nullptr; }

    SectionId getSectionId() const { return {m_warpelId, m_sectionIndex}; }

    /** The "SectionState" description: the member "lfo". */
    static const TypeDescriptor& getStaticTypeDescriptor();

    /** Declares the members of a plain section, for descriptions of derived sections. */
    template <class T, class D> static void describeMembers (ClassDescriptorBuilder<T, D>& builder)
    {
        builder.template member<WarpelLfoState> ("lfo", &WarpelSectionState::lfo);
    }

    WarpelLfoState lfo;

    WarpelId m_warpelId;
    int32_t m_sectionIndex;
};
} // namespace wr
