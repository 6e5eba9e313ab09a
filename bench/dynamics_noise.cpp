// Dynamics and Noise, each alone in the rack, split off and split into three bands, in the harness of
// ModuleBench.h: CPU share, ratio to the empty rack, and the cost above it in bare multiplies and copies.
//
// Dynamics with its follower off (section gain only) and on (follower, makeup and automatic makeup); Noise
// with white noise and its filters at their open ends, and with a recording at the host rate and the pitch
// at its centre (copied sample for sample).

#include "ModuleBench.h"

#include "plugin/services/NoiseWarpelNoiseDefinition.h"
#include "state/schema/modules/DynamicsWarpelState.h"
#include "state/schema/modules/NoiseWarpelState.h"

#include <cstdlib>

namespace wr
{
namespace
{
    using bench::measure;
    using bench::rate;

    void dynamicsFollower (PluginState& document, bool active)
    {
        for (int b = 0; b < 3; ++b)
        {
            auto& follower = document.dynamics.getTypedBand (b)->dynamics.envelopeFollower;
            follower.active.setValue (active ? 1 : 0, StateUpdateContext (0));
            follower.autoMakeup.setValue (1, StateUpdateContext (0));
        }
    }

    void followerOff (PluginState& document)
    {
        dynamicsFollower (document, false);
    }

    void followerOn (PluginState& document)
    {
        dynamicsFollower (document, true);
    }

    void noiseDefinition (PluginState& document, std::shared_ptr<const NoiseWarpelNoiseDefinition> definition)
    {
        for (int b = 0; b < 3; ++b)
        {
            auto& band = *document.noise.getTypedBand (b);
            band.noiseDefinition.getTransferModifier().setValue (definition, StateUpdateContext (0));
            band.hpCutoff.setValue (0.0f, StateUpdateContext (0));
            band.lpCutoff.setValue (1.0f, StateUpdateContext (0));
            // Full volume, the pitch at its centre.
            for (auto [section, y] : {std::pair{&band.volume, 1.0f}, std::pair{&band.pitch, 0.0f}})
            {
                auto& modifier = section->lfo.wave.getWaveModifier();
                modifier.clear (StateUpdateContext (0));
                modifier.addPoint (0, y, 1, StateUpdateContext (0));
                section->lfo.smoothing.setValue (0.0f, StateUpdateContext (0));
            }
        }
    }

    void whiteNoise (PluginState& document)
    {
        noiseDefinition (document, std::make_shared<const NoiseWarpelNoiseDefinition> (
                                       NoiseWarpelNoiseDefinition::Sound (
                                           std::int32_t (NoiseWarpelNoiseDefinition::whiteNoise)),
                                       true));
    }

    /** Ten seconds of a stereo recording at the host rate. */
    void recordingAtHostRate (PluginState& document)
    {
        NoiseWarpelNoiseDefinition::Samples samples;
        samples.sampleRate = rate;
        std::mt19937 random (5);
        std::uniform_int_distribution<int> d (-20000, 20000);
        for (int c = 0; c < 2; ++c)
        {
            NoiseWarpelNoiseDefinition::Channel channel;
            channel.length = static_cast<std::int32_t> (rate * 10.0);
            channel.samples.reset (
                static_cast<std::int16_t*> (std::malloc (static_cast<size_t> (channel.length) * 2)));
            for (std::int32_t i = 0; i < channel.length; ++i)
                channel.samples.get()[i] = static_cast<std::int16_t> (d (random));
            samples.channels.push_back (std::move (channel));
        }
        noiseDefinition (document, std::make_shared<const NoiseWarpelNoiseDefinition> (
                                       NoiseWarpelNoiseDefinition::Sound (std::move (samples)), false));
    }
} // namespace

WR_MODULE_BENCHMARK (measure, DynamicsFollowerOff, WarpelId::Dynamics, false, followerOff);
WR_MODULE_BENCHMARK (measure, DynamicsFollowerOffThreeBands, WarpelId::Dynamics, true, followerOff);
WR_MODULE_BENCHMARK (measure, DynamicsFollowerOn, WarpelId::Dynamics, false, followerOn);
WR_MODULE_BENCHMARK (measure, DynamicsFollowerOnThreeBands, WarpelId::Dynamics, true, followerOn);
WR_MODULE_BENCHMARK (measure, NoiseWhite, WarpelId::Noise, false, whiteNoise);
WR_MODULE_BENCHMARK (measure, NoiseWhiteThreeBands, WarpelId::Noise, true, whiteNoise);
WR_MODULE_BENCHMARK (measure, NoiseRecordingCopied, WarpelId::Noise, false, recordingAtHostRate);
WR_MODULE_BENCHMARK (measure, NoiseRecordingCopiedThreeBands, WarpelId::Noise, true, recordingAtHostRate);
} // namespace wr
