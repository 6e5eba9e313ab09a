#include "state/schema/split/BandSplitState.h"

namespace wr
{
BandSplitState::BandSplitState() = default;

BandSplitState::~BandSplitState() = default;

bool BandSplitState::hasBand (int band) const noexcept
{
    switch (band)
    {
    case (int)Defs::Band::Low:
        return hasLowBand();
    case (int)Defs::Band::Mid:
        return true;
    case (int)Defs::Band::High:
        return hasHighBand();
    default:
        return false;
    }
}

int BandSplitState::getShownBand() const noexcept
{
    const auto band = static_cast<int> (selectedBand.m_value);
    return hasBand (band) ? band : static_cast<int> (Defs::Band::Mid);
}

bool BandSplitState::hears (const StateModel& child) const
{
    // A soloed band is what is heard: choosing another one then changes the sound.
    return &child == &selectedBand && soloSelectedBand.m_value;
}

const TypeDescriptor& BandSplitState::getStaticTypeDescriptor()
{
    using D = ComplexStateModelDescriptor<BandSplitState>;
    static const auto descriptor = buildDescriptor<BandSplitState, D> (
        "BandSplitState",
        [] (auto& builder)
        {
            builder.member ("lowFrequencyParameter", &BandSplitState::lowFrequencyParameter)
                .member ("lowSlope", &BandSplitState::lowSlope)
                .member ("highFrequencyParameter", &BandSplitState::highFrequencyParameter)
                .member ("highSlope", &BandSplitState::highSlope)
                // Which band the panel shows is stored with the document but is no edit of it, unless
                // it is soloed (`hears`).
                .member ("selectedBand", &BandSplitState::selectedBand, {&NoDirtyFlag::instance()})
                .member ("soloSelectedBand", &BandSplitState::soloSelectedBand);
        });
    return *descriptor;
}
} // namespace wr
