#pragma once

namespace wr
{
/** What band linking needs of the host-facing processor: connecting and disconnecting one host parameter
    from its state (a disconnected parameter neither applies host changes nor reports the user's edits).
    The processor implements it; message thread only. */
class HostParameterConnector
{
public:
    virtual ~HostParameterConnector() = default;
    virtual void setParameterConnected (int parameterIndex, bool connected) = 0;
};
} // namespace wr
