#include "plugin/framework/AllPorts.h"
#include "plugin/params/WarpelParameterCreator.h"
#include "state/document/PluginState.h"

namespace
{
using Layout = ModuleParameterLayout;

/** The band words of parameter names. */
const char* bandWord (int band)
{
    static const char* const names[] = {"Low", "Mid", "High"};
    return band >= 0 && band < 3 ? names[band] : "";
}

juce::String moduleName (const WarpelParameterCreator& c)
{
    return c.layout->moduleName;
}

template <class Band> Band& bandState (const WarpelParameterCreator& c, int b)
{
    return static_cast<Band&> (*c.getModuleState().getBand (b));
}

WarpelPorts::Band& bandPorts (const WarpelParameterCreator& c, int b)
{
    return *c.ports->getWarpelPorts (c.layout->id)->getBand (b);
}

/** The band's own value port fed by the member. */
void smoothOwn (const WarpelParameterCreator& c, int b, const FloatState& member)
{
    auto& band = bandPorts (c, b);
    for (int i = 0; i < band.m_numOwn; ++i)
        if (band.m_own[static_cast<size_t> (i)].source == &member)
            return c.smooth (band.m_own[static_cast<size_t> (i)]);
    jassertfalse;
}

/** One named per-band parameter: name = module + " " + band + " " + suffix. */
void addFloat (const WarpelParameterCreator& c, int b, const char* suffix, FloatState& member, bool smoothed)
{
    c.processor->addFloatParameter (moduleName (c) + " " + bandWord (b) + " " + suffix, member);
    if (smoothed)
        smoothOwn (c, b, member);
}

void addInt (const WarpelParameterCreator& c, int b, const char* suffix, LimitedIntState& member)
{
    c.processor->addLimitedIntParameter (moduleName (c) + " " + bandWord (b) + " " + suffix, member);
}

void timeParameters (WarpelParameterCreator& c)
{
    c.processor->addReservedParameters (16);
}

void driveParameters (WarpelParameterCreator& c)
{
    for (int b = 0; b < 3; ++b)
    {
        auto& s = bandState<DriveWarpelBandState> (c, b);
        addFloat (c, b, "Push", s.push, true);
        addFloat (c, b, "Grip", s.grip, true);
        addFloat (c, b, "Tone", s.tone, true);
        addFloat (c, b, "Accent", s.accent, true);
        addFloat (c, b, "Input Gain", s.inputGain, true);
        addFloat (c, b, "Output Gain", s.outputGain, true);
        c.processor->addReservedParameters (2);
    }
}

void noiseParameters (WarpelParameterCreator& c)
{
    for (int b = 0; b < 3; ++b)
    {
        auto& s = bandState<NoiseWarpelBandState> (c, b);
        addInt (c, b, "Mono", s.isMono);
        addFloat (c, b, "Gain", s.gain, true);
        addInt (c, b, "Solo", s.solo);
        addFloat (c, b, "HP", s.hpCutoff, true);
        addFloat (c, b, "LP", s.lpCutoff, true);
        c.processor->addReservedParameters (1);
    }
}

void filterParameters (WarpelParameterCreator& c)
{
    for (int b = 0; b < 3; ++b)
    {
        auto& s = bandState<FilterWarpelBandState> (c, b);
        addFloat (c, b, "Stereo Offset", s.stereoOffset, true);
        addFloat (c, b, "Res. Dist", s.drive, false);
    }
}

void liquidParameters (WarpelParameterCreator& c)
{
    for (int b = 0; b < 3; ++b)
    {
        auto& s = bandState<LiquidWarpelBandState> (c, b);
        addInt (c, b, "Mode", s.mode);
        addInt (c, b, "Stages", s.phaserStages);
        addFloat (c, b, "Stereo Offset", s.stereoOffset, true);
        c.processor->addReservedParameters (1);
    }
}

void crushParameters (WarpelParameterCreator& c)
{
    for (int b = 0; b < 3; ++b)
    {
        auto& s = bandState<CrushWarpelBandState> (c, b);
        addFloat (c, b, "Bits Push", s.bitsDcOffset, true);
        addInt (c, b, "Bits Dither", s.dither);
        addFloat (c, b, "Resample Jitter", s.jitter, true);
        addInt (c, b, "Resample Pre-Filter", s.damp);
        addFloat (c, b, "Treble", s.treble, true);
        c.processor->addReservedParameters (3);
    }
}

void volumeParameters (WarpelParameterCreator& c)
{
    for (int b = 0; b < 3; ++b)
        addFloat (c, b, "Gain", bandState<VolumeWarpelBandState> (c, b).gain, false);
}

void panParameters (WarpelParameterCreator& c)
{
    for (int b = 0; b < 3; ++b)
    {
        auto& s = bandState<PanWarpelBandState> (c, b);
        addFloat (c, b, "Haas Time", s.haasTime, false);
        addFloat (c, b, "Haas Mix", s.haasMix, true);
        c.processor->addReservedParameters (2);
    }
}

void widthParameters (WarpelParameterCreator& c)
{
    for (int b = 0; b < 3; ++b)
    {
        addFloat (c, b, "Gain", bandState<WidthWarpelBandState> (c, b).gain, false);
        c.processor->addReservedParameters (1);
    }
}

void noModuleParameters (WarpelParameterCreator&) {}

void reverbParameters (WarpelParameterCreator& c)
{
    for (int b = 0; b < 3; ++b)
        smoothOwn (c, b, bandState<ReverbWarpelBandState> (c, b).width);
}

constexpr SectionParameterLayout plain{"", false, false, false, false};
constexpr SectionParameterLayout envelopeFull{"", true, true, true, false};

SectionParameterLayout named (const char* name, SectionParameterLayout s)
{
    s.name = name;
    return s;
}
} // namespace

