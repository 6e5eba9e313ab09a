#include "state/codec/DocumentIds.h"
#include "state/legacy/ParameterQuantification.h"
#include "state/upgrade/DocumentUpgradeSteps.h"
#include "state/upgrade/LegacyModuleConversion.h"
#include "state/upgrade/UpgradeSupport.h"

namespace wr
{
using namespace DocumentUpgrade;

namespace LegacyModules
{
namespace
{
    int blockOf (int k)
    {
        return 600 * (k + 1);
    }

    /** The section's own LFO entries and envelope-follower entries. */
    int lfoEntry (int k, int i, int b)
    {
        return blockOf (k) + 14 + 16 * i + 5 * b;
    }

    int followerEntry (int k, int i, int b)
    {
        return blockOf (k) + 256 + 72 * i + 24 * b;
    }

    constexpr int volume = 5;

    /** One module section of the running numbering. */
    struct Section
    {
        int s;
        const char* key;
        bool withFollower;
        int i;
    };

    juce::ValueTree section (const Section& section, int k, int b, const Sources& sources)
    {
        const auto& name = key (section.key);
        return section.withFollower ? createSectionEnvNode (name, k, section.s, section.i, b, sources)
                                    : createSectionNode (name, k, section.s, section.i, b, sources);
    }

    /** The band node of a module: its sections in order, then its own settings. */
    juce::ValueTree band (const char* type, int k, int b, const Sources& sources,
                          std::initializer_list<Section> sections,
                          std::initializer_list<juce::ValueTree> settings)
    {
        auto node = createBandNode (type, k, b, sources);
        for (const auto& s : sections)
            node.appendChild (section (s, k, b, sources), nullptr);
        for (const auto& setting : settings)
            node.appendChild (setting, nullptr);
        return node;
    }
} // namespace

juce::ValueTree createLfoNode (int k, int s, int i, int b, const Sources& sources)
{
    // A legacy load builds 51 LFOs, 36 followers and their sections: every name is made once, not per node.
    static const struct
    {
        juce::Identifier type{"LfoState"};
        juce::String key{"lfo"}, wave{"wave"}, selectedWaveButton{"selectedWaveButton"}, timingMode{"timingMode"},
            triggerMode{"triggerMode"}, length{"length"}, speed{"speed"};
    } names;
    const auto& p = sources.parameters;
    const int q = lfoEntry (k, i, b);
    auto wave = sources.waves[static_cast<size_t> (3 * s + b)];
    auto node = createMemberNode (names.type, names.key);
    if (wave.isValid())
    {
        // The wave moves into the section (its points still held); it leaves the old list's node first.
        auto parent = wave.getParent();
        if (parent.isValid())
            parent.removeChild (wave, nullptr);
        wave.setProperty (DocumentIds::id(), names.wave, nullptr);
        node.appendChild (wave, nullptr);
    }
    node.appendChild (intNode (names.selectedWaveButton, p.getIndex (q + 4, 110)), nullptr);
    node.appendChild (intNode (names.timingMode, p.getIndex (q, 3)), nullptr);
    node.appendChild (intNode (names.triggerMode, p.getIndex (q + 1, 3)), nullptr);
    node.appendChild (intNode (names.length, p.getIndex (q + 2, 23)), nullptr);
    node.appendChild (floatNode (names.speed, p.getValue (q + 3)), nullptr);
    return node;
}

juce::ValueTree createEnvelopeFollowerNode (int k, int i, int b, const Sources& sources)
{
    static const struct
    {
        juce::Identifier type{"WarpelRackEnvelopeFollowerState"};
        juce::String key{"envelopeFollower"}, active{"active"}, modeAudio{"modeAudio"}, modeControl{"modeControl"},
            modePan{"modePan"}, type_{"type"}, useSidechain{"useSidechain"}, filterSetupIsFree{"filterSetupIsFree"},
            hpCutoff{"hpCutoff"}, lpCutoff{"lpCutoff"}, threshold{"threshold"}, amount{"amount"}, depth{"depth"},
            attack{"attack"}, hold{"hold"}, release{"release"}, autoRelease{"autoRelease"}, knee{"knee"},
            offset{"offset"}, makeup{"makeup"}, autoMakeup{"autoMakeup"};
    } names;
    const auto& p = sources.parameters;
    const int n = followerEntry (k, i, b);
    const bool isVolume = k == volume;
    // The members go straight into the node, without a list made for them.
    const juce::ValueTree members[] = {boolNode (names.active, p.getBool (n)),
                              intNode (names.modeAudio, 0),
                              intNode (names.modeControl, p.getIndex (n + 1, 2)),
                              intNode (names.modePan, 0),
                              intNode (names.type_, 1),
                              boolNode (names.useSidechain, p.getBool (n + 3)),
                              boolNode (names.filterSetupIsFree, p.getBool (n + 4)),
                              floatNode (names.hpCutoff, p.getValue (n + 5)),
                              floatNode (names.lpCutoff, p.getValue (n + 6)),
                              floatNode (names.threshold, p.getValue (n + 7)),
                              floatNode (names.amount, p.getValue (n + 8)),
                              intNode (names.depth, p.getIndex (n + 9, 3)),
                              floatNode (names.attack, p.getValue (n + 10)),
                              floatNode (names.hold, p.getValue (n + 11)),
                              floatNode (names.release, p.getValue (n + 12)),
                              boolNode (names.autoRelease, p.getBool (n + 13)),
                              floatNode (names.knee, 0.0f),
                              floatNode (names.offset, p.getValue (n + 15)),
                              floatNode (names.makeup, isVolume ? p.getValue (n + 17) : 0.0f),
                              boolNode (names.autoMakeup, isVolume ? p.getBool (n + 16) : false)};
    auto node = createMemberNode (names.type, names.key);
    for (const auto& member : members)
        node.appendChild (member, nullptr);
    return node;
}

namespace
{
const juce::String& linkLfosKey()
{
    static const juce::String key ("linkLfos");
    return key;
}
} // namespace

juce::ValueTree createSectionNode (const juce::String& key, int k, int s, int i, int b,
                                   const Sources& sources)
{
    static const juce::Identifier type ("SectionState");
    auto node = createMemberNode (type, key);
    node.appendChild (boolNode (linkLfosKey(), sources.linkLfos[s][b]), nullptr);
    node.appendChild (createLfoNode (k, s, i, b, sources), nullptr);
    return node;
}

juce::ValueTree createSectionEnvNode (const juce::String& key, int k, int s, int i, int b,
                                      const Sources& sources)
{
    static const juce::Identifier type ("SectionEnvState");
    auto node = createMemberNode (type, key);
    node.appendChild (boolNode (linkLfosKey(), sources.linkLfos[s][b]), nullptr);
    node.appendChild (createLfoNode (k, s, i, b, sources), nullptr);
    node.appendChild (createEnvelopeFollowerNode (k, i, b, sources), nullptr);
    return node;
}

juce::ValueTree createBandNode (const juce::Identifier& type, int k, int b, const Sources& sources)
{
    auto node = createMemberNode (type, {});
    node.appendChild (floatNode (key ("mix"), sources.parameters.getValue (blockOf (k) + 78 + b)), nullptr);
    node.appendChild (boolNode (key ("linkMixes"), sources.linkMixes[k][b]), nullptr);
    return node;
}

juce::ValueTree convertTimeBand (int k, int b, const Sources& sources)
{
    const auto& p = sources.parameters;
    const int n = blockOf (k) + 128;
    return band (
        "TimeBandState", k, b, sources, {{0, "time", false, 0}},
        {intNode (key ("delayTimeMax"), p.getIndex (n + b, 8)), intNode (key ("stepMode"), p.getIndex (n + 3 + b, 2))});
}

juce::ValueTree convertCrushBand (int k, int b, const Sources& sources)
{
    const auto& p = sources.parameters;
    const int r = blockOf (k) + 128 + 33 * b;
    return band (
        "CrushBandState", k, b, sources,
        {{1, "modulo", true, 0}, {2, "bits", true, 1}, {3, "decimate", true, 2}, {4, "intensity", true, 3}},
        {boolNode (key ("dither"), p.getBool (r + 2)), floatNode (key ("jitter"), p.getValue (r + 6)),
         boolNode (key ("damp"), p.getBool (r + 3)), floatNode (key ("moduloDcOffset"), p.getValue (r)),
         floatNode (key ("bitsDcOffset"), p.getValue (r + 1)), floatNode (key ("lpCutoff"), p.getValue (r + 5)),
         floatNode (key ("postGain"), p.getValue (r + 4))});
}

juce::ValueTree convertFilterBand (int k, int b, const Sources& sources)
{
    return band (
        "FilterBandState", k, b, sources, {{5, "cutoff", true, 0}, {6, "resonance", true, 1}},
        {intNode (key ("typeWithoutBypass"), sources.parameters.getIndex (blockOf (k) + 128 + 4 * b, 28))});
}

juce::ValueTree convertPanBand (int k, int b, const Sources& sources)
{
    const auto& p = sources.parameters;
    const int n = blockOf (k) + 128 + 4 * b;
    return band ("PanBandState", k, b, sources, {{7, "pan", true, 0}},
                 {intNode (key ("panMode"), p.getIndex (n, 5)), floatNode (key ("haasTime"), p.getValue (n + 2)),
                  floatNode (key ("haasMix"), p.getValue (n + 3))});
}

juce::ValueTree convertReverbBand (int k, int b, const Sources& sources)
{
    return band ("ReverbBandState", k, b, sources, {{8, "in", false, 0}, {9, "out", false, 1}},
                 {stringNode (key ("file"), {})});
}

juce::ValueTree convertVolumeBand (int k, int b, const Sources& sources)
{
    return band ("VolumeBandState", k, b, sources, {{10, "volume", true, 0}},
                 {floatNode (key ("gain"), sources.parameters.getValue (blockOf (k) + 128 + b))});
}

juce::ValueTree convertDelayBand (int k, int b, const Sources& sources)
{
    return band ("DelayBandState", k, b, sources, {{11, "feed", false, 0}, {12, "time", false, 1}},
                 {intNode (key ("delayTimeCenter"), 0), floatNode (key ("modulationIntensity"), 0.0f),
                  floatNode (key ("feedback"), 0.0f)});
}

juce::ValueTree convertWidthBand (int k, int b, const Sources& sources)
{
    return band ("WidthBandState", k, b, sources, {{13, "width", true, 0}},
                 {floatNode (key ("gain"), sources.parameters.getValue (blockOf (k) + 129 + 4 * b))});
}

juce::ValueTree convertNoiseBand (int k, int b, const Sources& sources)
{
    return band ("NoiseBandState", k, b, sources, {{14, "noise", true, 0}},
                 {stringNode (key ("file"), {}), intNode (key ("algorithm"), 0), intNode (key ("noiseMode"), 0),
                  floatNode (key ("noiseLevel"), 0.0f)});
}

juce::ValueTree convertDistortionBand (int k, int b, const Sources& sources)
{
    const auto& p = sources.parameters;
    const int u = blockOf (k) + 128 + 16 * b;
    return band ("DistortionBandState", k, b, sources, {{15, "drive", true, 0}, {16, "intensity", true, 1}},
                 {intNode (key ("algorithm"), p.getIndex (u, 11)), floatNode (key ("thin"), p.getValue (u + 1)),
                  floatNode (key ("dcOffset"), p.getValue (u + 2)), floatNode (key ("postGain"), p.getValue (u + 15)),
                  floatNode (key ("lpCutoff"), p.getValue (u + 3))});
}

juce::ValueTree createModuleNode (int k, const juce::String& type, const juce::String& id,
                                  BandConverter converter, const Sources& sources,
                                  const std::vector<juce::ValueTree>& extraMembers)
{
    const auto& p = sources.parameters;
    const int n = blockOf (k);
    auto visible = boolNode (key ("VISIBLE"), p.getBool (n));
    auto on = boolNode (key ("on"), p.getBool (n + 1));
    auto split = createMemberNode ("BandSplitState", key ("split"),
                                   {floatNode (key ("lowFrequencyParameter"), p.getValue (n + 4)),
                                    intNode (key ("lowSlope"), p.getIndex (n + 5, 3)),
                                    floatNode (key ("highFrequencyParameter"), p.getValue (n + 6)),
                                    intNode (key ("highSlope"), p.getIndex (n + 7, 3)),
                                    intNode (key ("selectedBand"), p.getIndex (n + 8, 3)),
                                    boolNode (key ("soloSelectedBand"), p.getBool (n + 9))});
    auto group = intNode (key ("selectedWaveGroup"), sources.selectedWaveGroups[k]);
    auto bands = createMemberNode ("enumeration", key ("bands"));
    for (int b = 0; b < numBands; ++b)
        bands.appendChild (converter (k, b, sources), nullptr);
    auto node = createMemberNode (juce::Identifier (type), id, {visible, on, split, group, bands});
    for (const auto& member : extraMembers)
        append (ValueTreeAccessor (node, nullptr), member);
    return node;
}
} // namespace LegacyModules

void upgrade23To24 (ValueTreeAccessor& root)
{
    using namespace LegacyModules;
    const auto parameters = root.getParameterAccessor (
        ParameterQuantification::Provider<ParameterQuantification::Legacy>::getInstance());
    const auto& p = parameters;

    auto userWaves = root.getMember ("userWaves");
    root.removeMember ("userWaves");
    if (userWaves.isValid())
        userWaves.m_tree.setProperty (DocumentIds::id(), key ("userWaves"), nullptr);

    Sources sources (parameters);
    const auto waves = root.getMember ("waves");
    for (int w = 0; w < numSections * numBands; ++w)
        sources.waves[static_cast<size_t> (w)] = waves.getChild (w).getTree();
    const auto linkMixes = root.getMember ("linkMixes");
    for (int k = 0; k < numModules; ++k)
        for (int b = 0; b < numBands; ++b)
            sources.linkMixes[k][b] = readBool (linkMixes.getChild (k).getChild (b));
    const auto linkLfos = root.getMember ("linkLfos");
    for (int s = 0; s < numSections; ++s)
        for (int b = 0; b < numBands; ++b)
            sources.linkLfos[s][b] = readBool (linkLfos.getChild (s).getChild (b));
    const auto groups = root.getMember ("selectedWaveGroups");
    for (int k = 0; k < numModules; ++k)
        sources.selectedWaveGroups[k] = readInt (groups.getChild (k));

    for (const char* old : {"waves", "linkMixes", "linkLfos", "selectedWaveGroups", "noises", "reverbs"})
        root.removeMember (old);

    struct Module
    {
        const char* type;
        const char* key;
        BandConverter converter;
    };
    static constexpr Module modules[numModules] = {
        {"TimeState", "time", &convertTimeBand},
        {"CrushState", "crush", &convertCrushBand},
        {"FilterState", "filter", &convertFilterBand},
        {"PanState", "pan", &convertPanBand},
        {"ReverbState", "reverb", &convertReverbBand},
        {"VolumeState", "volume", &convertVolumeBand},
        {"DelayState", "delay", &convertDelayBand},
        {"WidthState", "width", &convertWidthBand},
        {"NoiseState", "noise", &convertNoiseBand},
        {"DistortionState", "distortion", &convertDistortionBand},
    };
    std::vector<juce::ValueTree> appended;
    for (int k = 0; k < numModules - 1; ++k)
        appended.push_back (
            createModuleNode (k, key (modules[k].type), key (modules[k].key), modules[k].converter, sources));
    auto oversample = intNode (key ("oversample"), p.getIndex (6176, 3));
    const auto& distortion = modules[numModules - 1];
    appended.push_back (createModuleNode (numModules - 1, key (distortion.type), key (distortion.key),
                                          distortion.converter, sources, {oversample}));

    std::vector<juce::ValueTree> slots;
    for (int s = 0; s < 10; ++s)
        slots.push_back (intNode ({}, p.getIndex (24 + s, 10)));
    appended.push_back (createMemberNode ("enumeration", key ("moduleSlots"), slots));
    appended.push_back (userWaves.getTree());
    appended.push_back (createMemberNode (
        "MidiState", key ("midi"),
        {intNode (key ("inDevice"), p.getIndex (4, 17)), intNode (key ("inChannel"), p.getIndex (5, 17))}));
    appended.push_back (boolNode (key ("fireWavesViaMidi"), p.getBool (12)));
    appended.push_back (boolNode (key ("midiTriggerSmoothing"), p.getBool (34)));
    appended.push_back (createMemberNode (
        "AudioTriggeringState", key ("audioTriggering"),
        {boolNode (key ("active"), p.getBool (49)), boolNode (key ("useSidechain"), p.getBool (50)),
         floatNode (key ("inputGain"), p.getValue (51)), floatNode (key ("hpCutoff"), p.getValue (52)),
         floatNode (key ("lpCutoff"), p.getValue (53)), floatNode (key ("threshold"), p.getValue (54)),
         floatNode (key ("sensitivity"), p.getValue (55)), floatNode (key ("minInterval"), p.getValue (56)),
         floatNode (key ("delay"), p.getValue (57)), intNode (key ("lookahead"), p.getIndex (58, 4)),
         intNode (key ("algorithm"), p.getIndex (59, 8))}));
    appended.push_back (floatNode (key ("masterMix"), p.getValue (14)));
    appended.push_back (intNode (key ("selectedSection"), p.getIndex (20, 17)));

    for (auto& node : appended)
        if (node.isValid())
            append (root, node);
    root.removeMember ("parameters");
}
} // namespace wr
