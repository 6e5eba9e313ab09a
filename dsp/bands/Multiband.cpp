#include "dsp/bands/Multiband.h"

#include "dsp/core/BlockOperations.h"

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
    const auto selected = p.selectedBand.m_value;
    const bool solo = p.solo.m_value;
    const auto heard = [&] (Defs::Band b) { return !solo || selected == b; };

    // A constant band block is the constant it stands for, never silence: the adders keep its value.
    if (low)
    {
        m_bandClients[0]->process (n);
        if (heard (Defs::Band::Low))
            BlockOperations::copy (p.signal, p.lowBand, n);
        else
            BlockOperations::zero (p.signal, n);

        m_bandClients[1]->process (n);
        if (heard (Defs::Band::Mid))
            BlockOperations::add (p.signal, p.midBand, n);
    }
    else
    {
        m_bandClients[1]->process (n);
        if (!high)
        {
            BlockOperations::copy (p.signal, p.midBand, n);
            return;
        }
        if (heard (Defs::Band::Mid))
            BlockOperations::copy (p.signal, p.midBand, n);
        else
            BlockOperations::zero (p.signal, n);
    }

    if (high)
    {
        m_bandClients[2]->process (n);
        if (heard (Defs::Band::High))
            BlockOperations::add (p.signal, p.highBand, n);
    }
}

void Multiband::reset()
{
    for (auto* client : m_bandClients)
        client->reset();
    m_bandsplit.clearStageFlags();
}
