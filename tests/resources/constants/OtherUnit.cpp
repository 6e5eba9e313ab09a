// A second unit that reads the shared constants, for checks that every unit sees the same ones.
#include "resources/constants/SharedConstants.h"

namespace wr
{
namespace OtherUnit
{
    const float* addressOfLog2e()
    {
        return &SharedConstants::log2e;
    }
    const juce::String& bandName (int band)
    {
        return SharedConstants::bandNames[static_cast<size_t> (band)];
    }
} // namespace OtherUnit
} // namespace wr
