#pragma once

#include "dsp/delay/HaasEffect.h"
#include "plugin/framework/BandRackWarpelProcessor.h"
#include "plugin/framework/VectorScope.h"
#include "state/schema/modules/ModuleStateEnums.h"

#include <memory>

namespace wr
{
/** One band of the Pan module: moves the band between the channels along its pan position p (1 left, 0.5
    centre, 0 right) by one of five laws, and crossfades with a Haas effect that delays the far channel
    by up to the band's Haas time, by the band's Haas balance M (0 level panning only, 0.5 both, 1 Haas
    only). */
class PanWarpelModulation : public AudioClient
{
public:
    struct Ports
    {
        StereoBlock& audio;
        const StateValue<PanWarpelModulationMode>& mode;
        const StateValue<float>& haasTime;
        const MonoPort& haasMix;
        const MonoPort& pan;
    };

    PanWarpelModulation (AudioNodeContext* context, const Ports& ports);
    ~PanWarpelModulation() override;

    void process (int numSamples) override;
    /** Clears the Haas delay lines. */
    void reset() override;

    /** The left and right gains of a pan law at position p (mode 4 moves signal and has no gains). */
    static std::pair<float, float> gainsFor (PanWarpelModulationMode mode, float p) noexcept;

private:
    void pan (int n) noexcept;

    Ports m_ports;
    MonoPort m_haasPosition;
    MonoPort m_haasAmount;
    StereoBlock m_work;
    std::unique_ptr<HaasEffect> m_haas;
};

/** The Pan module: a pan client per band in the band and dry/wet rack; draws its output into the vector
    scope while the editor shows one of its sections. */
class PanWarpelProcessor : public BandRackWarpelProcessor<PanWarpelModulation>
{
public:
    explicit PanWarpelProcessor (const WarpelProcessorSetup& setup);

    void process (int numSamples) override;
    void releaseResources() override { releaseBandChains(); }

private:
    VectorScopeProcessor m_vectorScope;
};
} // namespace wr
