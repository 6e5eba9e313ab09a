#pragma once

#include "state/model/ArrayModel.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelStateBase.h"

namespace wr
{
/** The template between `WarpelStateBase` and each concrete module state TState with bands TBand: one LFO
    link flag per section of a band ("linkLfosInSections", all on) and the three band states ("bands",
    Low, Mid, High). TBand::kNumSections gives the number of sections.

    A set link flag keeps that section's LFO settings equal across the three bands. */
template <class TState, class TBand> class WarpelState : public WarpelStateBase
{
public:
    static constexpr int kNumSections = TBand::kNumSections;
    using LinkFlags = ArrayModel<BoolState, kNumSections>;
    using Bands = EnumArrayModel<TBand, Defs::Band>;

    explicit WarpelState (WarpelStateList* rootModuleStates, WarpelId warpelId)
        : WarpelStateBase (rootModuleStates, warpelId)
    {
        // The array's own factory makes flags that are off; a module starts with every section linked.
        for (int i = 0; i < linkLfosInSections.size(); ++i)
        {
            auto* flag = linkLfosInSections.getElement (i);
            flag->m_value = true;
            flag->m_default = true;
        }
    }

    const TypeDescriptor& getTypeDescriptor() const override { return TState::getStaticTypeDescriptor(); }
    StateModel* createNew() const override { return nullptr; }

    WarpelBandStateBase* getBand (int bandIndex) const override { return getTypedBand (bandIndex); }

    TBand* getTypedBand (int bandIndex) const
    {
        if ((unsigned)bandIndex < (unsigned)bands.size())
            return bands.getElement (bandIndex);
        return nullptr;
    }

    BoolState* getLinkLfosInSection (SectionId sectionId) const override
    {
        if ((unsigned)sectionId.localSectionIndex < (unsigned)linkLfosInSections.size())
            return linkLfosInSections.getElement (sectionId.localSectionIndex);
        return nullptr;
    }

    /** The members every module state declares, in order: the base members, then the link flags and the
        bands. The module adds its own members after these. */
    template <class D> static void describeMembers (ClassDescriptorBuilder<TState, D>& builder)
    {
        WarpelStateBase::describeMembers (builder);
        builder.template member<LinkFlags> ("linkLfosInSections", &WarpelState::linkLfosInSections)
            .template member<Bands> ("bands", &WarpelState::bands);
    }

    /** The module state's description: the members above under the module's type name. */
    template <class Describe>
    static std::unique_ptr<NonCreatingComplexStateModelDescriptor<TState>>
    buildModuleDescriptor (const juce::String& typeName, Describe describeOwnMembers)
    {
        using D = NonCreatingComplexStateModelDescriptor<TState>;
        return buildDescriptor<TState, D> (typeName,
                                           [&] (auto& builder)
                                           {
                                               describeMembers (builder);
                                               describeOwnMembers (builder);
                                           });
    }

    LinkFlags linkLfosInSections;
    Bands bands;
};

/** The description of a concrete band state TBand: "mix", then the band's own members. */
template <class TBand, class Describe>
std::unique_ptr<ComplexStateModelDescriptor<TBand>> buildBandDescriptor (const juce::String& typeName,
                                                                         Describe describeOwnMembers)
{
    using D = ComplexStateModelDescriptor<TBand>;
    return buildDescriptor<TBand, D> (typeName,
                                      [&] (auto& builder)
                                      {
                                          WarpelBandStateBase::describeMembers (builder);
                                          describeOwnMembers (builder);
                                      });
}
} // namespace wr
