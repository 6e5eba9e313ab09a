#pragma once

#include "state/model/FileStateModel.h"
#include "state/schema/base/WarpelState.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"
#include "state/schema/modules/ModuleStateEnums.h"
#include "state/sync/TransferState.h"

namespace wr
{
class NoiseWarpelNoiseDefinition;

/** One band of the Noise module: the noise file and its decoded form (shared, never stored), mono or
    stereo playback, the "volume" and "pitch" sections, the level, solo and the noise's filters. The
    "volume" section's follower holds for 20 ms by default. */
class NoiseWarpelBandState : public WarpelBandState<NoiseWarpelBandState, NoiseWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 2;
    static constexpr const char* kFilePathProviderId = "NoiseFilePathProviderId";
    static constexpr const char* kDefaultNoiseFile = "1 NOISE/1 Basic/0 Off 0.generated";

    NoiseWarpelBandState();
    ~NoiseWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    FileStateModel file{kFilePathProviderId, kDefaultNoiseFile};
    TransferState<const NoiseWarpelNoiseDefinition> noiseDefinition;
    BoolState isMono{true};
    WarpelSectionEnvState volume{this, (int)NoiseWarpelSectionIndex::Volume};
    WarpelSectionEnvState pitch{this, (int)NoiseWarpelSectionIndex::Pitch};
    FloatState gain{0.8f};
    BoolState solo{false};
    FloatState hpCutoff{0.254f};
    FloatState lpCutoff{1.0f};
};

/** The Noise module's state (module id 8, root key "noise"). */
class NoiseWarpelState : public WarpelState<NoiseWarpelState, NoiseWarpelBandState>
{
public:
    explicit NoiseWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~NoiseWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();
};
} // namespace wr
