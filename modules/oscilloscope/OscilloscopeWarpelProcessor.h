#pragma once

#include "plugin/framework/BandRackWarpelProcessor.h"

namespace wr
{
namespace OscilloscopeWarpel
{
    /** A band client that leaves its band block untouched. */
    class EmptyAudioClient final : public AudioClient
    {
    public:
        EmptyAudioClient (AudioNodeContext* context, StereoBlock& block)
            : AudioClient (context), m_block (block)
        {
        }

        void process (int) override {}
        const StereoBlock& getBlock() const noexcept { return m_block; }

    private:
        StereoBlock& m_block;
    };
} // namespace OscilloscopeWarpel

/** The Oscilloscope module: shows the signal and leaves it alone. Its band rack (where the scope taps the
    bands), each band's dry/wet at 0 around a client that does nothing, runs while the editor shows the module
    or a band of the module's own split is soloed; only in the second case does the rack's output replace the
    signal, so that band is heard alone.

    Every block it tells the plug-in's oscilloscope whether the editor's selected section is this module's and
    whether the traces stand still ("frozen" counts only while the module is selected). A one-shot run of its
    section LFOs always lasts the whole cycle, whatever end phase the section holds. */
class OscilloscopeWarpelProcessor : public BandRackWarpelProcessor<OscilloscopeWarpel::EmptyAudioClient>
{
public:
    using EmptyAudioClient = OscilloscopeWarpel::EmptyAudioClient;

    explicit OscilloscopeWarpelProcessor (const WarpelProcessorSetup& setup);

    /** Runs the band rack while its output is heard (a soloed band) or shown (the editor shows this module's
        section, whose band the rack taps); otherwise there is nothing to do. */
    void process (int numSamples) override;
    void processModulation (int numSamples) override;

protected:
    bool processesWhileSuspended() const noexcept override { return true; }
    bool returnsWorkingBlock() const noexcept override;
    bool usesWorkingBlock() const noexcept override;
};
} // namespace wr
