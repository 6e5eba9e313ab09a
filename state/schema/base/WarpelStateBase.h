#pragma once

#include "state/model/BoolState.h"
#include "state/schema/base/SchemaDescriptors.h"
#include "state/schema/base/WarpelId.h"
#include "state/schema/split/BandSplitState.h"

#include <vector>

namespace wr
{
class WarpelBandStateBase;

/** What every module state has: presence in the rack ("VISIBLE"), the power switch ("on"), the band split
    ("split") and the page its wave browser shows ("selectedWaveGroup": factory group k for k >= 0, the
    favourite waves for 1000).

    A module state is built only by the root state, which hands it its list of module states; the state
    appends itself there and remembers its position. Built without a root, its position is -1. */
class WarpelStateBase : public ComplexStateModel
{
public:
    using WarpelStateList = std::vector<WarpelStateBase*>;

    static constexpr int kFavouriteWaveGroup = 1000;

    explicit WarpelStateBase (WarpelStateList* rootModuleStates = nullptr,
                              WarpelId warpelId = WarpelId::None);
    ~WarpelStateBase() override;

    const TypeDescriptor& getTypeDescriptor() const override { return getStaticTypeDescriptor(); }

    /** A module state is never created through its description. */
    StateModel* createNew() const override { return nullptr; }

    /** The band state at an index, or none outside 0 .. 2 (the index is compared as an unsigned number). */
    virtual WarpelBandStateBase* getBand (int bandIndex) const { return nullptr; }

    /** The link flag of the section's local index, or none outside the flags; the module id is not read. */
    virtual BoolState* getLinkLfosInSection (SectionId sectionId) const { return nullptr; }

    /** The "WarpelState" description: "VISIBLE", "on", "split", "selectedWaveGroup". */
    static const TypeDescriptor& getStaticTypeDescriptor();

    /** The description of "selectedWaveGroup": an "int"; a stored number below 0 or above the favourites'
        code 1000 reads as 0, the first factory group. */
    static const TypeDescriptor& getSelectedWaveGroupDescriptor();

    template <class T, class D> static void describeMembers (ClassDescriptorBuilder<T, D>& builder)
    {
        builder.template member<BoolState> ("VISIBLE", &WarpelStateBase::VISIBLE)
            .template member<BoolState> ("on", &WarpelStateBase::on)
            .template member<BandSplitState> ("split", &WarpelStateBase::split)
            // The page the wave browser shows is stored with the document but is no edit of it.
            .template member<SimpleStateModel<int>> ("selectedWaveGroup", &WarpelStateBase::selectedWaveGroup,
                                                     getSelectedWaveGroupDescriptor(),
                                                     {&NoDirtyFlag::instance()});
    }

    BoolState VISIBLE{false};
    BoolState on{false};
    BandSplitState split;
    SimpleStateModel<int> selectedWaveGroup{0};

    WarpelId m_warpelId;
    int32_t m_moduleListIndex = -1;
};
} // namespace wr
