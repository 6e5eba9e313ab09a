#pragma once

namespace wr
{
/** Which host parameter is bound to a state node: what band linking reads to find the outer bands' host
    parameters. The product context keeps the bindings and implements it; message thread only. */
class ParameterIndexLookup
{
public:
    virtual ~ParameterIndexLookup() = default;
    /** The host parameter bound to the node with tree index `stateIndex`, or -1. */
    virtual int findParameterIndex (int stateIndex) const = 0;
};
} // namespace wr
