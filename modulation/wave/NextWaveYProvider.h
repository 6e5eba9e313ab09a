#pragma once

namespace wr
{
/** Gives the level a non-periodic wave runs into at the end of its period (the start of the next wave).

    With a provider, a wave's spline is not wrapped around: it starts at its first point and ends at this
    value instead.
*/
class NextWaveYProvider
{
public:
    virtual ~NextWaveYProvider() = default;
    virtual float getNextWaveY() = 0;
};
} // namespace wr
