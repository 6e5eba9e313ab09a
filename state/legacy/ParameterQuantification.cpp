#include "state/legacy/ParameterQuantification.h"

#include "state/types/PrimitiveTypeDescriptor.h"

namespace wr
{
namespace ParameterQuantification
{
    namespace
    {
        /** t when it is below the number of choices, else the last choice. */
        int capped (float product, int steps) noexcept
        {
            // A stored value is outside input: NaN, infinities and values beyond the int range saturate.
            const int t = PrimitiveForms::saturatingToInt (static_cast<double> (product));
            return t < steps ? t : steps - 1;
        }
    } // namespace

    int Legacy::toIndex (int steps, float value) noexcept
    {
        const float a = value + 0.00001f;
        const float b = static_cast<float> (steps) * a;
        return capped (b, steps);
    }

    float Legacy::toValue (int index, int steps) noexcept
    {
        if (index == steps - 1)
            return 1.0f;
        return static_cast<float> (index) / static_cast<float> (steps);
    }

    int Cubase::toIndex (int steps, float value) noexcept
    {
        const float product = static_cast<float> (steps - 1) * value;
        return capped (product + 0.5f, steps);
    }

    float Cubase::toValue (int index, int steps) noexcept
    {
        if (steps < 2)
            return 0.0f;
        return static_cast<float> (index) / static_cast<float> (steps - 1);
    }
} // namespace ParameterQuantification
} // namespace wr
