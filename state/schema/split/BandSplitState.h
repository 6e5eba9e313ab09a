#pragma once

#include "state/model/BoolState.h"
#include "state/model/EnumState.h"
#include "state/model/FloatState.h"
#include "state/schema/base/SchemaDescriptors.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
/** The crossover settings of one module (its member "split").

    The two positions lie on the normalised frequency axis. They also say which bands exist: Low while
    "lowFrequencyParameter" is above 0, High while "highFrequencyParameter" is below 1, Mid always. The
    state keeps no order between the positions; its users keep the crossovers apart. */
class BandSplitState : public DescribedComplexStateModel<BandSplitState>
{
public:
    BandSplitState();
    ~BandSplitState() override;

    bool hasLowBand() const noexcept { return lowFrequencyParameter.m_value > 0.0f; }
    bool hasHighBand() const noexcept { return highFrequencyParameter.m_value < 1.0f; }

    /** Whether a band exists (Mid always; an index outside 0 .. 2 never). */
    bool hasBand (int band) const noexcept;

    /** The band the editor shows: the selected band, or Mid where the selected one does not exist. */
    int getShownBand() const noexcept;

    /** The "BandSplitState" description; it creates default states. */
    static const TypeDescriptor& getStaticTypeDescriptor();

    FloatState lowFrequencyParameter{0.0f};
    EnumState<CrossoverFilterSlope> lowSlope{CrossoverFilterSlope::FirstOrder};
    FloatState highFrequencyParameter{1.0f};
    EnumState<CrossoverFilterSlope> highSlope{CrossoverFilterSlope::FirstOrder};
    EnumState<Defs::Band> selectedBand{Defs::Band::Mid};
    BoolState soloSelectedBand{false};

protected:
    bool hears (const StateModel& child) const override;
};
} // namespace wr
