#pragma once

#include "state/codec/ValueTreeAccessor.h"

#include <juce_data_structures/juce_data_structures.h>

#include <initializer_list>
#include <vector>

namespace wr
{
/** The conversion of the flat documents (version "23" and older) into one node per module.

    Up to version "23" every setting of the rack is one normalised float of the root list "parameters":
    entries 0 to 599 are global, then module k (0 Time, 1 Crush, 2 Filter, 3 Pan, 4 Reverb, 5 Volume,
    6 Delay, 7 Width, 8 Noise, 9 Distortion, the later Drive) owns the 600 entries from B = 600 (k + 1):
    B and B + 1 shown and on, B + 4 to B + 9 the band split, B + 14 + 16 i + 5 b the LFO of its local
    section i in band b, B + 78 + b the band mixes, the module's band settings from B + 128 and
    B + 256 + 72 i + 24 b the envelope followers. The sections of all modules are numbered in one run
    (s, 0 to 16); wave 3 s + b of the old "waves" list and row s of "linkLfos" belong to section s.

    Stepped settings are read with the legacy quantification. The node builders return a new node that is not
    yet part of the document; the band converters and `appendModuleNode` put theirs in first (see
    `BandConverter`). What the document lacks reads as 0, false or 0.0. */
namespace LegacyModules
{
    constexpr int numModules = 10;
    constexpr int numSections = 17;
    constexpr int numBands = 3;

    /** What the step collects from the old document before it removes the old members; never changed by the
        builders. */
    struct Sources
    {
        explicit Sources (const ParameterAccessor& accessor) : parameters (accessor) {}

        const ParameterAccessor& parameters;
        /** Wave 3 s + b (an invalid tree where the document had none). */
        std::vector<juce::ValueTree> waves = std::vector<juce::ValueTree> (numSections * numBands);
        bool linkMixes[numModules][numBands] = {};
        bool linkLfos[numSections][numBands] = {};
        int selectedWaveGroups[numModules] = {};
    };

    /** Appends the band node of band b of module k to `bands`, then its sections and settings into it: the
       library tells every node below a node put in that it moved, so a section added to a band already in
       place is told once, not once more when the band is put in. */
    using BandConverter = void (*) (juce::ValueTree& bands, int k, int b, const Sources& sources);

    juce::ValueTree createLfoNode (int k, int s, int i, int b, const Sources& sources);
    juce::ValueTree createEnvelopeFollowerNode (int k, int i, int b, const Sources& sources);
    /** "SectionState": the LFO link flag and the LFO. */
    juce::ValueTree createSectionNode (const juce::String& key, int k, int s, int i, int b,
                                       const Sources& sources);
    /** "SectionEnvState": the LFO link flag, the LFO and the envelope follower. */
    juce::ValueTree createSectionEnvNode (const juce::String& key, int k, int s, int i, int b,
                                          const Sources& sources);
    /** "SectionEnvState" whose follower holds only "active": what later steps read of a follower that they
       remove without taking it over. */
    juce::ValueTree createSectionActivityNode (const juce::String& key, int k, int s, int i, int b,
                                               const Sources& sources);

    /** A band node of the type with "mix" and "linkMixes"; its sections and settings follow. What later steps
       remove unread is not built: Distortion's second section, Noise's "algorithm" and "noiseMode", the
       followers' "modeAudio", "modePan" and "type", Crush's modulo section and offset unless step "37" to
       "38" may carry them over to Drive; Crush's "intensity" section and the Reverb and Delay bands hold only
       their sections' LFO link flags, which step "38" to "39" reads, and the Volume followers only whether
       they are active unless that step moves them into Dynamics. */
    juce::ValueTree createBandNode (const juce::Identifier& type, int k, int b, const Sources& sources);

    void convertTimeBand (juce::ValueTree& bands, int k, int b, const Sources& sources);
    void convertCrushBand (juce::ValueTree& bands, int k, int b, const Sources& sources);
    void convertFilterBand (juce::ValueTree& bands, int k, int b, const Sources& sources);
    void convertPanBand (juce::ValueTree& bands, int k, int b, const Sources& sources);
    void convertReverbBand (juce::ValueTree& bands, int k, int b, const Sources& sources);
    void convertVolumeBand (juce::ValueTree& bands, int k, int b, const Sources& sources);
    void convertDelayBand (juce::ValueTree& bands, int k, int b, const Sources& sources);
    void convertWidthBand (juce::ValueTree& bands, int k, int b, const Sources& sources);
    void convertNoiseBand (juce::ValueTree& bands, int k, int b, const Sources& sources);
    void convertDistortionBand (juce::ValueTree& bands, int k, int b, const Sources& sources);

    /** Appends the module node to the root, then its members into it: "VISIBLE", "on", "split",
        "selectedWaveGroup", "bands" (three bands by the converter), then the extra members. The node is in
       the document before its members are built into it, so that the library tells each member's nodes once
       that they moved, not once more for every level that a node built apart would be attached to. */
    void appendModuleNode (ValueTreeAccessor& root, int k, const juce::Identifier& type,
                           const juce::String& id, BandConverter converter, const Sources& sources,
                           std::initializer_list<juce::ValueTree> extraMembers = {});
} // namespace LegacyModules
} // namespace wr
