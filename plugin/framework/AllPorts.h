#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/core/ModifiableStateValue.h"
#include "dsp/core/ValuePort.h"
#include "plugin/framework/VectorScope.h"
#include "state/schema/base/WarpelId.h"
#include "state/schema/split/BandSplitEnums.h"

#include <array>
#include <memory>
#include <vector>

namespace wr
{
class PluginState;
class StateModel;
class Wave;
class WarpelStateBase;

/** The crossover frequencies as the DSP may use them: low = min (low, 0.95) and high = max (high,
    low + 0.05), recomputed whenever either state value changes. The state values themselves stay as the
    user set them, so a split pushed up by the low one returns when the low one comes back down. */
class BandSplitPorts
{
public:
    BandSplitPorts (const StateValue<float>& lowFrequency, const StateValue<float>& highFrequency);
    ~BandSplitPorts();

    BandSplitPorts (const BandSplitPorts&) = delete;
    BandSplitPorts& operator= (const BandSplitPorts&) = delete;

    ValuePort m_low;
    ValuePort m_high;
    ModifiableStateValue<float> m_clampedLow;
    ModifiableStateValue<float> m_clampedHigh;

private:
    const StateValue<float>& m_highFrequency;
    std::unique_ptr<StateValueListener> m_lowListener;
    std::unique_ptr<StateValueListener> m_highListener;
};

/** The ports of one module: band split, band mixes, the shared rack ports and per band its sections' ports
    and the module's own value ports. */
class WarpelPorts
{
public:
    /** The ports of one section of one band. */
    class SectionPorts
    {
    public:
        explicit SectionPorts (int sectionIndex) : m_sectionIndex (sectionIndex) {}
        virtual ~SectionPorts() = default;

        /** The four envelope value ports (threshold, amount, shift, makeup), or none. */
        virtual std::array<ValuePort, 4>* getEnvPorts() { return nullptr; }

        int m_sectionIndex;
        /** The section's wave, read by its LFO; set once the wave processor has built the waves. */
        Wave* m_wave = nullptr;
        MonoPort m_lfoOutput;
        MonoPort m_companion;
    };

    class SectionEnvPorts final : public SectionPorts
    {
    public:
        using SectionPorts::SectionPorts;
        std::array<ValuePort, 4>* getEnvPorts() override { return &m_envPorts; }

        std::array<ValuePort, 4> m_envPorts;
    };

    /** One band: its sections' ports in section order, then the module's own value ports, in the order its
        declaration names them (`BandPortDeclaration`, beside the module's description). */
    struct Band
    {
        static constexpr int maxOwnPorts = 6;

        std::vector<std::unique_ptr<SectionPorts>> m_sections;
        std::array<ValuePort, maxOwnPorts> m_own;
        int m_numOwn = 0;
        /** Values a module reads directly instead of through a port (the Filter's resonance safety, drive and
            clipping curve), in that order; null for other modules. */
        std::array<StateModel*, 3> m_direct{};

        /** The own port of that name: `port` is an enumerator of the module's port declaration. */
        template <class TPort> ValuePort& own (TPort port) noexcept
        {
            const auto index = static_cast<int> (port);
            jassert (index >= 0 && index < m_numOwn);
            return m_own[static_cast<size_t> (index)];
        }

        SectionPorts* getSection (int index) const
        {
            return index >= 0 && index < static_cast<int> (m_sections.size())
                       ? m_sections[static_cast<size_t> (index)].get()
                       : nullptr;
        }
    };

    WarpelPorts (WarpelStateBase& state, StereoBlock& inputCopy, StereoBlock& sidechainCopy,
                 MonoPort& masterMix, StereoBlock& working, StereoBlock& bandBlocks, StereoBlock& auxiliary3);

    /** Band 0, 1 or 2; none outside. */
    Band* getBand (int band)
    {
        return band >= 0 && band < Defs::kNumBands ? &m_bands[static_cast<size_t> (band)] : nullptr;
    }

    WarpelId m_warpelId;
    BandSplitPorts m_split;
    std::array<ValuePort, 3> m_mix;
    StereoBlock& m_inputCopy;
    StereoBlock& m_sidechainCopy;
    MonoPort& m_masterMix;
    StereoBlock& m_working;
    StereoBlock& m_auxiliary0;
    StereoBlock& m_auxiliary3;

private:
    std::array<Band, 3> m_bands;
};

/** Every port of one plug-in instance, built once with the audio side from its document. Nothing here is
    allocated after construction; ports are written and read on the thread that drains the audio queue. */
class AllPorts
{
public:
    enum Stereo
    {
        mainInput = 0,
        sidechainInput,
        chain,
        moduleInputCopy,
        moduleSidechainCopy,
        /** The block a module's pass works on: the chain itself, so that a module processes the signal in
            place (see `WarpelProcessor::processBlock`). */
        moduleWorking
    };

    explicit AllPorts (PluginState& state);
    ~AllPorts();

    AllPorts (const AllPorts&) = delete;
    AllPorts& operator= (const AllPorts&) = delete;

    StereoBlock& getStereo (Stereo which) noexcept
    {
        return m_stereo[static_cast<size_t> (which == moduleWorking ? chain : which)];
    }
    /** Where a module's pass keeps the samples of the chain it would otherwise overwrite. */
    StereoBlock& getScratch() noexcept { return m_scratch; }
    StereoBlock& getAuxiliary (int index) noexcept { return m_auxiliary[static_cast<size_t> (index)]; }
    ValuePort& getMasterMix() noexcept { return m_masterMix; }
    /** The vector scope's picture, drawn by the Width and Pan modules and read by the editor. */
    VectorScopeGrid& getVectorScope() noexcept { return m_vectorScope; }

    /** The module's ports; none for an id that names no module. */
    WarpelPorts* getWarpelPorts (WarpelId id) const noexcept
    {
        const auto i = static_cast<int> (id);
        return i >= 0 && i < kNumWarpelIds ? m_table[static_cast<size_t> (i)] : nullptr;
    }

private:
    std::array<StereoBlock, moduleWorking> m_stereo;
    StereoBlock m_scratch;
    std::array<WarpelPorts*, kNumWarpelIds> m_table{};
    std::vector<std::unique_ptr<WarpelPorts>> m_modules;
    ValuePort m_masterMix;
    std::array<StereoBlock, 6> m_auxiliary;
    VectorScopeGrid m_vectorScope;
};
} // namespace wr
