#pragma once

#include "state/model/FileStateModel.h"
#include "state/schema/base/WarpelState.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"
#include "state/schema/modules/ModuleStateEnums.h"
#include "state/sync/TransferState.h"

namespace wr
{
class RingBuffer;
class SegmentedImpulseResponseStereo;

/** One band of the Reverb module: the "send" and "volume" sections, the impulse-response settings, the
    pre-delay and the output settings. The loaded impulse response and the pre-delay ring buffer reach the
    band as shared objects and are never stored. A band starts at a mix of 0.25. */
class ReverbWarpelBandState : public WarpelBandState<ReverbWarpelBandState, ReverbWarpelSectionIndex>
{
public:
    static constexpr int kNumSections = 2;
    static constexpr const char* kFilePathProviderId = "ReverbFilePathProviderId";
    static constexpr const char* kDefaultImpulseResponseFile = "01 HALL/00 Standard/00 Off 0.generated";

    ReverbWarpelBandState();
    ~ReverbWarpelBandState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    WarpelSectionEnvState send{this, (int)ReverbWarpelSectionIndex::Send};
    WarpelSectionEnvState volume{this, (int)ReverbWarpelSectionIndex::Volume};
    FileStateModel impulseResponseFile{kFilePathProviderId, kDefaultImpulseResponseFile};
    TransferState<SegmentedImpulseResponseStereo> impulseResponse;
    FloatState stretchFactor{0.5f};
    FloatState decayTime{1.0f};
    BoolState gatedMode{false};
    TransferState<RingBuffer> delayBuffer;
    EnumState<Defs::ReverbDelaySync> delaySync{Defs::ReverbDelaySync::None};
    FloatState delayTime{0.0f};
    FloatState width{0.5f};
    BoolState clearTailAtZeroOutput{false};
};

/** The Reverb module's state (module id 4, root key "reverb"). "normalizeUserImpulseResponses" is a switch
    of the editor's menu and is never stored. */
class ReverbWarpelState : public WarpelState<ReverbWarpelState, ReverbWarpelBandState>
{
public:
    explicit ReverbWarpelState (WarpelStateList* rootModuleStates = nullptr);
    ~ReverbWarpelState() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    BoolState normalizeUserImpulseResponses{true};
};
} // namespace wr
