/*
 * Takes a document tree from version "38" to "43" in five steps that edit it in place. Most steps
 * walk the shared module and section list and apply one change to each section's LFO in all bands.
 * They build on one another: 40 to 41 replaces flat section, target and button numbers with small
 * records, and 42 to 43 then edits those records, so they must run in version order.
 */
#include "state/upgrade/DocumentUpgradeSteps.h"
#include "state/upgrade/UpgradeSupport.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
using namespace DocumentUpgrade;

namespace
{
    /** The module sections of versions "38" to "42", modules in id order 0 to 10. */
    const std::vector<std::pair<juce::String, juce::StringArray>>& moduleSectionList()
    {
        // A section's position in its row is its local index, and a module's row is its id.
        // Reordering either would break the match with legacySectionIds and the order of
        // "linkLfosInSections".
        static const std::vector<std::pair<juce::String, juce::StringArray>> list = {
            {"time", {"time"}},
            {"crush", {"bits", "decimate", "intensity"}},
            {"filter", {"cutoff", "resonance"}},
            {"pan", {"pan"}},
            {"reverb", {"in", "out"}},
            {"volume", {"volume"}},
            {"delay", {"feed", "time"}},
            {"width", {"width"}},
            {"noise", {"volume"}},
            {"drive", {"drive"}},
            {"dynamics", {"dynamics"}},
        };
        return list;
    }

    // Maps a flat section number to module id and local index, following the list above. Number 5
    // gives {2, 1}, the "resonance" section of "filter".
    constexpr LegacySectionId legacySectionIds[16] = {
        {0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {3, 0}, {4, 0},
        {4, 1}, {5, 0}, {6, 0}, {6, 1}, {7, 0}, {8, 0}, {9, 0}, {10, 0},
    };

    /** A "SelectedWaveId" or "SectionId"-like node of int children, without "id" (it gets its key when put
        in place). */
    juce::ValueTree intRecord (const juce::Identifier& type,
                               std::initializer_list<std::pair<juce::String, int>> members)
    {
        auto node = createMemberNode (type, {});
        for (const auto& m : members)
            node.appendChild (intNode (m.first, m.second), nullptr);
        return node;
    }

    /** Member names that these steps look up in every band of every section, made once. */
    struct SectionNames
    {
        juce::String lfo{"lfo"}, linkLfos{"linkLfos"}, selectedWaveButton{"selectedWaveButton"};
    };

    const SectionNames& sectionNames()
    {
        // Created on first use, so it does not depend on the initialization order of other
        // statics.
        static const SectionNames names;
        return names;
    }

    /** The section that step "42" to "43" removed (Crush "intensity") is replaced by Crush "bits". */
    void retargetRemovedCrushSection (const ValueTreeAccessor& id)
    {
        // Works on any record with these two members, so a wave target keeps its band. "intensity"
        // was the last Crush section, so {1, 0} and {1, 1} need no shift.
        if (readInt (id.getMember ("warpelId")) == 1 && readInt (id.getMember ("localSectionIndex")) == 2)
            setInt (id.getMember ("localSectionIndex"), 0);
    }
} // namespace

LegacySectionId getLegacySectionId (int flatIndex)
{
    // Documents are outside input: a number the table does not hold reads as its first entry.
    if (flatIndex < 0 || flatIndex >= 16)
        return legacySectionIds[0];
    return legacySectionIds[flatIndex];
}

// Replaces the per-band link flags by one flag per section, kept on the module. The bands'
// "linkMixes" is dropped without a successor.
void moveLinkLfosToModule (ValueTreeAccessor& root, const juce::String& module,
                           const juce::StringArray& sections)
{
    const auto& names = sectionNames();
    auto state = root.getMember (module);
    const auto bands = state.getMember ("bands");
    for (int b = 0; b < Defs::kNumBands; ++b)
        bands.getChild (b).removeMember ("linkMixes");

    auto links = createMemberNode ("enumeration", {});
    for (const auto& key : sections)
    {
        // Counts the bands whose LFO is linked. The section counts as linked only if all three
        // are; two out of three give false.
        int linked = 0;
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            auto section = bands.getChild (b).getMember (key);
            if (readBool (section.getMember (names.linkLfos)))
                ++linked;
            section.removeMember (names.linkLfos);
            const auto button = section.getMember (names.lfo).getMember (names.selectedWaveButton);
            // Buttons from 10 up are cleared here, so those that pass through this step reach
            // convertSelectedWaveButtons as group 0 at most.
            if (readInt (button) >= 10)
                setInt (button, 0);
        }
        // Index -1 appends, so flags keep the order of `sections` and can be found by local index.
        links.addChild (boolNode ({}, linked == 3), -1, nullptr);
    }
    state.setMemberTree (key ("linkLfosInSections"), links);
}

void upgrade38To39 (ValueTreeAccessor& root)
{
    for (const auto& [module, sections] : moduleSectionList())
        moveLinkLfosToModule (root, module, sections);
}

