#include "plugin/context/WarpelRackStateTransmitter.h"

namespace wr
{
void WarpelRackStateTransmitter::prepareLoadedState (Result& result)
{
    PluginStateTransmitter::prepareLoadedState (result);

    auto* binding = getBinding();
    if (result.m_state == nullptr || binding == nullptr || binding->m_document == nullptr)
        return;

    auto& loaded = *result.m_state;
    if (loaded.metaData.requester.m_value != LoadingRequester::PresetManager)
        return;

    const auto& current = *binding->m_document;
    const StateUpdateContext direct (0);
    loaded.midi.inDevice.getDirectModifier()->assign (current.midi.inDevice, direct);
    loaded.midi.inChannel.getDirectModifier()->assign (current.midi.inChannel, direct);
    loaded.useConstantBaseLatency.getDirectModifier()->assign (current.useConstantBaseLatency, direct);
}
} // namespace wr
