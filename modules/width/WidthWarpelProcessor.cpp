/*
 * Changes the stereo width of a band in place and then applies the band's gain. The processor
 * gives the bands their clients before it builds the rack; per block the base class runs first,
 * and the finished signal then goes to the vector scope if the editor shows this module.
 */
#include "modules/width/WidthWarpelProcessor.h"

#include "state/document/PluginState.h"
#include "state/schema/modules/WidthWarpelState.h"
#include "state/schema/split/BandSplitEnums.h"

#include <algorithm>
#include <cmath>

namespace wr
{
WidthWarpelModulation::WidthWarpelModulation (AudioNodeContext* context, StereoBlock& audio,
                                              const MonoPort& width, const StateValue<float>& gain)
    : AudioClient (context), m_audio (audio), m_width (width), m_gain (gain)
{
}

float WidthWarpelModulation::gainFactor (float gain) noexcept
{
    // A setting of 0 gives about 0.25, 0.5 gives exactly 1 and 1 gives about 4.
    return std::exp2 ((2.0f * gain - 1.0f) * 12.0f * 0.16666667f);
}

void WidthWarpelModulation::process (int n)
{
    if (!m_audio.perSample)
        return; // a constant band block (silence) passes as it is
    float* left = m_audio.left;
    float* right = m_audio.right;
    const float* w = m_width.channel();

    if (m_width.perSample)
    {
        for (int i = 0; i < n; ++i)
        {
            // Values above 1 count as 1, which limits the side signal to twice its size.
            const float m = std::min (w[i], 1.0f) - 0.5f;
            // Taken before either channel is written, since both need the old difference. The sum
            // of the channels stays the same: left 1, right 0 and w = 1 give d = 0.5, hence 1.5
            // and -0.5; w = 0 gives 0.5 and 0.5.
            const float d = (left[i] - right[i]) * m;
            left[i] = left[i] + d;
            right[i] = right[i] - d;
        }
    }
    else if (const float m = std::min (w[0], 1.0f) - 0.5f; m != 0.0f)
    {
        for (int i = 0; i < n; ++i)
        {
            const float d = (left[i] - right[i]) * m;
            left[i] = left[i] + d;
            right[i] = right[i] - d;
        }
    }

    // Read once, so one factor holds for the whole block.
    const float a = gainFactor (m_gain.m_value);
    if (a == 1.0f)
        return;
    if (a == 0.0f)
    {
        std::fill (left, left + n, 0.0f);
        std::fill (right, right + n, 0.0f);
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        left[i] *= a;
        right[i] *= a;
    }
}

// ---------------------------------------------------------------------------------------------------------

WidthWarpelProcessor::WidthWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Width), m_vectorScope (setup.ports.getVectorScope())
{
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        // The unchecked cast relies on the module state being that of WarpelId::Width, the id
        // passed to the base class. The client keeps a reference to the gain, so the band state
        // must outlive it.
        auto& band = static_cast<WidthWarpelBandState&> (*getModuleState().getBand (b));
        setBandClient (b, std::make_unique<WidthWarpelModulation> (m_context, getBandBlock (b),
                                                                   getSectionPort (0, b), band.gain));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::inFront);
}

void WidthWarpelProcessor::process (int n)
{
    BandRackWarpelProcessor::process (n);
    if (getDocument().metaData.editorOpen.m_value && isSelectedInEditor())
        m_vectorScope.process (getAllPorts().getStereo (AllPorts::moduleWorking), n);
}
} // namespace wr
