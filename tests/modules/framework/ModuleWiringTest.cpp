#include "modules/framework/ModuleFixture.h"

#include "modulation/wave/Wave.h"
#include "modulation/wave/WaveProcessor.h"
#include "plugin/context/DocumentServices.h"
#include "plugin/framework/WarpelProcessor.h"
#include "runtime/tasks/DawParameterUpdateFactory.h"
#include "state/context/AudioPluginContext.h"
#include "plugin/registry/WarpelRegistry.h"
#include "plugin/services/NoiseWarpelNoiseDefinition.h"
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"
#include "state/schema/modules/CrushWarpelState.h"
#include "state/schema/modules/DelayWarpelState.h"
#include "state/schema/modules/DriveWarpelState.h"
#include "state/schema/modules/DynamicsWarpelState.h"
#include "state/schema/modules/FilterWarpelState.h"
#include "state/schema/modules/LiquidWarpelState.h"
#include "state/schema/modules/NoiseWarpelState.h"
#include "state/schema/modules/OscilloscopeWarpelState.h"
#include "state/schema/modules/PanWarpelState.h"
#include "state/schema/modules/ReverbWarpelState.h"
#include "state/schema/modules/ShiftWarpelState.h"
#include "state/schema/modules/TimeWarpelState.h"
#include "state/schema/modules/VolumeWarpelState.h"
#include "state/schema/modules/WidthWarpelState.h"

#include "support/MessageLoop.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <ostream>

namespace wr::wiring_table
{
/** What of the output a row looks at; each compares the output with the input it came from (in dB, but for
    `identical`). */
enum class Measure
{
    level,     ///< output energy over input energy
    tilt,      ///< how much brighter the output is than the input: the first differences' share of the energy
    side,      ///< the output's side energy over its mid energy
    balance,   ///< the output's left energy over its right energy
    residual,  ///< the energy of the output less the input (delayed by the latency), over the input's
    changed,   ///< the energy of the output less the output before the move (same input), over the input's
    identical, ///< 0 while the output is the input, bit for bit (delayed by the latency), else 1
};

class Wiring;
std::uint32_t pastTheHold();

/** One document value moved alone from its default: `prepare` sets the stage that makes the value audible,
    `move` changes the value through the user's document or a host parameter, and the measure must change by
    `low` to `high` (for `changed`, itself lie there). */
struct Row
{
    WarpelId module;
    const char* value;
    std::function<void (Wiring&)> move;
    Measure measure;
    double low, high;
    std::function<void (Wiring&)> prepare = {};
};

std::ostream& operator<< (std::ostream& out, const Row& row)
{
    return out << getWarpelConfig (row.module).name << " " << row.value;
}

constexpr double inf = std::numeric_limits<double>::infinity();

/** Both channels of the input played and of the output heard. */
struct Take
{
    std::vector<float> in[2], out[2];
    int latency = 0;
};

class Wiring : public test::ModuleTest, public ::testing::WithParamInterface<Row>
{
public:
    /** The value as the user's edit sets it: through the node's modifier, so that it travels to the audio
       side as every edit does. */
    template <class State, class Value> static void edit (State& state, Value value)
    {
        using T = std::remove_cv_t<decltype (state.m_value)>;
        state.getSimpleModifier()->setValue (static_cast<T> (value), StateUpdateContext (0));
    }

    PluginState& userDocument() { return user(); }

    /** The mid band, the only one while the split is at its defaults, on the user side. */
    WarpelBandStateBase& midBand (WarpelId id) { return *user().getModuleState (id)->getBand (1); }
    template <class Band> Band& band (WarpelId id) { return static_cast<Band&> (midBand (id)); }

    /** The wave of a section of the mid band made flat at y (-1 bottom ... 1 top), on the user side. */
    void level (WarpelId id, int section, float y)
    {
        auto& wave = midBand (id).m_sections[static_cast<size_t> (section)]->lfo.wave;
        auto& modifier = wave.getWaveModifier();
        const StateUpdateContext context (0);
        modifier.clear (context);
        modifier.addPoint (0, y, 1, context);
    }

    /** The host's changes are delivered as if the hold of the user's last edits had passed. */
    void holdOver()
    {
        if (auto* factory = processor().getPluginContext().getDawParameterUpdateFactory())
            factory->setClock (&pastTheHold);
    }

    void host (const juce::String& name, float value)
    {
        if (auto* parameter = findParameter (name))
            parameter->setValueNotifyingHost (value);
    }

    void playNoise (std::shared_ptr<const NoiseWarpelNoiseDefinition> definition)
    {
        audio().noise.getTypedBand (1)->noiseDefinition.getTransferModifier().setValue (
            std::move (definition), StateUpdateContext (0));
    }

    /** Gives the Reverb's mid band the built-in hall, through its loader. */
    void loadHall()
    {
        auto& reverb = band<ReverbWarpelBandState> (WarpelId::Reverb);
        edit (reverb.impulseResponseFile, juce::String (DocumentServices::standardResponse));
        awaitResponse (nullptr);
    }