WarpelStateBase& WarpelParameterCreator::getModuleState() const
{
    return *state->getModuleState (layout->id);
}

void WarpelParameterCreator::pad (int m) const
{
    processor->addReservedParameters ((m - count() % m) % m);
}

void WarpelParameterCreator::smooth (ValuePort& port) const
{
    if (valueSmoother != nullptr)
        valueSmoother->addValue (port, ValueSmoother::Parameters{});
}

void createCommonParameters (WarpelParameterCreator& c)
{
    const auto flags = c.layout->flags;
    if ((flags & Layout::noParameters) != 0)
        return;
    c.pad (4);
    auto& module = c.getModuleState();
    auto& ports = *c.ports->getWarpelPorts (c.layout->id);
    c.smooth (c.ports->getMasterMix());

    if ((flags & Layout::onOff) != 0)
        c.processor->addLimitedIntParameter (juce::String (c.layout->onName) + " On", module.on);
    else
        c.processor->addReservedParameters (1);

    for (int b = 0; b < 3; ++b)
    {
        if ((flags & Layout::bandMix) != 0)
            c.processor->addFloatParameter (moduleName (c) + " " + bandWord (b) + " Mix",
                                            module.getBand (b)->mix);
        else
            c.processor->addReservedParameters (1);
        c.smooth (ports.m_mix[static_cast<size_t> (b)]);
    }

    if ((flags & Layout::split) != 0)
    {
        c.processor->addFloatParameter (moduleName (c) + " Low Split", module.split.lowFrequencyParameter);
        c.processor->addFloatParameter (moduleName (c) + " High Split", module.split.highFrequencyParameter);
        c.processor->addReservedParameters (2);
    }
    else
    {
        c.processor->addReservedParameters (4);
    }
    c.smooth (ports.m_split.m_low);
    c.smooth (ports.m_split.m_high);
}