void upgrade39To40 (ValueTreeAccessor& root)
{
    appendBool (root, key ("bypassed"), false);
    appendBool (root, key ("masterMixMorph"), false);
    const auto noiseBands = moduleBands (root, key ("noise"));
    // Overwrites whatever offset was stored for the noise bands.
    for (int b = 0; b < Defs::kNumBands; ++b)
        setFloat (path (noiseBands.getChild (b), {"volume", "envelopeFollower", "offset"}), 0.5f);
    root.getMember ("audioTriggering").removeMember ("inputGain");
    root.renameMember ("midiTriggerSmoothing", key ("triggerSmoothing"));
}

// Splits the flat button number into a group of nine and a place within it, stored under the same
// member name.
void convertSelectedWaveButtons (ValueTreeAccessor& root, const juce::String& module,
                                 const juce::StringArray& sections)
{
    const auto& names = sectionNames();
    static const juce::Identifier recordType ("SelectedWaveId");
    static const juce::String groupKey ("group"), localIndexKey ("localIndex");
    const auto bands = moduleBands (root, module);
    for (const auto& key : sections)
    {
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            auto lfo = bands.getChild (b).getMember (key).getMember (names.lfo);
            // A section without an LFO gets no record.
            if (!lfo.isValid())
                continue;
            // In 64 bits: t - 1 overflows an int at its lowest value.
            const juce::int64 t = readInt (lfo.getMember (names.selectedWaveButton));
            // Zero means no button and becomes group -1, index 0. Counting starts at 1: 9 gives
            // group 0, index 8, and 10 gives group 1, index 0.
            const int group = t == 0 ? -1 : static_cast<int> ((t - 1) / 9);
            const int localIndex = t == 0 ? 0 : static_cast<int> ((t - 1) % 9);
            lfo.setMemberTree (names.selectedWaveButton,
                               intRecord (recordType, {{groupKey, group}, {localIndexKey, localIndex}}));
        }
    }
}

void upgrade40To41 (ValueTreeAccessor& root)
{
    // Read before the next statement replaces the flat number with a record of the same name.
    const auto section = getLegacySectionId (readInt (root.getMember ("selectedSection")));
    root.setMemberTree (key ("selectedSection"),
                        intRecord ("SectionId", {{key ("warpelId"), section.warpelId},
                                                 {key ("localSectionIndex"), section.localSectionIndex}}));

    const auto waves = root.getMember ("userWaves");
    const int count = childCount (waves);
    for (int i = 0; i < count; ++i)
    {
        auto wave = waves.getChild (i);
        const int t = readInt (wave.getMember ("targetWave"));
        // A target beyond the last section's last band is treated like a negative one: no section.
        LegacySectionId id{0, -1};
        // Targets outside 0 to 47 keep this band and local index -1, unlike a bad selected
        // section, which falls back to the first table entry.
        int bandIndex = 1;
        if (t >= 0 && t < 16 * 3)
        {
            // Target 43 gives 43 / 3 = 14, so {9, 0}, which is Drive, and 43 % 3 = band 1.
            id = legacySectionIds[t / 3];
            bandIndex = t % 3;
        }
        wave.setMemberTree (key ("targetWave"),
                            intRecord ("SectionBandId", {{key ("warpelId"), id.warpelId},
                                                         {key ("localSectionIndex"), id.localSectionIndex},
                                                         {key ("band"), bandIndex}}));
    }

    for (const auto& [module, sections] : moduleSectionList())
        convertSelectedWaveButtons (root, module, sections);
}

void addOneShotEndPhase (ValueTreeAccessor& root, const juce::String& module,
                         const juce::StringArray& sections)
{
    // Made outside the loop, where `key` names a section and hides the helper function key().
    static const juce::String phaseKey ("oneShotEndPhase");
    const auto bands = moduleBands (root, module);
    for (const auto& key : sections)
        for (int b = 0; b < Defs::kNumBands; ++b)
            appendFloat (bands.getChild (b).getMember (key).getMember (sectionNames().lfo), phaseKey,
                         0.984375f);
}

void upgrade41To42 (ValueTreeAccessor& root)
{
    for (const auto& [module, sections] : moduleSectionList())
        addOneShotEndPhase (root, module, sections);
}

// Removes Crush's "intensity" and points references to it at "bits". It relies on the records made
// by upgrade40To41; on flat numbers the retargeting would have no members to read.
void upgrade42To43 (ValueTreeAccessor& root)
{
    const auto crushBands = moduleBands (root, key ("crush"));
    for (int b = 0; b < Defs::kNumBands; ++b)
        crushBands.getChild (b).removeMember ("intensity");
    retargetRemovedCrushSection (root.getMember ("selectedSection"));
    const auto waves = root.getMember ("userWaves");
    for (int i = 0; i < childCount (waves); ++i)
        retargetRemovedCrushSection (waves.getChild (i).getMember ("targetWave"));
}
} // namespace wr
