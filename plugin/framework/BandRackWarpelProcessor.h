#pragma once

#include "plugin/framework/WarpelProcessor.h"
#include "state/schema/split/BandSplitEnums.h"

#include <array>
#include <memory>

namespace wr
{
/** The base of a module processor that runs one band client of type `BandClient` per band through the band
    and dry/wet rack. It owns the three clients and the rack, and tears them down in one order: the rack first
    (it refers to the clients), then the clients from High to Low. A module whose clients refer to something
    the module owns itself calls `destroyBands` from its own destructor, so that the clients go first.

    The module's constructor hands over each band's client (`setBandClient`) and then calls `buildRack` once.
*/
template <class BandClient> class BandRackWarpelProcessor : public WarpelProcessor
{
public:
    ~BandRackWarpelProcessor() override { destroyBands(); }

    void process (int numSamples) override { m_rack->process (numSamples); }
    void resetDsp() override { m_rack->reset(); }

    BandClient& getBandClient (int band) const noexcept { return *m_bands[static_cast<size_t> (band)]; }
    /** The band and dry/wet rack (a module may choose how its bands are run). */
    MultibandDryWetWarpelRack& getRack() noexcept { return *m_rack; }
    const MultibandDryWetWarpelRack& getRack() const noexcept { return *m_rack; }

protected:
    /** Whether the band's envelope followers run in front of its client. */
    enum class Followers
    {
        none,
        inFront
    };

    BandRackWarpelProcessor (const WarpelProcessorSetup& setup, WarpelId id,
                             const StateValue<float>* oneShotEnd = nullptr)
        : WarpelProcessor (setup, id, true, oneShotEnd)
    {
    }

    void setBandClient (int band, std::unique_ptr<BandClient> client) noexcept
    {
        m_bands[static_cast<size_t> (band)] = std::move (client);
    }

    /** Once every band has its client: puts each band's envelope followers in front of it where asked, then
        builds the rack over the bands' chains. */
    void buildRack (DryWetLaw law, bool wholeSignalPerBand, Followers followers)
    {
        if (followers == Followers::inFront)
            for (int b = 0; b < Defs::kNumBands; ++b)
                createEnvelopeFollowers (b, getBandClient (b));
        m_rack =
            makeRack ([this] (Defs::Band b) -> AudioClient&
                      { return getBandChain (static_cast<int> (b), getBandClient (static_cast<int> (b))); },
                      law, wholeSignalPerBand);
    }

    /** Lets each band's chain (its envelope followers, or the client where it has none) drop what it can do
        without. */
    void releaseBandChains()
    {
        for (int b = 0; b < Defs::kNumBands; ++b)
            getBandChain (b, getBandClient (b)).releaseResources();
    }

    /** Whether the client of a band that exists in the current split still sounds. */
    bool anyExistingBandHasTail() const
    {
        for (int b = 0; b < Defs::kNumBands; ++b)
            if (bandExists (b) && getBandClient (b).hasTail())
                return true;
        return false;
    }

    void destroyBands() noexcept
    {
        m_rack.reset();
        for (int b = 2; b >= 0; --b)
            m_bands[static_cast<size_t> (b)].reset();
    }

private:
    std::array<std::unique_ptr<BandClient>, 3> m_bands;
    std::unique_ptr<MultibandDryWetWarpelRack> m_rack;
};
} // namespace wr
