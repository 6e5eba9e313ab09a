#include "plugin/context/BandLinking.h"

#include "plugin/context/HostParameterConnector.h"
#include "plugin/context/ProductBaseContext.h"

BandLinking::BandLinking (ProductBaseContext& context, HostParameterConnector& processor)
    : BaseContextCarrier (&context), m_context (context), m_processor (processor)
{
}

BandLinking::~BandLinking() = default;

void BandLinking::createListeners (PluginState&, ListenerList&) {}
