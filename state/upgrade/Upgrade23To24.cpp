#include "state/codec/DocumentIds.h"
#include "state/legacy/ParameterQuantification.h"
#include "state/upgrade/DocumentUpgradeSteps.h"
#include "state/upgrade/LegacyModuleConversion.h"
#include "state/upgrade/UpgradeSupport.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <type_traits>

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

        /** How much of a section later steps read before they remove it. */
        enum class Kept
        {
            whole,
            /** Only its LFO link flag. */
            flagOnly,
            /** Nothing: it is not built. */
            none,
            /** Whole, but for a follower that holds only "active". */
            followerActivity
        };

        /** One module section of the running numbering. */
        struct Section
        {
            int s;
            const char* key;
            bool withFollower;
            int i;
            Kept kept = Kept::whole;
        };

        /** A section that holds only its LFO link flag: the rest of a section that later steps remove unread
            would be a few dozen nodes built for nothing. */
        juce::ValueTree flagOnlySection (const Section& section, int b, const Sources& sources)
        {
            static const juce::Identifier plain ("SectionState"), withFollower ("SectionEnvState");
            return createMemberNode (section.withFollower ? withFollower : plain, key (section.key),
                                     {boolNode (key ("linkLfos"), sources.linkLfos[section.s][b])});
        }

        juce::ValueTree section (const Section& section, int k, int b, const Sources& sources)
        {
            if (section.kept == Kept::flagOnly)
                return flagOnlySection (section, b, sources);
            const auto& name = key (section.key);
            if (section.kept == Kept::followerActivity)
                return createSectionActivityNode (name, k, section.s, section.i, b, sources);
            return section.withFollower ? createSectionEnvNode (name, k, section.s, section.i, b, sources)
                                        : createSectionNode (name, k, section.s, section.i, b, sources);
        }

        /** The band of a module whose bands a later step replaces with default ones before any step reads
           more of them than their sections' LFO link flags (Reverb, Delay): its sections, each holding only
           that flag. */
        void flagOnlyBand (juce::ValueTree& bands, const char* type, int b, const Sources& sources,
                           std::initializer_list<Section> sections)
        {
            auto node = createMemberNode (type, {});
            bands.appendChild (node, nullptr);
            for (const auto& s : sections)
                node.appendChild (flagOnlySection (s, b, sources), nullptr);
        }

        /** The band node of a module, put into `bands` before its sections in order and then its own
           settings; sections kept for nothing and invalid settings are left out. */
        void band (juce::ValueTree& bands, const char* type, int k, int b, const Sources& sources,
                   std::initializer_list<Section> sections, std::initializer_list<juce::ValueTree> settings)
        {
            auto node = createBandNode (nodeType (type), k, b, sources);
            bands.appendChild (node, nullptr);
            for (const auto& s : sections)
                if (s.kept != Kept::none)
                    node.appendChild (section (s, k, b, sources), nullptr);
            for (const auto& setting : settings)
                if (setting.isValid())
                    node.appendChild (setting, nullptr);
        }
    } // namespace

    namespace
    {
        /** A member of a prototype: a value node without "value", which each copy gets in member order. */
        template <class T> juce::ValueTree member (const char* name)
        {
            juce::ValueTree node;
            if constexpr (std::is_same_v<T, bool>)
                node = boolNode (name, false);
            else if constexpr (std::is_same_v<T, int>)
                node = intNode (name, 0);
            else
                node = floatNode (name, 0.0f);
            node.removeProperty (DocumentIds::value(), nullptr);
            return node;
        }

        /** Gives the value members of a copied prototype their values, in member order from the first index.
            The property is added rather than overwritten: a value written over another keeps the old one when
           the two lie within double epsilon, and the copy must hold what a node built with its value would
           hold. */
        class MemberValues
        {
        public:
            explicit MemberValues (const juce::ValueTree& node, int first = 0) : m_node (node), m_next (first)
            {
            }

            template <class T> MemberValues& operator() (T value)
            {
                static const juce::Identifier& name = DocumentIds::value();
                m_node.getChild (m_next++).setProperty (name, PrimitiveTraits<T>::toVar (value), nullptr);
                return *this;
            }

            /** Passes over a member whose value the prototype holds already. */
            MemberValues& keep()
            {
                ++m_next;
                return *this;
            }

        private:
            juce::ValueTree m_node;
            int m_next;
        };

        /** "LfoState" without its wave: "selectedWaveButton", "timingMode", "triggerMode", "length", "speed".
         */
        juce::ValueTree makeLfoPrototype()
        {
            return createMemberNode ("LfoState", key ("lfo"),
                                     {member<int> ("selectedWaveButton"), member<int> ("timingMode"),
                                      member<int> ("triggerMode"), member<int> ("length"),
                                      member<float> ("speed")});
        }

        /** The follower with the values that no legacy entry sets. Without "modeAudio", "modePan" and "type",
           which step "31" to "32" removes unread: made for every follower, they were copied, moved, removed
           and released for nothing. */
        juce::ValueTree makeFollowerPrototype()
        {
            return createMemberNode (
                "WarpelRackEnvelopeFollowerState", key ("envelopeFollower"),
                {member<bool> ("active"), member<int> ("modeControl"), member<bool> ("useSidechain"),
                 member<bool> ("filterSetupIsFree"), member<float> ("hpCutoff"), member<float> ("lpCutoff"),
                 member<float> ("threshold"), member<float> ("amount"), member<int> ("depth"),
                 member<float> ("attack"), member<float> ("hold"), member<float> ("release"),
                 member<bool> ("autoRelease"), floatNode ("knee", 0.0f), member<float> ("offset"),
                 member<float> ("makeup"), member<bool> ("autoMakeup")});
        }

        /** The node kinds that a legacy load makes dozens of times (51 LFOs, 36 followers and their
           sections), each built once and then copied whole: a copy skips the look-ups of every member's type
           and name. Only read once made, so that any thread may take copies. */
        struct Prototypes
        {
            juce::ValueTree lfo = makeLfoPrototype();
            juce::ValueTree follower = makeFollowerPrototype();
            /** "linkLfos" and the LFO; the section's own "id" follows per copy. */
            juce::ValueTree section =
                createMemberNode ("SectionState", {}, {member<bool> ("linkLfos"), lfo.createCopy()});
            /** "linkLfos", the LFO and the follower. */
            juce::ValueTree sectionEnv = createMemberNode (
                "SectionEnvState", {}, {member<bool> ("linkLfos"), lfo.createCopy(), follower.createCopy()});
            /** "linkLfos", the LFO and a follower holding only "active". */
            juce::ValueTree sectionActivity = createMemberNode (
                "SectionEnvState", {},
                {member<bool> ("linkLfos"), lfo.createCopy(),
                 createMemberNode (follower.getType(), key ("envelopeFollower"), {member<bool> ("active")})});
        };

        const Prototypes& prototypes()
        {
            static const Prototypes made;
            return made;
        }

        /** Fills a copy of the LFO prototype and puts the section's wave first. */
        void fillLfo (juce::ValueTree& node, int k, int s, int i, int b, const Sources& sources)
        {
            static const juce::String waveKey ("wave");
            const auto& p = sources.parameters;
            const int q = lfoEntry (k, i, b);
            MemberValues values (node);
            values (p.getIndex (q + 4, 110)) (p.getIndex (q, 3)) (p.getIndex (q + 1, 3)) (
                p.getIndex (q + 2, 23)) (p.getValue (q + 3));
            auto wave = sources.waves[static_cast<size_t> (3 * s + b)];
            if (wave.isValid())
            {
                // The wave moves into the section (its points still held); it leaves the old list's node
                // first.
                auto parent = wave.getParent();
                if (parent.isValid())
                    parent.removeChild (wave, nullptr);
                wave.setProperty (DocumentIds::id(), waveKey, nullptr);
                node.addChild (wave, 0, nullptr);
            }
        }

        void fillFollower (juce::ValueTree& node, int k, int i, int b, const Sources& sources)
        {
            const auto& p = sources.parameters;
            const int n = followerEntry (k, i, b);
            const bool isVolume = k == volume;
            MemberValues values (node);
            values (p.getBool (n)) (p.getIndex (n + 1, 2)) (p.getBool (n + 3)) (p.getBool (n + 4)) (
                p.getValue (n + 5)) (p.getValue (n + 6)) (p.getValue (n + 7)) (p.getValue (n + 8)) (
                p.getIndex (n + 9, 3)) (p.getValue (n + 10)) (p.getValue (n + 11)) (p.getValue (n + 12)) (
                p.getBool (n + 13))
                .keep() (p.getValue (n + 15)) (isVolume ? p.getValue (n + 17)
                                                        : 0.0f) (isVolume ? p.getBool (n + 16) : false);
        }

        juce::ValueTree copySection (const juce::ValueTree& prototype, const juce::String& key, int s, int b,
                                     const Sources& sources)
        {
            auto node = prototype.createCopy();
            node.setProperty (DocumentIds::id(), key, nullptr);
            MemberValues values (node);
            values (sources.linkLfos[s][b]);
            return node;
        }
    } // namespace

    juce::ValueTree createLfoNode (int k, int s, int i, int b, const Sources& sources)
    {
        auto node = prototypes().lfo.createCopy();
        fillLfo (node, k, s, i, b, sources);
        return node;
    }

    juce::ValueTree createEnvelopeFollowerNode (int k, int i, int b, const Sources& sources)
    {
        auto node = prototypes().follower.createCopy();
        fillFollower (node, k, i, b, sources);
        return node;
    }

    juce::ValueTree createSectionNode (const juce::String& key, int k, int s, int i, int b,
                                       const Sources& sources)
    {
        auto node = copySection (prototypes().section, key, s, b, sources);
        auto lfo = node.getChild (1);
        fillLfo (lfo, k, s, i, b, sources);
        return node;
    }

    juce::ValueTree createSectionActivityNode (const juce::String& key, int k, int s, int i, int b,
                                               const Sources& sources)
    {
        auto node = copySection (prototypes().sectionActivity, key, s, b, sources);
        auto lfo = node.getChild (1);
        fillLfo (lfo, k, s, i, b, sources);
        MemberValues follower (node.getChild (2));
        follower (sources.parameters.getBool (followerEntry (k, i, b)));
        return node;
    }

    juce::ValueTree createSectionEnvNode (const juce::String& key, int k, int s, int i, int b,
                                          const Sources& sources)
    {
        auto node = copySection (prototypes().sectionEnv, key, s, b, sources);
        auto lfo = node.getChild (1);
        auto follower = node.getChild (2);
        fillLfo (lfo, k, s, i, b, sources);
        fillFollower (follower, k, i, b, sources);
        return node;
    }

    juce::ValueTree createBandNode (const juce::Identifier& type, int k, int b, const Sources& sources)
    {
        auto node = createMemberNode (type, {});
        node.appendChild (floatNode (key ("mix"), sources.parameters.getValue (blockOf (k) + 78 + b)),
                          nullptr);
        node.appendChild (boolNode (key ("linkMixes"), sources.linkMixes[k][b]), nullptr);
        return node;
    }

    void convertTimeBand (juce::ValueTree& bands, int k, int b, const Sources& sources)
    {
        const auto& p = sources.parameters;
        const int n = blockOf (k) + 128;
        band (bands, "TimeBandState", k, b, sources, {{0, "time", false, 0}},
              {intNode (key ("delayTimeMax"), p.getIndex (n + b, 8)),
               intNode (key ("stepMode"), p.getIndex (n + 3 + b, 2))});
    }

    void convertCrushBand (juce::ValueTree& bands, int k, int b, const Sources& sources)
    {
        const auto& p = sources.parameters;
        const int r = blockOf (k) + 128 + 33 * b;
        // Step "37" to "38" removes the modulo section and its offset. It reads them first only where it may
        // carry them over to Drive, a shown Crush beside a hidden Drive (the former Distortion); no step
        // before it reads them or changes whether a module is shown. Elsewhere they would be some fifty nodes
        // built for nothing.
        const bool moduloRead = p.getBool (blockOf (k)) && !p.getBool (blockOf (numModules - 1));
        const auto modulo = moduloRead ? Kept::whole : Kept::none;
        band (bands, "CrushBandState", k, b, sources,
              // "intensity": step "38" to "39" reads its LFO link flags, step "42" to "43" removes it.
              {{1, "modulo", true, 0, modulo},
               {2, "bits", true, 1},
               {3, "decimate", true, 2},
               {4, "intensity", true, 3, Kept::flagOnly}},
              {boolNode (key ("dither"), p.getBool (r + 2)), floatNode (key ("jitter"), p.getValue (r + 6)),
               boolNode (key ("damp"), p.getBool (r + 3)),
               moduloRead ? floatNode (key ("moduloDcOffset"), p.getValue (r)) : juce::ValueTree(),
               floatNode (key ("bitsDcOffset"), p.getValue (r + 1)),
               floatNode (key ("lpCutoff"), p.getValue (r + 5)),
               floatNode (key ("postGain"), p.getValue (r + 4))});
    }

    void convertFilterBand (juce::ValueTree& bands, int k, int b, const Sources& sources)
    {
        band (bands, "FilterBandState", k, b, sources, {{5, "cutoff", true, 0}, {6, "resonance", true, 1}},
              {intNode (key ("typeWithoutBypass"),
                        sources.parameters.getIndex (blockOf (k) + 128 + 4 * b, 28))});
    }

    void convertPanBand (juce::ValueTree& bands, int k, int b, const Sources& sources)
    {
        const auto& p = sources.parameters;
        const int n = blockOf (k) + 128 + 4 * b;
        band (bands, "PanBandState", k, b, sources, {{7, "pan", true, 0}},
              {intNode (key ("panMode"), p.getIndex (n, 5)), floatNode (key ("haasTime"), p.getValue (n + 2)),
               floatNode (key ("haasMix"), p.getValue (n + 3))});
    }

    void convertReverbBand (juce::ValueTree& bands, int, int b, const Sources& sources)
    {
        // Step "62" to "63" replaces the bands.
        flagOnlyBand (bands, "ReverbBandState", b, sources, {{8, "in", false, 0}, {9, "out", false, 1}});
    }

    void convertVolumeBand (juce::ValueTree& bands, int k, int b, const Sources& sources)
    {
        // Step "37" to "38" removes the Volume followers. It reads them whole only where it moves them into
        // the new Dynamics module, for a shown Volume with an active follower in any band, and elsewhere only
        // whether they are active; no step before it changes either.
        const auto& p = sources.parameters;
        bool anyActive = false;
        for (int each = 0; each < numBands; ++each)
            anyActive = anyActive || p.getBool (followerEntry (k, 0, each));
        const bool takenOver = anyActive && p.getBool (blockOf (k));
        band (bands, "VolumeBandState", k, b, sources,
              {{10, "volume", true, 0, takenOver ? Kept::whole : Kept::followerActivity}},
              {floatNode (key ("gain"), p.getValue (blockOf (k) + 128 + b))});
    }

    void convertDelayBand (juce::ValueTree& bands, int, int b, const Sources& sources)
    {
        // Step "70" to "71" replaces the bands.
        flagOnlyBand (bands, "DelayBandState", b, sources, {{11, "feed", false, 0}, {12, "time", false, 1}});
    }

    void convertWidthBand (juce::ValueTree& bands, int k, int b, const Sources& sources)
    {
        band (bands, "WidthBandState", k, b, sources, {{13, "width", true, 0}},
              {floatNode (key ("gain"), sources.parameters.getValue (blockOf (k) + 129 + 4 * b))});
    }

    void convertNoiseBand (juce::ValueTree& bands, int k, int b, const Sources& sources)
    {
        // Without "algorithm" and "noiseMode": step "32" to "33" removes them unread.
        band (bands, "NoiseBandState", k, b, sources, {{14, "noise", true, 0}},
              {stringNode (key ("file"), {}), floatNode (key ("noiseLevel"), 0.0f)});
    }

    void convertDistortionBand (juce::ValueTree& bands, int k, int b, const Sources& sources)
    {
        const auto& p = sources.parameters;
        const int u = blockOf (k) + 128 + 16 * b;
        // The second section, "intensity", is left out: step "28" to "29" removes it unread.
        band (bands, "DistortionBandState", k, b, sources, {{15, "drive", true, 0}},
              {intNode (key ("algorithm"), p.getIndex (u, 11)), floatNode (key ("thin"), p.getValue (u + 1)),
               floatNode (key ("dcOffset"), p.getValue (u + 2)),
               floatNode (key ("postGain"), p.getValue (u + 15)),
               floatNode (key ("lpCutoff"), p.getValue (u + 3))});
    }

    void appendModuleNode (ValueTreeAccessor& root, int k, const juce::Identifier& type,
                           const juce::String& id, BandConverter converter, const Sources& sources,
                           std::initializer_list<juce::ValueTree> extraMembers)
    {
        if (!root.isValid())
            return;
        const auto& p = sources.parameters;
        const int n = blockOf (k);
        auto node = createMemberNode (type, id);
        append (root, node);
        node.appendChild (boolNode (key ("VISIBLE"), p.getBool (n)), nullptr);
        node.appendChild (boolNode (key ("on"), p.getBool (n + 1)), nullptr);
        node.appendChild (createMemberNode ("BandSplitState", key ("split"),
                                            {floatNode (key ("lowFrequencyParameter"), p.getValue (n + 4)),
                                             intNode (key ("lowSlope"), p.getIndex (n + 5, 3)),
                                             floatNode (key ("highFrequencyParameter"), p.getValue (n + 6)),
                                             intNode (key ("highSlope"), p.getIndex (n + 7, 3)),
                                             intNode (key ("selectedBand"), p.getIndex (n + 8, 3)),
                                             boolNode (key ("soloSelectedBand"), p.getBool (n + 9))}),
                          nullptr);
        node.appendChild (intNode (key ("selectedWaveGroup"), sources.selectedWaveGroups[k]), nullptr);
        auto bands = createMemberNode ("enumeration", key ("bands"));
        node.appendChild (bands, nullptr);
        for (int b = 0; b < numBands; ++b)
            converter (bands, k, b, sources);
        for (const auto& member : extraMembers)
            append (ValueTreeAccessor (node, nullptr), member);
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
    // The modules, then the eight global members.
    for (int k = 0; k < numModules - 1; ++k)
        appendModuleNode (root, k, nodeType (modules[k].type), key (modules[k].key), modules[k].converter,
                          sources);
    const auto& distortion = modules[numModules - 1];
    appendModuleNode (root, numModules - 1, nodeType (distortion.type), key (distortion.key),
                      distortion.converter, sources, {intNode (key ("oversample"), p.getIndex (6176, 3))});

    auto slots = createMemberNode ("enumeration", key ("moduleSlots"));
    for (int s = 0; s < 10; ++s)
        slots.appendChild (intNode ({}, p.getIndex (24 + s, 10)), nullptr);
    const juce::ValueTree globals[] = {
        slots,
        userWaves.getTree(),
        createMemberNode ("MidiState", key ("midi"),
                          {intNode (key ("inDevice"), p.getIndex (4, 17)),
                           intNode (key ("inChannel"), p.getIndex (5, 17))}),
        boolNode (key ("fireWavesViaMidi"), p.getBool (12)),
        boolNode (key ("midiTriggerSmoothing"), p.getBool (34)),
        createMemberNode (
            "AudioTriggeringState", key ("audioTriggering"),
            {boolNode (key ("active"), p.getBool (49)), boolNode (key ("useSidechain"), p.getBool (50)),
             floatNode (key ("inputGain"), p.getValue (51)), floatNode (key ("hpCutoff"), p.getValue (52)),
             floatNode (key ("lpCutoff"), p.getValue (53)), floatNode (key ("threshold"), p.getValue (54)),
             floatNode (key ("sensitivity"), p.getValue (55)),
             floatNode (key ("minInterval"), p.getValue (56)), floatNode (key ("delay"), p.getValue (57)),
             intNode (key ("lookahead"), p.getIndex (58, 4)),
             intNode (key ("algorithm"), p.getIndex (59, 8))}),
        floatNode (key ("masterMix"), p.getValue (14)),
        intNode (key ("selectedSection"), p.getIndex (20, 17)),
    };
    for (const auto& node : globals)
        if (node.isValid())
            append (root, node);
    root.removeMember ("parameters");
}
} // namespace wr
