#pragma once

namespace wr
{
/** Lets owners delete nodes, services and disposed objects through one base: its only virtual operations
    are the destructors. */
class Deletable
{
public:
    virtual ~Deletable() = default;
};
} // namespace wr
