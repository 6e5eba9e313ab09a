/*
 * Upgrades the flat documents in place, from version "14" to "23": settings are renumbered or
 * moved inside the "parameters" list, and rows are added to the per-section "waves" and "linkLfos"
 * lists. A stepped setting is stored as a float that depends on its number of choices, so a step
 * reads the index with the old count and writes it with the new one. The steps must run in order,
 * since each relies on the layout and counts left by the one before. The steps before "17" to "18"
 * read and write the Legacy quantification, that step re-encodes to Cubase, and the later ones use
 * Cubase.
 */
#include "state/upgrade/DocumentUpgradeSteps.h"
#include "state/upgrade/UpgradeSupport.h"

#include "state/legacy/ParameterQuantification.h"
#include "state/schema/split/BandSplitEnums.h"

#include <utility>
#include <vector>

namespace wr
{
using namespace DocumentUpgrade;

namespace
{
    using Legacy = ParameterQuantification::Legacy;
    using Cubase = ParameterQuantification::Cubase;

    /** The flat parameter list of documents up to version "23". */
    ParameterAccessor parametersOf (const ValueTreeAccessor& root, AbstractQuantification& quantification)
    {
        return root.getParameterAccessor (quantification);
    }

    // The Filter block starts at 1800 and its band settings at 1800 + 128, with four entries per
    // band: 1928, 1932 and 1936.
    constexpr int filterTypeEntries[] = {1928, 1932, 1936};

    juce::ValueTree createEmptyWaveNode()
    {
        return createMemberNode ("WaveStateModel", {}, {createMemberNode ("enumeration", key ("points"))});
    }

    // One flag per band, all set, so a section that gets a new row starts with its LFOs linked in
    // all three bands.
    juce::ValueTree createLinkRow()
    {
        return createMemberNode ("enumeration", {},
                                 {boolNode ({}, true), boolNode ({}, true), boolNode ({}, true)});
    }

