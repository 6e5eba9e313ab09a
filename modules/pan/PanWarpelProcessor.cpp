/*
 * Pans each band by a level law, by a Haas delay or by a blend of both, as the band's balance
 * says. A block is copied, the copy is panned, the band is crossfaded towards it, and the Haas
 * effect then works in place on the result. The effect reads its position and amount from ports
 * the client owns, so these are filled before each run. The processor builds one client per band,
 * smooths the balance ahead of it, and feeds the finished output to the vector scope while the
 * editor shows the module.
 */
#include "modules/pan/PanWarpelProcessor.h"

#include "modules/pan/PanWarpelConfig.h"

#include "dsp/primitives/PanLaws.h"
#include "state/document/ConstantStateValue.h"
#include "state/document/PluginState.h"
#include "state/schema/modules/PanWarpelState.h"
#include "state/schema/split/BandSplitEnums.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    /** The Pan module only uses the one-sided Haas effect. */
    const ConstantStateValue<HaasEffectMode> oneSidedHaas{HaasEffectMode::oneSided};

    // The Haas share for a balance: 0 gives 0, 0.25 gives 1 - 0.5 * 0.5 * 0.5 = 0.875, and 0.5
    // gives 1. Above 0.5 the cube turns negative and would lift the result to 2 at a balance of 1,
    // hence the cap.
    float haasAmountOf (float balance) noexcept
    {
        const float t = 1.0f - 2.0f * balance;
        return std::min (1.0f, 1.0f - t * t * t);
    }
} // namespace

PanWarpelModulation::PanWarpelModulation (AudioNodeContext* context, const Ports& ports)
    : AudioClient (context), m_ports (ports)
{
    // The Haas effect is given the addresses of these two ports and of the band block, so it sees
    // whatever process() last wrote there.
    m_haasPosition.setConstant (0.0f);
    m_haasAmount.setConstant (0.0f);
    m_work.setConstant (0.0f, 0.0f);
    HaasEffect::Ports haas;
    haas.mode = &oneSidedHaas;
    haas.amount = &m_haasPosition;
    haas.mix = &m_haasAmount;
    m_haas = std::make_unique<HaasEffect> (this, &m_ports.audio, haas);
}

PanWarpelModulation::~PanWarpelModulation() = default;

void PanWarpelModulation::reset()
{
    m_haas->reset();
}

std::pair<float, float> PanWarpelModulation::gainsFor (PanWarpelModulationMode mode, float p) noexcept
{
    switch (mode)
    {
    case PanWarpelModulationMode::Law3dB:
        return computePanGains (1.0f - p);
    case PanWarpelModulationMode::Law4_5dB:
        return computePanGainsSteep (1.0f - p);
    case PanWarpelModulationMode::Law6dB:
    {
        // The two gains add up to 2: p = 0.75 gives m = 0.5 and so 1.5 left, 0.5 right. The centre
        // gives 1 and 1.
        const float m = std::clamp (2.0f * (1.0f - p), 0.0f, 2.0f);
        return {2.0f - m, m};
    }
    case PanWarpelModulationMode::Law0dB:
    {
        // The side panned towards stays at 1 and the other falls linearly: p = 0.75 gives m = -0.5
        // and so 1 left, 0.5 right.
        const float m = std::clamp (1.0f - 2.0f * p, -1.0f, 1.0f);
        return m < 0.0f ? std::pair{1.0f, 1.0f + m} : std::pair{1.0f - m, 1.0f};
    }
    case PanWarpelModulationMode::Combined:
        break;
    }
    return {1.0f, 1.0f};
}

void PanWarpelModulation::pan (int n) noexcept
{
    const auto mode = m_ports.mode.m_value;
    const auto& position = m_ports.pan;
    float* left = m_work.left;
    float* right = m_work.right;
    const auto positionAt = [&position] (int i) { return position.channel()[position.perSample ? i : 0]; };

    if (mode == PanWarpelModulationMode::Combined)
    {
        for (int i = 0; i < n; ++i)
        {
            // Here m runs from -1 (right) to 1 (left). The far channel's lost share is added to
            // the near one, so left plus right stays the same: at p = 0.25, m = -0.5, the left
            // keeps half and the right gains that half.
            const float m = std::clamp (2.0f * positionAt (i) - 1.0f, -1.0f, 1.0f);
            const float l = left[i], r = right[i];
            if (m < 0.0f)
            {
                right[i] = r - m * l;
                left[i] = (1.0f + m) * l;
            }
            else
            {
                left[i] = l + m * r;
                right[i] = (1.0f - m) * r;
            }
        }
        return;
    }
    if (static_cast<int> (mode) < 0 || static_cast<int> (mode) > 4)
        return; // an unknown law leaves the levels alone

    if (!position.perSample)
    {
        // A still position needs its gains just once per block, which spares the law's arithmetic
        // for each sample.
        const auto [gl, gr] = gainsFor (mode, position.channel()[0]);
        for (int i = 0; i < n; ++i)
        {
            left[i] *= gl;
            right[i] *= gr;
        }
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        const auto [gl, gr] = gainsFor (mode, position.channel()[i]);
        left[i] *= gl;
        right[i] *= gr;
    }
}

