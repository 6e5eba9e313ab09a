#include "dsp/bands/Multiband.h"

#include "dsp/core/BlockOperations.h"

namespace wr
{
Multiband::Multiband (AudioNodeContext* context, const BandsplitPorts& ports,
                      const PerBandClientProvider& bandClients)
    : AudioClient (context), m_ports (ports),
      m_bandsplit (context, ports, Bandsplit::split), m_bandClients{&bandClients (Defs::Band::Low),
                                                                    &bandClients (Defs::Band::Mid),
                                                                    &bandClients (Defs::Band::High)}
{
}

Multiband::~Multiband() = default;

void Multiband::process (int n)
{
    m_bandsplit.process (n);

    auto& p = m_ports;
    const bool low = p.isLowActive();
    const bool high = p.isHighActive();
    // Every existing band is processed before the sum is formed, as the mid band may be the signal block.
    if (low)
        m_bandClients[0]->process (n);
    m_bandClients[1]->process (n);
    if (high)
        m_bandClients[2]->process (n);

    if (!low && !high)
    {
        // The whole signal is the mid band, heard whatever the solo switch says.
        BlockOperations::copy (p.signal, p.midBand, n);
        return;
    }
    Bandsplit::sumBands (p, low, high, n);
}

void Multiband::reset()
{
    for (auto* client : m_bandClients)
        client->reset();
    m_bandsplit.clearStageFlags();
}
} // namespace wr