    /** Removes the child at the index when there is one and puts the node in its place (or at the end). */
    void replaceAt (const ValueTreeAccessor& list, int index, juce::ValueTree node)
    {
        if (!list.isValid())
            return;
        // A copied `ValueTree` refers to the same node, so removing a child here changes the
        // document itself.
        juce::ValueTree tree (list.getTree());
        if (index < tree.getNumChildren())
            tree.removeChild (index, nullptr);
        insert (list, std::move (node), index);
    }

} // namespace

// Built once, on the first call, and shared from then on. An entry may be listed only once: step
// "17" to "18" would otherwise read a value it has already re-encoded as if it were still Legacy.
// The counts are those left by the earlier steps, such as 21 for the filter types.
const std::vector<std::pair<int, int>>& getSteppedEntriesOfVersion17()
{
    static const std::vector<std::pair<int, int>> entries = []
    {
        std::vector<std::pair<int, int>> e = {{4, 1}, {5, 17}, {12, 2}, {20, 13}, {21, 2}};
        for (int n = 24; n <= 33; ++n)
            e.emplace_back (n, 10);
        e.emplace_back (34, 2);

        struct Module
        {
            int block;
            int lfoSections;
            std::vector<std::pair<int, int>> bandSettings;
            int followerSections;
            bool oneChoiceMode; // Pan and Volume: the follower's control mode has one choice
            bool volume;
        };
        // Blocks follow 600 (k + 1), so these are Time, Filter, Pan, Volume and Width.
        const Module modules[] = {
            {600, 1, {{728, 8}, {729, 8}, {730, 8}, {731, 2}, {732, 2}, {733, 2}}, 0, false, false},
            {1800, 2, {{1928, 21}, {1932, 21}, {1936, 21}}, 2, false, false},
            {2400, 1, {{2528, 5}, {2532, 5}, {2536, 5}}, 1, true, false},
            {3600, 1, {}, 1, true, true},
            {4800, 1, {}, 1, false, false},
        };
        for (const auto& m : modules)
        {
            const int b0 = m.block;
            // The block's first entry still has three choices here; step "19" to "20" splits it
            // into two entries.
            for (auto [n, c] : {std::pair{b0, 3}, {b0 + 5, 3}, {b0 + 7, 3}, {b0 + 8, 3}, {b0 + 9, 2}})
                e.emplace_back (n, c);
            for (int i = 0; i < m.lfoSections; ++i)
                for (int b = 0; b < Defs::kNumBands; ++b)
                {
                    // Five entries per band and 16 per section: Filter's second section in band 2
                    // starts at 1800 + 14 + 16 + 10 = 1840. Entry q + 3 is not listed, so its
                    // value is kept as it is.
                    const int q = b0 + 14 + 16 * i + 5 * b;
                    for (auto [n, c] : {std::pair{q, 3}, {q + 1, 3}, {q + 2, 23}, {q + 4, 110}})
                        e.emplace_back (n, c);
                }
            for (const auto& setting : m.bandSettings)
                e.push_back (setting);
            for (int i = 0; i < m.followerSections; ++i)
                for (int b = 0; b < Defs::kNumBands; ++b)
                {
                    // Three bands of 24 entries fill the 72 of a section: Filter's second follower
                    // in band 1 starts at 1800 + 256 + 72 + 24 = 2152.
                    const int p = b0 + 256 + 72 * i + 24 * b;
                    for (auto [n, c] : {std::pair{p, 2},
                                        {p + 1, m.oneChoiceMode ? 1 : 2},
                                        {p + 3, 2},
                                        {p + 4, 2},
                                        {p + 9, 3},
                                        {p + 13, 2}})
                        e.emplace_back (n, c);
                    if (m.volume)
                        e.emplace_back (p + 16, 2);
                }
        }
        return e;
    }();
    return entries;
}

// The filter type keeps its index, but its float is rewritten because the number of choices grows
// from 18 to 21.
void upgrade14To15 (ValueTreeAccessor& root)
{
    const auto parameters = parametersOf (root, ParameterQuantification::Provider<Legacy>::getInstance());
    for (int n : filterTypeEntries)
        parameters.setValue (n, Legacy::toValue (parameters.getIndex (n, 18), 21));
}

void upgrade15To16 (ValueTreeAccessor& root)
{
    // The old single mode, 0 to 6, becomes two settings of three choices each: mode 4, for
    // example, becomes 2 and 1.
    static constexpr int modes[7][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}};
    const auto parameters = parametersOf (root, ParameterQuantification::Provider<Legacy>::getInstance());
    for (int g : {614, 1814, 1830, 2414, 3614, 4814})
    {
        // The group grows in place from four to five entries, so the bands move from the last one down.
        for (int b = 2; b >= 0; --b)
        {
            // Within a band the highest entry moves first as well: in band 0, g + 3 must reach g +
            // 4 before g + 2 is written over it.
            parameters.setValue (g + 5 * b + 4, parameters.getValue (g + 4 * b + 3));
            parameters.setValue (g + 5 * b + 3, parameters.getValue (g + 4 * b + 2));
            parameters.setValue (g + 5 * b + 2, parameters.getValue (g + 4 * b + 1));
            // The moves above have not touched the old mode, but in band 0 the first write below
            // replaces it, so it is read here.
            const int mode = parameters.getIndex (g + 4 * b, 7);
            if (mode < 0 || mode > 6)
                continue;
            parameters.setValue (g + 5 * b, Legacy::toValue (modes[mode][0], 3));
            parameters.setValue (g + 5 * b + 1, Legacy::toValue (modes[mode][1], 3));
        }
    }
}

void upgrade16To17 (ValueTreeAccessor& root)
{
    // New numbers for the old indices 1 to 7: 1 becomes 5 and 4 becomes 1. Index 0 stays 0, and
    // anything outside the table also becomes 0.
    static constexpr int ranges[7] = {5, 6, 7, 1, 2, 3, 4};
    const auto parameters = parametersOf (root, ParameterQuantification::Provider<Legacy>::getInstance());
    for (int n : {728, 729, 730})
    {
        const int i = parameters.getIndex (n, 8);
        const int renumbered = (i <= 0 || i > 7) ? 0 : ranges[i - 1];
        parameters.setValue (n, Legacy::toValue (renumbered, 8));
    }
}