void PanWarpelModulation::process (int n)
{
    const auto& P = m_ports.pan;
    const auto& M = m_ports.haasMix;
    auto& audio = m_ports.audio;
    // A position resting at the centre leaves the band as it came, whatever the law and the
    // balance; neither stage runs.
    if (!P.perSample && P.channel()[0] == 0.5f)
        return;
    if (!audio.perSample)
    {
        if (M.channel()[0] == 0.0f)
            return;
        // The copies and loops below read n samples per channel, while a constant block holds one.
        audio.expand (n);
    }

    // Panning works on a copy because the crossfade still needs the unpanned input.
    std::copy (audio.left, audio.left + n, m_work.left);
    std::copy (audio.right, audio.right + n, m_work.right);
    m_work.perSample = true;
    pan (n);

    // Crossfade from the input towards the panned copy: full panning up to a balance of 0.5, none at 1.
    const auto crossfade = [&] (int i, float w)
    {
        audio.left[i] = audio.left[i] + (m_work.left[i] - audio.left[i]) * w;
        audio.right[i] = audio.right[i] + (m_work.right[i] - audio.right[i]) * w;
    };
    if (M.perSample)
        for (int i = 0; i < n; ++i)
            crossfade (i, std::min (1.0f, 2.0f - 2.0f * M.channel()[i]));
    else
    {
        // A balance of 0.75 gives w = 0.5, halfway between input and panned copy; up to 0.5 the
        // cap keeps w at 1.
        const float w = std::min (1.0f, 2.0f - 2.0f * M.channel()[0]);
        for (int i = 0; i < n; ++i)
            crossfade (i, w);
    }

    if (M.perSample)
    {
        for (int i = 0; i < n; ++i)
            m_haasAmount.channel()[i] = haasAmountOf (M.channel()[i]);
        m_haasAmount.perSample = true;
    }
    else
    {
        // With a constant balance of 0 the effect has no share, so it is skipped. A per-sample
        // balance runs it even where single values are 0.
        if (M.channel()[0] == 0.0f)
            return;
        m_haasAmount.setConstant (haasAmountOf (M.channel()[0]));
    }

    // The Haas position mirrors the pan position around 0.5 and is scaled by the time: p = 0.75
    // with T = 0.4 gives 0.5 - 0.1 = 0.4. With T = 0 it stays at the centre.
    const float T = m_ports.haasTime.m_value;
    if (P.perSample)
    {
        for (int i = 0; i < n; ++i)
            m_haasPosition.channel()[i] = 0.5f + T * (0.5f - P.channel()[i]);
        m_haasPosition.perSample = true;
    }
    else
    {
        m_haasPosition.setConstant (0.5f + T * (0.5f - P.channel()[0]));
    }
    m_haas->process (n);
}

// ---------------------------------------------------------------------------------------------------------

PanWarpelProcessor::PanWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Pan), m_vectorScope (setup.ports.getVectorScope())
{
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& band = static_cast<PanWarpelBandState&> (*getModuleState().getBand (b));
        auto& haasMix = getPorts().getBand (b)->own (PanPort::haasMix);
        // The client below reads this smoothed port, not the band's raw `haasMix` value. Mode and
        // Haas time are passed as state values and are read once per block.
        getValueSmoothers().addValue (haasMix, ValueSmoother::Parameters{});
        setBandClient (
            b, std::make_unique<PanWarpelModulation> (
                   m_context, PanWarpelModulation::Ports{getBandBlock (b), band.panMode, band.haasTime,
                                                         haasMix.port, getSectionPort (0, b)}));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::inFront);
}

void PanWarpelProcessor::process (int n)
{
    BandRackWarpelProcessor::process (n);
    // The scope comes after the rack, as it draws the block the rack has just written.
    if (getDocument().metaData.editorOpen.m_value && isSelectedInEditor())
        m_vectorScope.process (getAllPorts().getStereo (AllPorts::moduleWorking), n);
}
} // namespace wr
