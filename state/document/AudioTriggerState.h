#pragma once

#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/EnumState.h"
#include "state/model/FloatState.h"
#include "state/model/IntState.h"
#include "state/schema/StoredEnumeration.h"

#include <cstdint>

namespace wr
{
// The analysis the audio trigger runs: two bands split at 500 Hz, three bands or eight bands.
enum class AudioTriggerProcessorAlgorithm : int32_t
{
    Drums = 0,
    General,
    Complex
};

constexpr int kNumAudioTriggerAlgorithms = 3;

// Stored as an int; the trigger selects its analysis by it, so a stored number outside the three is
// clamped into range on reading.
WR_STORED_ENUMERATION (AudioTriggerProcessorAlgorithm, kNumAudioTriggerAlgorithms)

/** The settings of the global audio trigger (the document member "audioTriggering").

    The float members are normalised 0 .. 1 values as the trigger panel sets them ("hpCutoff" 0 and
    "lpCutoff" 1 switch the filters off). "midiOutNote" 0 sends no MIDI, n sends note n - 1.
    "setupIsVisible" only says whether the setup panel is shown and is never stored. */
class AudioTriggerState : public DescribedComplexStateModel<AudioTriggerState>
{
public:
    AudioTriggerState();
    ~AudioTriggerState() override;

    /** The "AudioTriggerState" description: the ten members in declaration order, "setupIsVisible"
        transient. */
    static const TypeDescriptor& getStaticTypeDescriptor();

    BoolState active{false};
    BoolState useSidechain{false};
    FloatState hpCutoff{0.0f};
    FloatState lpCutoff{1.0f};
    FloatState threshold{0.5f};
    FloatState detail{0.5f};
    FloatState delay{0.5f};
    EnumState<AudioTriggerProcessorAlgorithm> algorithm{AudioTriggerProcessorAlgorithm::General};
    IntState<129> midiOutNote{0};
    BoolState setupIsVisible{false};
};
} // namespace wr
