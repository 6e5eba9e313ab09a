#include "state/schema/lfo/SelectedWaveId.h"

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
    if (group == kUserWaveGroup && localIndex >= kNumUserWaves)
        return {};
    if (group == kFavouriteGroup && localIndex >= kNumFavourites)
        return {};
    // Factory groups run from 1 up to below the favourites' code; anything above names no collection.
    if (group > kFavouriteGroup)
        return {};
    return *this;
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
    if (reading)
        node.m_value = temporary.sanitised();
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
