#pragma once

#include "dsp/bands/DryWet.h"
#include "dsp/bands/Multiband.h"
#include "dsp/bands/OscilloscopeClient.h"
#include "state/schema/base/WarpelId.h"

#include <array>
#include <memory>

namespace wr
{
class PluginState;

/** What one module processor runs its audio through: the band split, per band the oscilloscope tap, the
    dry/wet mixer and the module's band client, then the bands joined again.

    The mid band block may be the module's signal block itself: with the split off the mid band's chain then
    works on the signal in place, with no copy into a band block and back.

    Three ways: split first (`process`, every module but Reverb), the whole signal through every band chain
    and band-limited afterwards (`process` with `wholeSignalPerBand`, Reverb), and additive
    (`processAdditive`, offered to Noise: only what each band chain changed is added to the unsplit signal).
    Audio thread only; never allocates.

    It starts a cache line: what a block reads of it (the split's references, the document, the mid band's
    tap, the module id and the tapped band) then lies on three lines, not four. */
class alignas (64) MultibandDryWetWarpelRack : public AudioNode
{
public:
    struct Ports
    {
        BandsplitPorts split;
        /** The smoothed mix of bands 0, 1, 2. */
        std::array<const MonoPort*, 3> mix;
        const MonoPort& masterMix;
        /** The module's side-chain copy, shown as the third scope layer. */
        StereoBlock& scopeSide;
    };

    /** `state` is the audio-side document: the editor's selected section and this module's band split are
        read from it every block. */
    MultibandDryWetWarpelRack (AudioNodeContext* context, const Ports& ports,
                               const PerBandClientProvider& provider, WarpelId warpelId, DryWetLaw law,
                               bool wholeSignalPerBand, const PluginState& state);
    ~MultibandDryWetWarpelRack() override;

    void process (int numSamples);
    /** The input plus, per existing band, what that band's chain changed; the dry signal never passes a
        crossover. With solo on, or both slopes 0, the same as `process` (see `addsBandChanges`). */
    void processAdditive (int numSamples);
    /** Whether `processAdditive` adds the band chains' changes now, rather than being `process`: the split's
        solo off and not both slopes at 0. */
    bool addsBandChanges() const noexcept;

    /** Resets every band chain; the split's stages start from silence at their next use. */
    void reset();

    Multiband& getMultiband() noexcept { return *m_multiband; }
    OscilloscopeClient& getScopeClient (Defs::Band band) noexcept
    {
        return *m_scopeClients[static_cast<size_t> (band)];
    }
    DryWet& getMixer (Defs::Band band) noexcept { return *m_mixers[static_cast<size_t> (band)]; }
    /** The module whose bands the rack runs (its scope taps are this module's). */
    WarpelId getWarpelId() const noexcept { return m_warpelId; }

private:
    void selectScopeBand() noexcept;

    BandsplitPorts m_split;
    const PluginState& m_state;
    std::array<std::unique_ptr<OscilloscopeClient>, 3> m_scopeClients;
    std::array<std::unique_ptr<DryWet>, 3> m_mixers;
    std::unique_ptr<Multiband> m_multiband;
    std::unique_ptr<Bandsplit> m_recombiner;
    WarpelId m_warpelId;
    bool m_wholeSignalPerBand;
    /** The band whose scope client taps (-1: none; -2 before the first block). */
    int m_tappedBand = -2;
    /** Whether the stages the split-off way clears are clear already: no split or recombination ran since. */
    bool m_stagesClear = false;
    /** The additive way's band input and, where the mid band is the signal block, its unsplit input. */
    StereoBlock m_dry, m_unsplit;
};
} // namespace wr
