#pragma once

/** The mapping of stored host-parameter values that an upgrade step hands to the parameter accessor; the
    accessor only keeps a reference to it. Its implementations belong to the upgrade steps. */
class AbstractQuantification
{
public:
    virtual ~AbstractQuantification() = default;
};