    /** Runs the message thread until the audio side's response of the Reverb's mid band is another than
        `before`. */
    void awaitResponse (const void* before)
    {
        auto& response = audio().reverb.getTypedBand (1)->impulseResponse;
        ASSERT_TRUE (test::runMessageLoopUntil (
            [&]
            {
                timerTick();
                play();
                return response.m_value != nullptr && response.m_value.get() != before;
            }));
    }
    const void* currentResponse() { return audio().reverb.getTypedBand (1)->impulseResponse.m_value.get(); }

    /** A module switched off in this build: its processor built by hand on the real one's ports and document,
        as the rack would build it, its waves rendered as the rack renders a running module's. */
    void buildByHand (WarpelId id)
    {
        m_byHand = getWarpelConfig (id).createProcessor (
            WarpelProcessorSetup{&processor(), processor().getPorts(), audio()});
        m_handId = id;
        // What the rack's smoothing would give them: nothing else fills these ports for a module that is off.
        processor().getPorts().getMasterMix().port.setConstant (1.0f);
        for (auto& mix : processor().getPorts().getWarpelPorts (id)->m_mix)
            mix.port.setConstant (1.0f);
    }

    /** Plays one block of noise: through the processor, or through the hand-built module. */
    std::pair<juce::AudioBuffer<float>, juce::AudioBuffer<float>> playBlock()
    {
        if (m_byHand == nullptr)
            return play();
        auto in = noise (512);
        auto& context = processor().getPluginContext();
        context.executeAudioQueue();
        auto* ports = processor().getPorts().getWarpelPorts (m_handId);
        for (int b = 0; b < 3; ++b)
            for (auto& section : ports->getBand (b)->m_sections)
                if (auto* wave = section->m_wave)
                {
                    if (!wave->getData().enabled)
                    {
                        wave->getData().enabled = true;
                        WaveProcessor::allocateOctaveStorage (wave->getData());
                    }
                    wave->update();
                }
        auto& chain = processor().getPorts().getStereo (AllPorts::chain);
        for (int c = 0; c < 2; ++c)
            std::copy (in.getReadPointer (c), in.getReadPointer (c) + 512, c == 0 ? chain.left : chain.right);
        chain.perSample = true;
        m_byHand->processBlock (0, 512);
        auto out = in;
        for (int c = 0; c < 2; ++c)
            std::copy (c == 0 ? chain.left : chain.right, (c == 0 ? chain.left : chain.right) + 512,
                       out.getWritePointer (c));
        return {std::move (in), std::move (out)};
    }

    /** Plays noise until the value has settled, then records the next blocks; the noise starts from the same
        seed every time, so that two takes hear the same input. */
    Take take()
    {
        constexpr int settleBlocks = 24, recordedBlocks = 24;
        timerTick(); // the user side and the host parameters take the audio side's news
        for (int b = 0; b < settleBlocks; ++b)
            playBlock();
        m_random.seed (11);
        Take t;
        t.latency = m_byHand != nullptr ? 0 : processor().getLatencySamples();
        for (int b = 0; b < recordedBlocks; ++b)
        {
            auto [i, o] = playBlock();
            for (int c = 0; c < 2; ++c)
            {
                t.in[c].insert (t.in[c].end(), i.getReadPointer (c), i.getReadPointer (c) + 512);
                t.out[c].insert (t.out[c].end(), o.getReadPointer (c), o.getReadPointer (c) + 512);
            }
        }
        return t;
    }

    static double measure (const Take& t, Measure which)
    {
        const auto energy = [] (size_t from, size_t to, auto&& f)
        {
            double e = 0.0;
            for (size_t i = from; i < to; ++i)
                e += static_cast<double> (f (i)) * f (i);
            return e;
        };
        const auto dB = [] (double a, double b) { return 10.0 * std::log10 ((a + 1e-30) / (b + 1e-30)); };
        const size_t n = t.out[0].size(), lag = static_cast<size_t> (t.latency);
        double inE = 0.0, outE = 0.0, inD = 0.0, outD = 0.0, rest = 0.0;
        bool same = true;
        for (int c = 0; c < 2; ++c)
        {
            const auto& x = t.in[c];
            const auto& y = t.out[c];
            inE += energy (0, n, [&] (size_t i) { return x[i]; });
            outE += energy (0, n, [&] (size_t i) { return y[i]; });
            inD += energy (1, n, [&] (size_t i) { return x[i] - x[i - 1]; });
            outD += energy (1, n, [&] (size_t i) { return y[i] - y[i - 1]; });
            rest += energy (lag, n, [&] (size_t i) { return y[i] - x[i - lag]; });
            for (size_t i = lag; i < n; ++i)
                same = same && y[i] == x[i - lag];
        }
        const auto& l = t.out[0];
        const auto& r = t.out[1];
        switch (which)
        {
        case Measure::level:
            return dB (outE, inE);
        case Measure::tilt:
            return dB (outD, outE) - dB (inD, inE);
        case Measure::side:
            return dB (energy (0, n, [&] (size_t i) { return l[i] - r[i]; }),
                       energy (0, n, [&] (size_t i) { return l[i] + r[i]; }));
        case Measure::balance:
            return dB (energy (0, n, [&] (size_t i) { return l[i]; }),
                       energy (0, n, [&] (size_t i) { return r[i]; }));
        case Measure::residual:
            return dB (rest, inE);
        case Measure::changed:
        case Measure::identical:
            return same ? 0.0 : 1.0;
        }
        return 0.0;
    }

