#include "modules/oscilloscope/OscilloscopeWarpelProcessor.h"

#include "dsp/core/AbstractOscilloscopeProcessor.h"
#include "state/document/ConstantStateValue.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
namespace
{
    /** The one-shot end phase of the module's LFOs: the end of the cycle. */
    const StateValue<float>* wholeCycle()
    {
        static const ConstantStateValue<float> end{1.0f};
        return &end;
    }
} // namespace

OscilloscopeWarpelProcessor::OscilloscopeWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Oscilloscope, wholeCycle())
{
    for (int b = 0; b < Defs::kNumBands; ++b)
        setBandClient (b, std::make_unique<EmptyAudioClient> (m_context, getBandBlock (b)));
    buildRack (DryWetLaw::crossfade, false, Followers::none);
    // Every band stays dry: the module has no mix of its own (nor any host parameter to move one).
    for (auto& mix : getPorts().m_mix)
        mix.port.setConstant (0.0f);
    // Without host parameters nothing else smooths the crossover into the split's ports.
    getValueSmoothers().addValue (getPorts().m_split.m_low, ValueSmoother::Parameters{});
    getValueSmoothers().addValue (getPorts().m_split.m_high, ValueSmoother::Parameters{});
}

void OscilloscopeWarpelProcessor::process (int numSamples)
{
    if (usesWorkingBlock())
        BandRackWarpelProcessor::process (numSamples);
}

bool OscilloscopeWarpelProcessor::usesWorkingBlock() const noexcept
{
    // The bands only feed the traces, which are drawn while the editor shows this module.
    return returnsWorkingBlock() || (getDocument().metaData.editorOpen.m_value && isSelectedInEditor());
}

bool OscilloscopeWarpelProcessor::returnsWorkingBlock() const noexcept
{
    return getModuleState().split.soloSelectedBand.m_value;
}

void OscilloscopeWarpelProcessor::processModulation (int numSamples)
{
    if (auto* scope = m_context != nullptr ? m_context->getOscilloscope() : nullptr)
    {
        const bool selected = isSelectedInEditor();
        scope->setModuleFlags (selected, selected && getDocument().oscilloscope.frozen.m_value);
    }
    WarpelProcessor::processModulation (numSamples);
}
} // namespace wr
