#pragma once

#include "state/plugin/wave/WavePoint.h"
#include "state/types/ComplexTypeDescriptor.h"

namespace wr
{
/** The point's description: type name "Point", members "x" (int), "y" (float), "factor" (int). */
const TypeDescriptor& getWavePointDescriptor();

template <> struct TypeDescriptorBindingProvider<WavePoint>
{
    static const TypeDescriptor& getTypeDescriptorBinding() { return getWavePointDescriptor(); }
};
} // namespace wr
