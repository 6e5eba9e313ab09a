#pragma once

#include "dsp/bands/Bandsplit.h"
#include "dsp/block/AudioClient.h"

#include <functional>

namespace wr
{
/** Maps a band to the audio client that works in place on that band's block. */
using PerBandClientProvider = std::function<AudioClient&(Defs::Band)>;

/** Splits the module signal into its bands, runs one client per existing band and sums the bands back,
    honouring solo and missing bands. */
class Multiband : public AudioClient
{
public:
    /** The three band clients are taken from the provider now and not owned. */
    Multiband (AudioNodeContext* context, const BandsplitPorts& ports,
               const PerBandClientProvider& bandClients);
    ~Multiband() override;

    void process (int numSamples) override;
    /** Resets the band clients; every stage of the split starts from silence at its next use. */
    void reset() override;

    Bandsplit& getBandsplit() noexcept { return m_bandsplit; }

private:
    BandsplitPorts m_ports;
    Bandsplit m_bandsplit;
    AudioClient* m_bandClients[3];
};
} // namespace wr
