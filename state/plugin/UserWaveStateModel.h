#pragma once

#include "state/model/ArrayModel.h"
#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/plugin/SectionBandId.h"
#include "state/plugin/wave/WaveStateModel.h"

namespace wr
{
/** One user wave slot: a wave kept apart from the modules, aimed at one section band, which can be fired
    into it (from MIDI, for example). Stored as "WaveUserStateModel". */
class UserWaveStateModel : public DescribedComplexStateModel<UserWaveStateModel>
{
public:
    UserWaveStateModel();
    ~UserWaveStateModel() override;

    static const TypeDescriptor& getStaticTypeDescriptor();

    /** The slot's wave. */
    WaveStateModel waveStateModel;

    /** Where the slot is fired to; a negative section index means nowhere. */
    SimpleStateModel<SectionBandId> targetWave;

    /** Inverted by every module processor that handles a fire event for the slot; only its changes matter. */
    BoolState triggerIndicator{false};
};

/** The nine user wave slots of the document ("userWaves"). */
using UserWaveSlots = ArrayModel<UserWaveStateModel, 9>;

/** Gives the document's user wave slots by index. */
class UserWaveProvider
{
public:
    virtual ~UserWaveProvider() = default;

    /** The slot at the index, or null when the index is outside the slots. */
    virtual UserWaveStateModel* getUserWave (int index) = 0;

    /** The slot lookup every provider shares. */
    static UserWaveStateModel* findSlot (UserWaveSlots& slots, int index) noexcept
    {
        if (index < 0 || index >= slots.size())
            return nullptr;
        return slots.getElement (index);
    }
};
} // namespace wr
