#pragma once

#include "state/context/BaseContextCarrier.h"
#include "state/model/StateModel.h"

#include <memory>
#include <vector>

namespace wr
{
class BaseContext;
class HostParameterConnector;
class ParameterIndexLookup;
class PluginState;

/** Keeps the six timing settings of a linked section equal in the three bands of a module, in one document:
    a change of one band's copy is copied to the other two (marked so that it is not copied back), switching
    the link on copies the band selected in the band-split editor to the other two, and in the user-side
    document the outer bands' host parameters are disconnected while the link is on. */
class BandLinking : public BaseContextCarrier
{
public:
    using ListenerList = std::vector<std::unique_ptr<StateModel::ListenerBase>>;

    /** `parameters` finds the host parameters of the outer bands, which `processor` connects and
        disconnects. */
    BandLinking (BaseContext& context, const ParameterIndexLookup& parameters,
                 HostParameterConnector& processor);
    ~BandLinking() override;

    /** Creates the listeners of one document into `listeners`, which owns them. */
    void createListeners (PluginState& document, ListenerList& listeners);

private:
    const ParameterIndexLookup& m_parameters;
    HostParameterConnector& m_processor;
};
} // namespace wr