    /** The energy of what the move changed in the output, over the input's, in dB. */
    static double changedDb (const Take& before, const Take& after)
    {
        double d = 0.0, e = 0.0;
        for (int c = 0; c < 2; ++c)
            for (size_t i = 0; i < after.out[c].size(); ++i)
            {
                const double x = static_cast<double> (after.out[c][i]) - before.out[c][i];
                d += x * x;
                e += static_cast<double> (before.in[c][i]) * before.in[c][i];
            }
        return 10.0 * std::log10 ((d + 1e-30) / e);
    }

    ~Wiring() override { m_byHand.reset(); }

private:
    std::unique_ptr<WarpelProcessor> m_byHand;
    WarpelId m_handId = WarpelId::None;
};

template <class Band, class State, class Value> auto bandValue (WarpelId id, State Band::*member, Value value)
{
    return [id, member, value] (Wiring& w) { Wiring::edit (w.template band<Band> (id).*member, value); };
}

auto hostValue (const char* name, float value)
{
    return [name, value] (Wiring& w) { w.host (name, value); };
}

/** The time after the hold that a user's edit of a value puts on the host's changes of it (the user's edit
    wins over automation for a while). */
std::uint32_t pastTheHold()
{
    return juce::Time::getApproximateMillisecondCounter() + 2 * DawParameter::holdMs;
}

/** The module's on/off host parameter ("DriveWarpel On"), moved once the hold of the test's own switching on
    is over. */
auto hostOn (WarpelId id, float value)
{
    return [id, value] (Wiring& w)
    {
        w.holdOver();
        w.host (getWarpelConfig (id).hostName + " On", value);
    };
}

auto sectionLevel (WarpelId id, int section, float y)
{
    return [id, section, y] (Wiring& w) { w.level (id, section, y); };
}

auto bandMix (WarpelId id, float value)
{
    return [id, value] (Wiring& w) { Wiring::edit (w.midBand (id).mix, value); };
}

template <class... Steps> auto steps (Steps... s)
{
    return [=] (Wiring& w) { (s (w), ...); };
}

/** A value of the Reverb that makes its loader build the response anew: moved, then awaited. */
template <class State, class Value> auto reverbResponse (State ReverbWarpelBandState::*member, Value value)
{
    return [member, value] (Wiring& w)
    {
        const auto* before = w.currentResponse();
        Wiring::edit (w.band<ReverbWarpelBandState> (WarpelId::Reverb).*member, value);
        w.awaitResponse (before);
    };
}

/** A value of an envelope follower of the mid band's section. */
template <class State, class Value>
auto follower (WarpelId id, int section, State EnvelopeFollowerWarpelRackState::*member, Value value)
{
    return [=] (Wiring& w)
    {
        auto* state = w.midBand (id).m_sections[static_cast<size_t> (section)]->getEnvelopeFollowerState();
        Wiring::edit (state->*member, value);
    };
}

using Crush = CrushWarpelBandState;
using Delay = DelayWarpelBandState;
using Drive = DriveWarpelBandState;
using Filter = FilterWarpelBandState;
using Liquid = LiquidWarpelBandState;
using Noise = NoiseWarpelBandState;
using Pan = PanWarpelBandState;
using Reverb = ReverbWarpelBandState;
using Shift = ShiftWarpelBandState;
using Time = TimeWarpelBandState;
using Volume = VolumeWarpelBandState;
using Width = WidthWarpelBandState;
using Env = EnvelopeFollowerWarpelRackState;

constexpr auto drive = WarpelId::Drive;
constexpr auto volume = WarpelId::Volume;
constexpr auto width = WarpelId::Width;
constexpr auto pan = WarpelId::Pan;
constexpr auto time = WarpelId::Time;
constexpr auto reverb = WarpelId::Reverb;
constexpr auto crush = WarpelId::Crush;
constexpr auto filter = WarpelId::Filter;
constexpr auto noise = WarpelId::Noise;
constexpr auto dynamics = WarpelId::Dynamics;
constexpr auto liquid = WarpelId::Liquid;
constexpr auto scope = WarpelId::Oscilloscope;
constexpr auto delay = WarpelId::Delay;
constexpr auto shift = WarpelId::Shift;

const auto hall = [] (Wiring& w) { w.loadHall(); };
/** Crush at 4 bits and a low rate: what its other values act on. */
const auto crushed = steps (sectionLevel (crush, 0, 0.0f), sectionLevel (crush, 1, 0.0f));
/** Crush at 4 bits and the host rate, where the rate reducer is idle: only the bit reduction's values are
    heard, and the output is the same from one take to the next (a reducer at a low rate holds other samples
    in each take, so that there even a value that does nothing changes the output). */
const auto bitsOnly = steps (sectionLevel (crush, 0, 0.0f), sectionLevel (crush, 1, 1.0f));
/** Crush at full bits (the bit reduction passes the signal) and a low rate: only the reducer's values are
    heard. */
const auto rateOnly = steps (sectionLevel (crush, 0, 1.0f), sectionLevel (crush, 1, 0.0f));
/** Crush at full bits and a rate just below the host's: the reducer works, but nearly every sample is
    passed, until jitter makes it hold samples at random. */
const auto nearlyFullRate = steps (sectionLevel (crush, 0, 1.0f), sectionLevel (crush, 1, 0.999f));
const auto lowPass =
    steps (bandValue (filter, &Filter::typeWithoutBypass, 3), sectionLevel (filter, 0, 0.0f));
const auto warmLowPass =
    steps (bandValue (filter, &Filter::typeWithoutBypass, 4), sectionLevel (filter, 0, 0.0f));
/** The Noise module's mid band playing white noise, or a recording (whose pitch can move), as a finished
    hand-over of its loader leaves it. */
const auto white = [] (Wiring& w)
{
    w.playNoise (std::make_shared<const NoiseWarpelNoiseDefinition> (
        NoiseWarpelNoiseDefinition::Sound (std::int32_t (NoiseWarpelNoiseDefinition::whiteNoise)), true));
};
const auto recording = [] (Wiring& w)
{
    NoiseWarpelNoiseDefinition::Samples samples;
    samples.sampleRate = 44100.0;
    for (int c = 0; c < 2; ++c)
    {
        NoiseWarpelNoiseDefinition::Channel channel;
        constexpr std::int32_t length = 4000;
        channel.samples.reset (static_cast<std::int16_t*> (std::malloc (static_cast<size_t> (length) * 2)));
        channel.length = length;
        for (std::int32_t i = 0; i < length; ++i)
            channel.samples.get()[i] = static_cast<std::int16_t> ((i * 4801 + c * 977) % 60001 - 30000);
        samples.channels.push_back (std::move (channel));
    }
    w.playNoise (std::make_shared<const NoiseWarpelNoiseDefinition> (
        NoiseWarpelNoiseDefinition::Sound (std::move (samples)), false));
};
/** Drive with its section at the bottom: the waveshaper does nothing. */
const auto clean = sectionLevel (drive, 0, -1.0f);
/** Drive with its section half way (where its wave starts): the waveshaper works, so that tone and accent
    have something to do. */
const auto driven = sectionLevel (drive, 0, 0.0f);

const Row rows[] = {
    {drive, "Output Gain 0 (clean)", bandValue (drive, &Drive::outputGain, 0.0f), Measure::level, -37.0,
     -35.0, clean},
    {drive, "Output Gain 1 (clean)", bandValue (drive, &Drive::outputGain, 1.0f), Measure::level, 11.0, 13.0,
     clean},
    {drive, "Input Gain 0 (clean)", bandValue (drive, &Drive::inputGain, 0.0f), Measure::level, -13.0, -11.0,
     clean},
    {drive, "Tone 0 (clean)", bandValue (drive, &Drive::tone, 0.0f), Measure::level, -1.0, 1.0, clean},
    {drive, "Tone 0 (driven)", bandValue (drive, &Drive::tone, 0.0f), Measure::tilt, -inf, 0.0, driven},
    {drive, "Tone 1 (driven)", bandValue (drive, &Drive::tone, 1.0f), Measure::tilt, 1.0, inf, driven},
    {drive, "Drive section at the top", sectionLevel (drive, 0, 1.0f), Measure::residual, 0.5, inf},
    {drive, "Grip 1 (driven)", bandValue (drive, &Drive::grip, 1.0f), Measure::changed, -40.0, inf, driven},
    {drive, "Push 1 (driven, style 5)", bandValue (drive, &Drive::push, 1.0f), Measure::changed, -40.0, inf,
     steps (driven, bandValue (drive, &Drive::style, 5))},
    {drive, "Accent 1 (driven)", bandValue (drive, &Drive::accent, 1.0f), Measure::changed, -40.0, inf,
     driven},
    {drive, "Style 2 (driven)", bandValue (drive, &Drive::style, 2), Measure::changed, -40.0, inf, driven},
    {drive, "Mix 0 (driven)", bandMix (drive, 0.0f), Measure::residual, -inf, -60.0, driven},
    {drive, "Host Drive Mid Output Gain 0 (clean)", hostValue ("Drive Mid Output Gain", 0.0f), Measure::level,
     -37.0, -35.0, clean},
    {drive, "Host Drive Mid Input Gain 1 (clean)", hostValue ("Drive Mid Input Gain", 1.0f), Measure::level,
     1.0, inf, clean},
    {drive, "Host Drive Mid Tone 0 (clean)", hostValue ("Drive Mid Tone", 0.0f), Measure::level, -1.0, 1.0,
     clean},
    {drive, "Host Drive Mid Tone 1 (driven)", hostValue ("Drive Mid Tone", 1.0f), Measure::tilt, 1.0, inf,
     driven},
    {drive, "Host Drive Mid Push 1 (driven, style 5)", hostValue ("Drive Mid Push", 1.0f), Measure::changed,
     -40.0, inf, steps (driven, bandValue (drive, &Drive::style, 5))},
    {drive, "Host Drive Mid Grip 1 (driven)", hostValue ("Drive Mid Grip", 1.0f), Measure::changed, -40.0,
     inf, driven},
    {drive, "Host Drive Mid Accent 1 (driven)", hostValue ("Drive Mid Accent", 1.0f), Measure::changed, -40.0,
     inf, driven},
    {drive, "Host Drive Mid Mix 0 (driven)", hostValue ("Drive Mid Mix", 0.0f), Measure::residual, -inf,
     -60.0, driven},

    // Volume: its wave starts half way (-6 dB).
    {volume, "Gain 0", bandValue (volume, &Volume::gain, 0.0f), Measure::level, -25.0, -23.0},
    {volume, "Gain 1", bandValue (volume, &Volume::gain, 1.0f), Measure::level, 23.0, 25.0},
    {volume, "Host Volume Mid Gain 0", hostValue ("Volume Mid Gain", 0.0f), Measure::level, -25.0, -23.0},
    {volume, "Volume section at the top", sectionLevel (volume, 0, 1.0f), Measure::level, 5.5, 6.5},
    {volume, "Volume section at the bottom", sectionLevel (volume, 0, -1.0f), Measure::level, -inf, -100.0},
    {volume, "Mix 0 (gain 0)", bandMix (volume, 0.0f), Measure::residual, -inf, -60.0,
     bandValue (volume, &Volume::gain, 0.0f)},
    {volume, "Host Volume Mid Mix 0 (gain 0)", hostValue ("Volume Mid Mix", 0.0f), Measure::residual, -inf,
     -60.0, bandValue (volume, &Volume::gain, 0.0f)},

    // Width: its wave starts in the middle (width unchanged).
    {width, "Width section at the bottom", sectionLevel (width, 0, -1.0f), Measure::side, -inf, -60.0},
    {width, "Width section at the top", sectionLevel (width, 0, 1.0f), Measure::side, 5.0, 7.0},
    {width, "Gain 0", bandValue (width, &Width::gain, 0.0f), Measure::level, -13.0, -11.0},
    {width, "Host Width Mid Gain 1", hostValue ("Width Mid Gain", 1.0f), Measure::level, 11.0, 13.0},
    {width, "Mix 0 (mono)", bandMix (width, 0.0f), Measure::side, 60.0, inf, sectionLevel (width, 0, -1.0f)},

    // Pan: its wave starts in the centre.
    {pan, "Pan section at the top", sectionLevel (pan, 0, 1.0f), Measure::balance, 60.0, inf},
    {pan, "Pan section at the bottom", sectionLevel (pan, 0, -1.0f), Measure::balance, -inf, -60.0},
    {pan, "Mode 0dB (panned)", bandValue (pan, &Pan::panMode, 3), Measure::level, -inf, -0.5,
     sectionLevel (pan, 0, 0.5f)},
    {pan, "Haas Mix 0 (panned)", bandValue (pan, &Pan::haasMix, 0.0f), Measure::residual, -inf, -1.0,
     sectionLevel (pan, 0, 0.5f)},
    {pan, "Host Pan Mid Haas Mix 0 (panned)", hostValue ("Pan Mid Haas Mix", 0.0f), Measure::residual, -inf,
     -1.0, sectionLevel (pan, 0, 0.5f)},
    {pan, "Haas Time 0 (panned)", bandValue (pan, &Pan::haasTime, 0.0f), Measure::residual, -inf, -1.0,
     sectionLevel (pan, 0, 0.5f)},
    {pan, "Host Pan Mid Haas Time 0 (panned)", hostValue ("Pan Mid Haas Time", 0.0f), Measure::residual, -inf,
     -1.0, sectionLevel (pan, 0, 0.5f)},
    {pan, "Mix 0 (panned)", bandMix (pan, 0.0f), Measure::residual, -inf, -60.0, sectionLevel (pan, 0, 1.0f)},

    // Time: its wave starts at the bottom, the largest offset (a whole LFO cycle and more: silence here).
    {time, "Time section at the top", sectionLevel (time, 0, 1.0f), Measure::residual, -inf, -60.0},
    {time, "Max offset 2.5ms (offset)", bandValue (time, &Time::delayTimeMax, 5), Measure::changed, -10.0,
     inf, sectionLevel (time, 0, -1.0f)},
    {time, "Mix 0 (offset)", bandMix (time, 0.0f), Measure::residual, -inf, -60.0,
     steps (sectionLevel (time, 0, -1.0f), bandValue (time, &Time::delayTimeMax, 5))},

    // Reverb with the built-in hall.
    {reverb, "Send section at the bottom", sectionLevel (reverb, 0, -1.0f), Measure::changed, -20.0, inf,
     hall},
    {reverb, "Volume section at the bottom", sectionLevel (reverb, 1, -1.0f), Measure::changed, -20.0, inf,
     hall},
    {reverb, "Width 0 (wet only)", bandValue (reverb, &Reverb::width, 0.0f), Measure::side, -inf, -20.0,
     steps (hall, bandMix (reverb, 1.0f))},
    {reverb, "Pre-delay 0.5", bandValue (reverb, &Reverb::delayTime, 0.5f), Measure::changed, -30.0, inf,
     hall},
    {reverb, "Pre-delay synced to a quarter", bandValue (reverb, &Reverb::delaySync, 4), Measure::changed,
     -30.0, inf, hall},
    {reverb, "Stretch 1", reverbResponse (&Reverb::stretchFactor, 1.0f), Measure::changed, -30.0, inf, hall},
    {reverb, "Decay 0", reverbResponse (&Reverb::decayTime, 0.0f), Measure::changed, -30.0, inf, hall},
    {reverb, "Gated", reverbResponse (&Reverb::gatedMode, 1), Measure::changed, -30.0, inf, hall},
    {reverb, "Mix 0", bandMix (reverb, 0.0f), Measure::residual, -inf, -60.0, hall},

    // Crush: its waves start at the top (16 bits, the host rate).
    {crush, "Bits section at the bottom", sectionLevel (crush, 0, -1.0f), Measure::residual, -30.0, inf},
    {crush, "Resample section at the bottom", sectionLevel (crush, 1, -1.0f), Measure::residual, -30.0, inf},
    // Each value of the two reductions moves the output where only its own reduction is heard (crossed with a
    // value of the other reduction, it would move nothing there).
    {crush, "Bits Push 1 (bits only)", bandValue (crush, &Crush::bitsDcOffset, 1.0f), Measure::changed, -35.0,
     inf, bitsOnly},
    {crush, "Host Crush Mid Bits Push 1 (bits only)", hostValue ("Crush Mid Bits Push", 1.0f),
     Measure::changed, -35.0, inf, bitsOnly},
    {crush, "Bits Dither (bits only)", bandValue (crush, &Crush::dither, 1), Measure::changed, -35.0, inf,
     bitsOnly},
    {crush, "Resample Jitter 1 (nearly full rate)", bandValue (crush, &Crush::jitter, 1.0f),
     Measure::residual, 8.0, inf, nearlyFullRate},
    {crush, "Host Crush Mid Resample Jitter 1 (nearly full rate)",
     hostValue ("Crush Mid Resample Jitter", 1.0f), Measure::residual, 8.0, inf, nearlyFullRate},
    {crush, "Resample Pre-Filter (rate only)", bandValue (crush, &Crush::damp, 1), Measure::level, -inf, -6.0,
     rateOnly},
    {crush, "Treble 0 (crushed)", bandValue (crush, &Crush::treble, 0.0f), Measure::tilt, -inf, -0.5,
     crushed},
    {crush, "Host Crush Mid Treble 0 (crushed)", hostValue ("Crush Mid Treble", 0.0f), Measure::tilt, -inf,
     -0.5, crushed},
    {crush, "Mix 0 (crushed)", bandMix (crush, 0.0f), Measure::residual, -inf, -60.0, crushed},

    // Filter as a low-pass with its cutoff half way.
    {filter, "Cutoff section at the bottom (low-pass)", sectionLevel (filter, 0, -1.0f), Measure::tilt, -inf,
     -3.0, lowPass},
    {filter, "Cutoff section at the top (low-pass)", sectionLevel (filter, 0, 1.0f), Measure::tilt, 1.0, inf,
     lowPass},
    {filter, "Resonance section at the top (low-pass)", sectionLevel (filter, 1, 1.0f), Measure::changed,
     -30.0, inf, lowPass},
    {filter, "Type high-pass", bandValue (filter, &Filter::typeWithoutBypass, 6), Measure::tilt, 3.0, inf,
     lowPass},
    {filter, "Stereo Offset 1 (low-pass)", bandValue (filter, &Filter::stereoOffset, 1.0f), Measure::changed,
     -40.0, inf, lowPass},
    {filter, "Host Filter Mid Stereo Offset 1 (low-pass)", hostValue ("Filter Mid Stereo Offset", 1.0f),
     Measure::changed, -40.0, inf, lowPass},
    {filter, "Res. Dist 1 (warm low-pass)", bandValue (filter, &Filter::drive, 1.0f), Measure::changed, -40.0,
     inf, warmLowPass},
    {filter, "Host Filter Mid Res. Dist 1 (warm low-pass)", hostValue ("Filter Mid Res. Dist", 1.0f),
     Measure::changed, -40.0, inf, warmLowPass},
    {filter, "Clipping hard (warm low-pass)", bandValue (filter, &Filter::clippingCurve, 1), Measure::changed,
     -60.0, inf, steps (warmLowPass, bandValue (filter, &Filter::drive, 1.0f))},
    {filter, "Mix 0 (low-pass)", bandMix (filter, 0.0f), Measure::residual, -inf, -60.0, lowPass},

    // Noise: white noise (or a recording) added to the input.
    {noise, "Gain 0", bandValue (noise, &Noise::gain, 0.0f), Measure::residual, -inf, -30.0, white},
    {noise, "Host Noise Mid Gain 0", hostValue ("Noise Mid Gain", 0.0f), Measure::residual, -inf, -30.0,
     white},
    {noise, "Volume section at the bottom", sectionLevel (noise, 0, -1.0f), Measure::residual, -inf, -60.0,
     white},
    {noise, "LP 0", bandValue (noise, &Noise::lpCutoff, 0.0f), Measure::residual, -inf, -6.0, white},
    {noise, "Host Noise Mid LP 0", hostValue ("Noise Mid LP", 0.0f), Measure::residual, -inf, -6.0, white},
    {noise, "HP 1", bandValue (noise, &Noise::hpCutoff, 1.0f), Measure::residual, -inf, -6.0, white},
    {noise, "Host Noise Mid HP 1", hostValue ("Noise Mid HP", 1.0f), Measure::residual, -inf, -6.0, white},
    {noise, "Mono off", bandValue (noise, &Noise::isMono, 0), Measure::changed, -40.0, inf, white},
    {noise, "Host Noise Mid Mono off", hostValue ("Noise Mid Mono", 0.0f), Measure::changed, -40.0, inf,
     white},
    {noise, "Solo", bandValue (noise, &Noise::solo, 1), Measure::changed, -20.0, inf, white},
    {noise, "Host Noise Mid Solo", hostValue ("Noise Mid Solo", 1.0f), Measure::changed, -20.0, inf, white},
    {noise, "Pitch section at the top (recording)", sectionLevel (noise, 1, 1.0f), Measure::changed, -40.0,
     inf, recording},
    {noise, "Mix 0", bandMix (noise, 0.0f), Measure::residual, -inf, -60.0, white},

    // Dynamics: its follower starts active.
    {dynamics, "Makeup 1", follower (dynamics, 0, &Env::makeup, 1.0f), Measure::level, 20.0, 28.0},
    {dynamics, "Threshold 1", follower (dynamics, 0, &Env::threshold, 1.0f), Measure::changed, -40.0, inf},
    {dynamics, "Amount 0", follower (dynamics, 0, &Env::amount, 0.0f), Measure::changed, -40.0, inf},
    {dynamics, "Follower off", follower (dynamics, 0, &Env::active, 0), Measure::changed, -40.0, inf},
    {dynamics, "Mix 0 (makeup 1)", bandMix (dynamics, 0.0f), Measure::residual, -inf, -60.0,
     follower (dynamics, 0, &Env::makeup, 1.0f)},

    // Liquid: a flanger to start with.
    {liquid, "Type off", bandValue (liquid, &Liquid::typeWithBypass, 0), Measure::residual, -inf, -60.0},
    {liquid, "Mode minus", bandValue (liquid, &Liquid::mode, 1), Measure::changed, -40.0, inf},
    {liquid, "Host Liquid Mid Mode minus", hostValue ("Liquid Mid Mode", 1.0f), Measure::changed, -40.0, inf},
    {liquid, "Stages 4 (phaser)", bandValue (liquid, &Liquid::phaserStages, 0), Measure::changed, -40.0, inf,
     bandValue (liquid, &Liquid::typeWithBypass, 2)},
    {liquid, "Host Liquid Mid Stages 4 (phaser)", hostValue ("Liquid Mid Stages", 0.0f), Measure::changed,
     -40.0, inf, bandValue (liquid, &Liquid::typeWithBypass, 2)},
    {liquid, "Center section at the bottom", sectionLevel (liquid, 0, -1.0f), Measure::changed, -40.0, inf},
    {liquid, "Feedback section at the top", sectionLevel (liquid, 1, 1.0f), Measure::changed, -40.0, inf},
    {liquid, "Stereo Offset 1", bandValue (liquid, &Liquid::stereoOffset, 1.0f), Measure::changed, -40.0,
     inf},
    {liquid, "Host Liquid Mid Stereo Offset 1", hostValue ("Liquid Mid Stereo Offset", 1.0f),
     Measure::changed, -40.0, inf},
    {liquid, "Mix 0", bandMix (liquid, 0.0f), Measure::residual, -inf, -60.0},

    // Oscilloscope: a display; the audio passes untouched whatever it shows.
    {scope, "Gain 1", [] (Wiring& w) { Wiring::edit (w.userDocument().oscilloscope.gain, 1.0f); },
     Measure::identical, 0.0, 0.0},
    {scope, "View left", [] (Wiring& w) { Wiring::edit (w.userDocument().oscilloscope.viewMode, 0); },
     Measure::identical, 0.0, 0.0},
    {scope, "Frozen", [] (Wiring& w) { Wiring::edit (w.userDocument().oscilloscope.frozen, 1); },
     Measure::identical, 0.0, 0.0},
    {scope, "Section at the bottom", sectionLevel (scope, 0, -1.0f), Measure::identical, 0.0, 0.0},

    // Delay, switched off: a processor built all the same leaves the audio untouched whatever is moved.
    {delay, "Feedback 1", bandValue (delay, &Delay::feedback, 1.0f), Measure::identical, 0.0, 0.0},
    {delay, "LP 0", bandValue (delay, &Delay::feedbackLp, 0.0f), Measure::identical, 0.0, 0.0},
    {delay, "HP 1", bandValue (delay, &Delay::feedbackHp, 1.0f), Measure::identical, 0.0, 0.0},
    {delay, "Time 1/4", bandValue (delay, &Delay::delayTimeCenter, 0), Measure::identical, 0.0, 0.0},
    {delay, "Ping-pong", bandValue (delay, &Delay::pingPong, 1), Measure::identical, 0.0, 0.0},
    {delay, "Send section at the top", sectionLevel (delay, 0, 1.0f), Measure::identical, 0.0, 0.0},
    {delay, "Mix 0.5", bandMix (delay, 0.5f), Measure::identical, 0.0, 0.0},

    // Shift, switched off: its shifters pass the block unchanged, so nothing it holds is heard.
    {shift, "Shift section at the top", sectionLevel (shift, 0, 1.0f), Measure::identical, 0.0, 0.0},
    {shift, "Feedback section at the top", sectionLevel (shift, 1, 1.0f), Measure::identical, 0.0, 0.0},
    {shift, "Stages 256", bandValue (shift, &Shift::numStages, 6), Measure::identical, 0.0, 0.0},
    {shift, "Spread 1", bandValue (shift, &Shift::spread, 1.0f), Measure::identical, 0.0, 0.0},
    {shift, "Anti-alias", bandValue (shift, &Shift::antiAlias, 1), Measure::identical, 0.0, 0.0},
    {shift, "Delay 1", bandValue (shift, &Shift::delayTime, 1.0f), Measure::identical, 0.0, 0.0},
    {shift, "Delay spread 0", bandValue (shift, &Shift::delaySpread, 0.0f), Measure::identical, 0.0, 0.0},
    {shift, "Mix 0.5", bandMix (shift, 0.5f), Measure::identical, 0.0, 0.0},

    // Each module's "On": switched off (by the host or in the document), the module leaves the audio as it
    // came, where it changed it before.
    {drive, "Host On off (driven)", hostOn (drive, 0.0f), Measure::residual, -inf, -60.0, driven},
    {drive, "On off (driven)", [] (Wiring& w) { Wiring::edit (w.userDocument().drive.on, 0); },
     Measure::residual, -inf, -60.0, driven},
    {volume, "Host On off (gain 0)", hostOn (volume, 0.0f), Measure::residual, -inf, -60.0,
     bandValue (volume, &Volume::gain, 0.0f)},
    {width, "Host On off (mono)", hostOn (width, 0.0f), Measure::residual, -inf, -60.0,
     sectionLevel (width, 0, -1.0f)},
    {pan, "Host On off (panned)", hostOn (pan, 0.0f), Measure::residual, -inf, -60.0,
     sectionLevel (pan, 0, 1.0f)},
    {time, "Host On off (offset)", hostOn (time, 0.0f), Measure::residual, -inf, -60.0,
     steps (sectionLevel (time, 0, -1.0f), bandValue (time, &Time::delayTimeMax, 5))},
    {reverb, "Host On off", hostOn (reverb, 0.0f), Measure::residual, -inf, -60.0, hall},
    {crush, "Host On off (crushed)", hostOn (crush, 0.0f), Measure::residual, -inf, -60.0, crushed},
    {filter, "Host On off (low-pass)", hostOn (filter, 0.0f), Measure::residual, -inf, -60.0, lowPass},
    {noise, "Host On off", hostOn (noise, 0.0f), Measure::residual, -inf, -60.0, white},
    {dynamics, "Host On off (makeup 1)", hostOn (dynamics, 0.0f), Measure::residual, -inf, -60.0,
     follower (dynamics, 0, &Env::makeup, 1.0f)},
    {liquid, "Host On off", hostOn (liquid, 0.0f), Measure::residual, -inf, -60.0},

};

TEST_P (Wiring, EachValueMovesWhatItIsLabelledWith)
{
    const auto& row = GetParam();
    only ({row.module});
    // The user's side too, so that the host's on/off parameter starts from "on" there as well.
    edit (user().getModuleState (row.module)->VISIBLE, 1);
    edit (user().getModuleState (row.module)->on, 1);
    if (!getWarpelConfig (row.module).enabled)
        buildByHand (row.module);
    if (row.prepare)
        row.prepare (*this);
    const auto before = take();
    row.move (*this);
    const auto after = take();
    const double from = measure (before, row.measure), to = measure (after, row.measure);
    const double change = row.measure == Measure::changed ? changedDb (before, after) : to - from;
    EXPECT_GE (change, row.low) << row << ": " << from << " to " << to << ", change " << change;
    EXPECT_LE (change, row.high) << row << ": " << from << " to " << to << ", change " << change;
}

INSTANTIATE_TEST_SUITE_P (Modules, Wiring, ::testing::ValuesIn (rows));
} // namespace wr::wiring_table