void upgrade17To18 (ValueTreeAccessor& root)
{
    const auto parameters = parametersOf (root, ParameterQuantification::Provider<Legacy>::getInstance());
    // The index and the number of choices stay the same; only the encoding of the float changes.
    for (const auto& [n, choices] : getSteppedEntriesOfVersion17())
        parameters.setValue (n, Cubase::toValue (parameters.getIndex (n, choices), choices));
}

void upgrade18To19 (ValueTreeAccessor& root)
{
    const auto parameters = parametersOf (root, ParameterQuantification::Provider<Cubase>::getInstance());
    for (int n : filterTypeEntries)
    {
        const int i = parameters.getIndex (n, 21);
        // Indices 5 and 6 swap, 10 to 17 become 12 to 19, and 18 to 20 become 24 to 26. The others
        // keep their number but are still written again, as the count grows from 21 to 28.
        int renumbered = i;
        if (i == 5)
            renumbered = 6;
        else if (i == 6)
            renumbered = 5;
        else if (i >= 10 && i <= 17)
            renumbered = i + 2;
        else if (i >= 18)
            renumbered = i + 6; // i is at most 20 here
        parameters.setValue (n, Cubase::toValue (renumbered, 28));
    }
}

void upgrade19To20 (ValueTreeAccessor& root)
{
    const auto parameters = parametersOf (root, ParameterQuantification::Provider<Cubase>::getInstance());
    for (int block = 600; block <= 6000; block += 600)
    {
        // One setting of three choices becomes two flags, shown and on: 0 gives neither, 1 gives
        // shown only, 2 gives both. It is read first because the first flag takes its entry.
        const int i = parameters.getIndex (block, 3);
        parameters.setValue (block, Cubase::toValue (i != 0 ? 1 : 0, 2));
        parameters.setValue (block + 1, Cubase::toValue (i == 2 ? 1 : 0, 2));
    }
}

void upgrade20To21 (ValueTreeAccessor& root)
{
    const auto waves = root.getMember ("waves");
    // Waves are numbered 3 s + b, so 3 to 5 belong to section 1 and 6 to 14 to the new sections 2
    // to 4. Inserting in ascending order puts each at its own index and moves the old wave 6 to
    // 15.
    for (int index : {3, 4, 5})
        replaceAt (waves, index, createEmptyWaveNode());
    for (int index = 6; index <= 14; ++index)
        insert (waves, createEmptyWaveNode(), index);

    const auto links = root.getMember ("linkLfos");
    replaceAt (links, 1, createLinkRow());
    for (int index : {2, 3, 4})
        insert (links, createLinkRow(), index);

    const auto userWaves = root.getMember ("userWaves");
    for (int i = 0; i < childCount (userWaves); ++i)
    {
        const auto target = userWaves.getChild (i).getMember ("targetWave");
        // Follows the nine inserted waves: target 6 becomes 15, while 0 to 5 stay. The saturating
        // addition keeps a huge number in the document from overflowing.
        if (const int t = readInt (target); t > 5)
            setInt (target, saturatingAdd (t, 9));
    }
}

void upgrade21To22 (ValueTreeAccessor& root)
{
    const auto parameters = parametersOf (root, ParameterQuantification::Provider<Cubase>::getInstance());
    // These are Crush's shown and on entries, which step "19" to "20" has written; they are
    // cleared whatever the document held.
    for (int n : {1200, 1201})
        parameters.setValue (n, 0.0f);
}

void upgrade22To23 (ValueTreeAccessor& root)
{
    const auto waves = root.getMember ("waves");
    // Section 15 owns waves 45 to 47, which are replaced; section 16 gets 48 to 50 as new nodes,
    // so any wave already at 48 or later moves up by three.
    for (int index : {45, 46, 47})
        replaceAt (waves, index, createEmptyWaveNode());
    for (int index : {48, 49, 50})
        insert (waves, createEmptyWaveNode(), index);

    const auto links = root.getMember ("linkLfos");
    const int rows = childCount (links);
    for (int index : {15, 16})
    {
        // With 15 rows both are inserted, with 16 the first is replaced and the second inserted,
        // and with 17 or more both are replaced.
        if (rows < index + 1)
            insert (links, createLinkRow(), index);
        else
            replaceAt (links, index, createLinkRow());
    }
}
} // namespace wr