void createSectionParameters (WarpelParameterCreator& c, int s)
{
    if ((c.layout->flags & Layout::noParameters) != 0)
        return;
    c.sectionStart = c.count();
    const auto& section = c.layout->sections[static_cast<size_t> (s)];
    auto& module = c.getModuleState();
    auto& registrar = *c.processor;

    for (int b = 0; b < 3; ++b)
    {
        const juce::String bandName = bandWord (b);
        auto* sectionState = module.getBand (b)->getSection (s);
        jassert (sectionState != nullptr);

        if ((c.layout->flags & Layout::lfo) != 0)
        {
            const auto prefix = moduleName (c) + " " + section.name + bandName + " ";
            auto& lfo = sectionState->lfo;
            registrar.addLimitedIntParameter (prefix + "Length", lfo.length);
            registrar.addFloatParameter (prefix + "Speed", lfo.speed);
            registrar.addLimitedIntParameter (prefix + "Wave", lfo.automatedWaveButton);
            registrar.addFloatParameter (prefix + "Smooth", lfo.smoothing);
            registrar.addLimitedIntParameter (prefix + "Timing Mode", lfo.timingMode);
            registrar.addReservedParameters (3);
        }
        else
        {
            registrar.addReservedParameters (8);
        }

        if (section.envelope)
        {
            auto* envelope = sectionState->getEnvelopeFollowerState();
            jassert (envelope != nullptr);
            auto* envPorts = bandPorts (c, b).getSection (s)->getEnvPorts();
            jassert (envPorts != nullptr);
            const auto prefix = moduleName (c) + " " + section.name + bandName + " Env ";
            registrar.addLimitedIntParameter (prefix + "Active", envelope->active);
            registrar.addReservedParameters (1);
            if (section.envelopeFilters)
            {
                registrar.addFloatParameter (prefix + "HP", envelope->hpCutoff);
                registrar.addFloatParameter (prefix + "LP", envelope->lpCutoff);
            }
            registrar.addFloatParameter (prefix + "Threshold", envelope->threshold);
            c.smooth ((*envPorts)[0]);
            // "Ratio" would name the amount of a Volume follower; the Volume module has none.
            registrar.addFloatParameter (prefix + (c.layout->id == WarpelId::Volume ? "Ratio" : "Amount"),
                                         envelope->amount);
            c.smooth ((*envPorts)[1]);
            registrar.addLimitedIntParameter (prefix + "Depth", envelope->depth);
            registrar.addFloatParameter (prefix + "Attack", envelope->attack);
            registrar.addFloatParameter (prefix + "Hold", envelope->hold);
            registrar.addFloatParameter (prefix + "Release", envelope->release);
            if (section.envelopeShift)
                registrar.addFloatParameter (prefix + "Shift", envelope->offset);
            c.smooth ((*envPorts)[2]);
            if (section.envelopeMakeup)
            {
                registrar.addFloatParameter (prefix + "Makeup ", envelope->makeup);
                c.smooth ((*envPorts)[3]);
            }
            else
            {
                envelope->autoMakeup.getDirectModifier()->setValue (envelope->autoMakeup.m_default,
                                                                    StateUpdateContext (0));
            }
            registrar.addReservedParameters (2);
        }
        c.pad (2);
    }
}

void createModuleParameters (WarpelParameterCreator& c)
{
    if ((c.layout->flags & Layout::noParameters) != 0)
        return;
    c.processor->addReservedParameters (c.count() - c.sectionStart);
    c.processor->addReservedParameters (8);
    c.layout->createModuleSpecific (c);
    c.processor->addReservedParameters (8);
    c.pad (4);
}

const std::vector<ModuleParameterLayout>& getModuleParameterLayouts()
{
    static const std::vector<ModuleParameterLayout> layouts = []
    {
        const auto full = Layout::onOff | Layout::bandMix | Layout::split | Layout::lfo;
        const SectionParameterLayout envelopeNoShift{"", true, true, false, false};
        const SectionParameterLayout noiseVolume{"", true, false, false, false};
        const SectionParameterLayout noisePitch{"", true, false, true, false};
        const SectionParameterLayout dynamics{"", true, true, false, true};
        return std::vector<ModuleParameterLayout>{
            {WarpelId::Time, "Time", "TimeWarpel", full, {plain}, &timeParameters},
            {WarpelId::Drive, "Drive", "DriveWarpel", full, {envelopeFull}, &driveParameters},
            {WarpelId::Noise,
             "Noise",
             "NoiseWarpel",
             full,
             {named ("Volume ", noiseVolume), named ("Pitch ", noisePitch)},
             &noiseParameters},
            {WarpelId::Filter,
             "Filter",
             "FilterWarpel",
             full,
             {named ("Cutoff ", envelopeFull), named ("Resonance ", envelopeFull)},
             &filterParameters},
            {WarpelId::Liquid,
             "Liquid",
             "LiquidWarpel",
             full,
             {named ("Center ", envelopeFull), named ("Feedback ", envelopeFull)},
             &liquidParameters},
            {WarpelId::Crush,
             "Crush",
             "CrushWarpel",
             full,
             {named ("Bits ", envelopeFull), named ("Resample ", envelopeFull)},
             &crushParameters},
            {WarpelId::Volume, "Volume", "VolumeWarpel", full, {plain}, &volumeParameters},
            {WarpelId::Pan, "Pan", "PanWarpel", full, {envelopeFull}, &panParameters},
            {WarpelId::Width, "Width", "WidthWarpel", full, {envelopeFull}, &widthParameters},
            {WarpelId::Dynamics,
             "Compressor",
             "Compressor",
             Layout::onOff | Layout::bandMix | Layout::split,
             {dynamics},
             &noModuleParameters},
            {WarpelId::Oscilloscope,
             "Oscilloscope",
             "Oscilloscope",
             Layout::noParameters,
             {plain},
             &noModuleParameters},
            {WarpelId::Reverb,
             "Reverb",
             "ReverbWarpel",
             full,
             {named ("In ", envelopeNoShift), named ("Out ", envelopeNoShift)},
             &reverbParameters},
        };
    }();
    return layouts;
}
