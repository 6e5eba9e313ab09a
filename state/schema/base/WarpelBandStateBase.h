#pragma once

#include "state/model/FloatState.h"
#include "state/schema/base/SchemaDescriptors.h"
#include "state/schema/base/WarpelId.h"

#include <vector>

namespace wr
{
class WarpelSectionState;

/** What every band state of a module has: the band's dry/wet mix and the list of its sections.

    The sections are members of the concrete band state; each appends itself to `m_sections` while it is
    constructed, in local section index order. The list does not own them. */
class WarpelBandStateBase : public ComplexStateModel
{
public:
    explicit WarpelBandStateBase (WarpelId warpelId = WarpelId::None);
    ~WarpelBandStateBase() override;

    const TypeDescriptor& getTypeDescriptor() const override { return getStaticTypeDescriptor(); }
    StateModel* createNew() const override { return nullptr; }

    /** The section at a local section index, or none outside the list. */
    WarpelSectionState* getSection (int localSectionIndex) const;

    /** The "WarpelBandStateBase" description: the member "mix". */
    static const TypeDescriptor& getStaticTypeDescriptor();

    template <class T, class D> static void describeMembers (ClassDescriptorBuilder<T, D>& builder)
    {
        builder.template member<FloatState> ("mix", &WarpelBandStateBase::mix);
    }

    FloatState mix{1.0f};

    WarpelId m_warpelId;
    std::vector<WarpelSectionState*> m_sections;

protected:
    /** Replaces a member's default right after construction: sets the value through the member's current
        modifier and makes it the member's default too, so that a reset returns to this value. */
    template <class Node, class Value> static void overrideDefault (Node& member, const Value& value)
    {
        member.getSimpleModifier()->setValue (value, member.getDefaultContext());
        member.m_default = value;
    }
};

/** The template between `WarpelBandStateBase` and each concrete band state TBand, whose sections are
    numbered by TSectionIndex. A concrete band creates new bands with every default. */
template <class TBand, class TSectionIndex> class WarpelBandState : public WarpelBandStateBase
{
public:
    using SectionIndex = TSectionIndex;
    using WarpelBandStateBase::WarpelBandStateBase;

    StateModel* createNew() const override { return new TBand(); }
    const TypeDescriptor& getTypeDescriptor() const override { return TBand::getStaticTypeDescriptor(); }
};
} // namespace wr
