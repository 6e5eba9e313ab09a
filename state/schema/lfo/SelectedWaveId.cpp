#include "state/schema/lfo/SelectedWaveId.h"

#include "state/model/StoredRange.h"

#include <memory>

namespace wr
{
int32_t SelectedWaveId::getButtonCode() const
{
    if (group < 0 || localIndex < 0)
        return 0;
    return group * 1000 + localIndex + 1;
}

SelectedWaveId SelectedWaveId::sanitised() const
{
    SelectedWaveId kept = *this;
    // Factory groups run from 1 up to below the favourites' code; anything above names no collection, and
    // nothing below "none" was ever written.
    if (kept.group < kNoGroup || kept.group > kFavouriteGroup)
        kept.group = kNoGroup;
    const int count = kept.group == kUserWaveGroup    ? kNumUserWaves
                      : kept.group == kFavouriteGroup ? kNumFavourites
                                                      : -1;
    if (kept.localIndex < -1 || (count >= 0 && kept.localIndex >= count))
        kept.localIndex = -1;
    return kept;
}

int32_t automatedWaveButtonFor (const SelectedWaveId& id)
{
    if (id.group < 0 || id.localIndex < 0)
        return 0;
    if (id.group == SelectedWaveId::kUserWaveGroup && id.localIndex < SelectedWaveId::kNumUserWaves)
        return id.localIndex + 1;
    return 0;
}

SelectedWaveId selectedWaveIdForAutomatedButton (int32_t automatedWaveButton)
{
    if (automatedWaveButton >= 1 && automatedWaveButton <= SelectedWaveId::kNumUserWaves)
        return {SelectedWaveId::kUserWaveGroup, automatedWaveButton - 1};
    return {};
}

//==============================================================================
const TypeDescriptor& TypeDescriptorBindingProvider<SelectedWaveId>::getTypeDescriptorBinding()
{
    static const std::unique_ptr<ClassDescriptor<SelectedWaveId>> descriptor (
        ClassDescriptorBuilder<SelectedWaveId> ("SelectedWaveId")
            .member ("group", &SelectedWaveId::group)
            .member ("localIndex", &SelectedWaveId::localIndex)
            .build());
    return *descriptor;
}

SelectedWaveIdNodeDescriptor::SelectedWaveIdNodeDescriptor()
    : DiverseTypeDescriptor (getTypeDescriptor<SelectedWaveId>().m_name),
      m_valueType (&getTypeDescriptor<SelectedWaveId>())
{
}

void* SelectedWaveIdNodeDescriptor::create() const
{
    return new SimpleStateModel<SelectedWaveId>();
}

void SelectedWaveIdNodeDescriptor::visitContent (ValueVisitor& visitor, void* value) const
{
    auto& node = *static_cast<SimpleStateModel<SelectedWaveId>*> (value);
    const bool reading = visitor.writesValues() || visitor.changesValues();

    SelectedWaveId temporary = reading ? SelectedWaveId{} : node.m_value;
    visitor.visitDiverse (*m_valueType, &temporary);
    if (!reading)
        return;
    // Each field changed is named in the load's warnings, as the section selections are.
    const auto kept = temporary.sanitised();
    if (kept.group != temporary.group)
        StoredRangeReadings::note (visitor.getServiceProvider(), node, temporary.group, kept.group, "group");
    if (kept.localIndex != temporary.localIndex)
        StoredRangeReadings::note (visitor.getServiceProvider(), node, temporary.localIndex, kept.localIndex,
                                   "localIndex");
    node.m_value = kept;
}

void SelectedWaveIdNodeDescriptor::visitContentType (TypeVisitor& visitor, void*) const
{
    visitor.visitDiverseContent (*m_valueType);
}

const SelectedWaveIdNodeDescriptor& SelectedWaveIdNodeDescriptor::getInstance()
{
    static const SelectedWaveIdNodeDescriptor instance;
    return instance;
}
} // namespace wr
