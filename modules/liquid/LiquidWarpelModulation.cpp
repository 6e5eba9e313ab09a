#include "modules/liquid/LiquidWarpelModulation.h"

#include "dsp/filter/FilterWrapper.h"

namespace wr
{
LiquidWarpelModulation::LiquidWarpelModulation (AudioNodeContext* context, const Ports& ports)
    : AudioClient (context), m_ports (ports)
{
    // The section that moves the centre takes the engine's cutoff place and the feedback its resonance
    // place; no resonance safety.
    m_filter = std::make_unique<FilterWrapper> (
        context, FilterWrapper::Ports{ports.centre, ports.stereoOffset, ports.feedback, nullptr, m_drive,
                                      m_clipping, m_type, ports.audio});
}

LiquidWarpelModulation::~LiquidWarpelModulation() = default;

void LiquidWarpelModulation::process (int numSamples)
{
    m_type.setValue (
        LiquidTypes::engineType (m_ports.type.m_value, m_ports.mode.m_value, m_ports.stages.m_value));
    m_ports.audio.expand (numSamples);
    m_filter->processBlock (numSamples);
}

void LiquidWarpelModulation::reset()
{
    m_filter->reset();
}
} // namespace wr
