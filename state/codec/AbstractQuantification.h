#pragma once

namespace wr
{
/** The encoding of a stepped setting (a choice among `steps` items) as one stored float, used by the
    upgrade steps through the parameter accessor, which only keeps a reference to it. */
class AbstractQuantification
{
public:
    virtual ~AbstractQuantification() = default;

    /** The choice index that the stored value encodes. Not clamped from below: a negative value can give a
        negative index. Any float gives a defined index (NaN gives 0, huge values saturate). */
    virtual int toIndex (int steps, float value) const = 0;

    /** The stored value that encodes the choice index. */
    virtual float toValue (int index, int steps) const = 0;
};
} // namespace wr
