/*
 * Binds a user wave slot's wave, target and trigger to their stored names, through one descriptor
 * built on first use.
 */
#include "state/plugin/UserWaveStateModel.h"

#include <memory>

namespace wr
{
UserWaveStateModel::UserWaveStateModel() = default;

UserWaveStateModel::~UserWaveStateModel() = default;

const TypeDescriptor& UserWaveStateModel::getStaticTypeDescriptor()
{
    // Documents carry these strings, and the type's differs from the class name, so changing one
    // changes the stored format.
    static const std::unique_ptr<ComplexStateModelDescriptor<UserWaveStateModel>> descriptor (
        ClassDescriptorBuilder<UserWaveStateModel, ComplexStateModelDescriptor<UserWaveStateModel>> (
            "WaveUserStateModel")
            .member ("waveStateModel", &UserWaveStateModel::waveStateModel)
            .member ("targetWave", &UserWaveStateModel::targetWave)
            .member ("triggerIndicator", &UserWaveStateModel::triggerIndicator)
            .build());
    return *descriptor;
}
} // namespace wr
