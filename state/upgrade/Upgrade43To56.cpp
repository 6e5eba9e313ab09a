/*
 * Carries a document tree from version "43" up to "56", with one function per version that edits
 * the tree under `root` in place. The steps need ascending order, because members renamed or added
 * by one step are addressed under their new names by later ones. Reads of a missing node give zero
 * or false and writes to it do nothing, so a step may address modules that a document lacks. The
 * first step is the largest: it completes the slot order, adds the Liquid module and moves filter
 * bands of type 20 and above into it. The others adjust members of single modules.
 */
#include "state/upgrade/DocumentUpgradeSteps.h"
#include "state/upgrade/UpgradeSupport.h"

#include "state/schema/split/BandSplitEnums.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wr
{
using namespace DocumentUpgrade;

namespace
{
    // Ids 0 to 10 index the key table and the visibility array; 11, the first id past them,
    // belongs to the Liquid module.
    constexpr int modulesOf43 = 11;
    constexpr int filterId = 2;
    constexpr int liquidId = 11;

    // The position in this table is the module id that slots and selection store: 2 is "filter",
    // 10 is "dynamics". Reordering the keys would pair ids with the visibility of other modules.
    const char* const moduleKeysOf43[modulesOf43] = {"time",  "crush", "filter", "pan",   "reverb",  "volume",
                                                     "delay", "width", "noise",  "drive", "dynamics"};

    /** Whether a filter band of version "43" makes a difference to the sound. */
    bool isFilterBandAudible (const ValueTreeAccessor& filterBand)
    {
        // A missing mix reads as 0, so a band that does not exist counts as inaudible and is
        // neither kept nor moved by the caller.
        const float mix = readFloat (filterBand.getMember ("mix"));
        if (mix == 0.0f)
            return false;
        const auto cutoff = filterBand.getMember ("cutoff");
        const auto resonance = filterBand.getMember ("resonance");
        const int type = readInt (filterBand.getMember ("typeWithoutBypass"));
        // Types up to 4 are neutral with the cutoff flat at 1.0, types 5 to 9 with it flat at
        // -1.0. From type 10 on there is no neutral cutoff, so any non-zero mix makes the band
        // audible.
        const bool neutralCutoff = (type <= 4 && isSectionWaveFlatAt (cutoff, 1.0f)) ||
                                   (type >= 5 && type <= 9 && isSectionWaveFlatAt (cutoff, -1.0f));
        // The comparisons are exact: a mix of 0.99 or a second wave point already makes the band
        // audible. An active envelope follower does so too, since the flat wave alone then no
        // longer describes the section.
        const bool neutral = readFloat (filterBand.getMember ("stereoOffset")) == 0.5f &&
                             !readBool (path (cutoff, {"envelopeFollower", "active"})) &&
                             isSectionWaveFlatAt (resonance, -1.0f) && mix == 1.0f &&
                             !readBool (path (resonance, {"envelopeFollower", "active"})) && neutralCutoff;
        return !neutral;
    }

    // Builds a new tree on each call, as a node can have only one parent. The three bands are
    // separate nodes for the same reason.
    juce::ValueTree newLiquidModule()
    {
        return createMemberNode ("LiquidState", "liquid",
                                 {boolNode (key ("VISIBLE"), false), boolNode (key ("on"), false),
                                  newBandSplit(), intNode (key ("selectedWaveGroup"), 0),
                                  createMemberNode ("enumeration", key ("linkLfosInSections"),
                                                    {boolNode ({}, true), boolNode ({}, true)}),
                                  createMemberNode ("enumeration", key ("bands"),
                                                    {holdTemplate (StateTemplate::liquidBand),
                                                     holdTemplate (StateTemplate::liquidBand),
                                                     holdTemplate (StateTemplate::liquidBand)})});
    }
} // namespace

// Turns eleven modules into twelve. The stages depend on their order: the slots must be complete
// before the Filter is looked up in them, and the Liquid module must be in the tree before bands
// are copied into it.
void upgrade43To44 (ValueTreeAccessor& root)
{
    // 1. Visibility by module id; an id outside the table (a corrupt document) counts as hidden.
    bool visible[modulesOf43] = {};
    int firstVisible = -1;
    for (int i = 0; i < modulesOf43; ++i)
    {
        visible[i] = readBool (root.getMember (moduleKeysOf43[i]).getMember ("VISIBLE"));
        if (visible[i] && firstVisible < 0)
            firstVisible = i;
    }
    auto isVisible = [&] (int id) { return id >= 0 && id < modulesOf43 && visible[id]; };

    // 2. A selection on a hidden module moves to the first visible one.
    const auto selected = root.getMember ("selectedSection");
    // The range check in `isVisible` makes a selection such as 40 count as hidden. With no visible
    // module at all the selection stays as it is.
    if (firstVisible >= 0 && !isVisible (readInt (selected.getMember ("warpelId"))))
    {
        setInt (selected.getMember ("warpelId"), firstVisible);
        setInt (selected.getMember ("localSectionIndex"), 0);
    }

    // 3. Every module once, visible ones first.
    const auto slots = root.getMember ("moduleSlots");
    const int n = childCount (slots);
    // With more than eleven slots, the entries past the eleventh are neither read nor rewritten.
    const int m = std::min (n, modulesOf43);
    std::vector<int> order;
    auto join = [&] (int id, bool needVisible)
    {
        if (id < 0 || id >= modulesOf43 || (needVisible && !visible[id]))
            return;
        // The first occurrence of an id decides its place; repeats are dropped.
        if ((int)order.size() < modulesOf43 && std::find (order.begin(), order.end(), id) == order.end())
            order.push_back (id);
    };
    // Example: slots 4, 0, 4 with modules 0, 1 and 4 visible. This loop gives 4, 0; the next adds
    // 1; the last adds 2, 3, 5, 6, 7, 8, 9, 10. The three slots become 4, 0, 1 and eight more are
    // appended.
    for (int j = 0; j < m; ++j)
        join (readInt (slots.getChild (j)), true);
    for (int id : {0, 1, 2, 3, 5, 7, 8, 9, 10})
        join (id, true);
    // Visibility no longer matters here, so afterwards `order` holds eleven different ids. The
    // indexing by `j` below relies on that.
    for (int id = 0; id < modulesOf43; ++id)
        join (id, false);
    for (int j = 0; j < m; ++j)
        setInt (slots.getChild (j), order[(size_t)j]);
    if (slots.isValid())
        for (int j = m; j < modulesOf43; ++j)
            append (slots, intNode ({}, order[(size_t)j]));

    // 4. The Liquid module, hidden until a band moves into it.
    append (root, newLiquidModule());

    // 5. Filter types 20 and above leave the Filter module.
    const auto liquidBands = root.getMember ("liquid").getMember ("bands");
    const auto filter = root.getMember ("filter");
    const bool filterVisible = readBool (filter.getMember ("VISIBLE"));
    const bool filterOn = readBool (filter.getMember ("on"));
    const auto filterBands = filter.getMember ("bands");
    int kept = 0;
    int moved = 0;
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        const auto filterBand = filterBands.getChild (b);
        // Kept in a variable because the member is reset next, while the old type still decides
        // where the band goes.
        const int t0 = readInt (filterBand.getMember ("typeWithoutBypass"));
        if (t0 >= 20)
            setInt (filterBand.getMember ("typeWithoutBypass"), 0);
        // The type reset above also applies to a hidden Filter; moving and counting need a visible
        // one.
        if (!filterVisible)
            continue;
        // A low band below a split at 0, like a high band above a split at 1 in the next check,
        // counts neither as kept nor as moved.
        if (b == 0 && readFloat (path (filter, {"split", "lowFrequencyParameter"})) == 0.0f)
            continue;
        if (b == 2 && readFloat (path (filter, {"split", "highFrequencyParameter"})) == 1.0f)
            continue;
        // The reset has already been written, so a band of type 20 or above is judged here as type
        // 0, whose neutral cutoff is 1.0.
        if (!isFilterBandAudible (filterBand))
            continue;

        auto liquidBand = liquidBands.getChild (b);
        if (t0 < 20)
        {
            // The band stays in the Filter, so its Liquid counterpart gets type 0. A single kept
            // band stops the Filter from retiring in stage 7.
            setInt (liquidBand.getMember ("typeWithBypass"), 0);
            ++kept;
            continue;
        }
        auto copyInto = [&] (const char* from, const char* to)
        {
            // The member still belongs to the filter band, hence the deep copy.
            const auto member = filterBand.getMember (from);
            liquidBand.setMemberTree (key (to),
                                      member.isValid() ? member.getTree().createCopy() : juce::ValueTree());
        };
        copyInto ("mix", "mix");
        // At this version the Liquid member is spelled "centre"; `upgrade51To52` changes the
        // spelling.
        copyInto ("cutoff", "centre");
        copyInto ("stereoOffset", "stereoOffset");
        copyInto ("resonance", "feedback");
        // t0 - 19 cannot overflow: t0 is at least 20.
        liquidBand.setMemberTree (key ("typeWithBypass"), intNode ({}, t0 - 19));

        // The copies above must come first, as this replaces the whole band. The default band goes
        // in at the same index, so the neighbours keep their positions.
        juce::ValueTree bands (filterBands.getTree());
        bands.removeChild (b, nullptr);
        bands.addChild (holdTemplate (StateTemplate::filterBand), b, nullptr);
        ++moved;
    }

    // 6. The Liquid slot: behind the Filter when a band moved, else at index 11.
    const int f = findSlot (slots, filterId);
    const auto liquid = root.getMember ("liquid");
    setModuleVisibleAndOn (liquid, moved > 0, filterOn);
    // Stage 3 has put the Filter into any existing slot list, so `f` is found there. Inserting
    // behind it leaves `f` pointing at the Filter, which the removal below needs.
    insert (slots, intNode ({}, liquidId), moved == 0 ? modulesOf43 : f + 1);
    if (moved > 0)
    {
        // With the split copied along, the moved bands keep their frequency ranges.
        auto target = liquid;
        for (const char* name : {"split", "selectedWaveGroup", "linkLfosInSections"})
        {
            const auto member = filter.getMember (name);
            target.setMemberTree (key (name),
                                  member.isValid() ? member.getTree().createCopy() : juce::ValueTree());
        }
    }

    // 7. A Filter module left without an audible band of its own retires.
    if (filterVisible && kept == 0 && moved > 0)
    {
        setModuleVisibleAndOn (filter, false, false);
        if (f >= 0)
        {
            // Slots 2, 0, ... have become 2, 11, 0, ...; removing index `f` and appending 2 gives
            // 11, 0, ..., 2, so Liquid takes over the Filter's place.
            juce::ValueTree array (slots.getTree());
            array.removeChild (f, nullptr);
        }
        append (slots, intNode ({}, filterId));
        // Stage 2 ran while the Filter was still visible, so a selection on it has to be moved
        // again here.
        if (readInt (selected.getMember ("warpelId")) == filterId)
        {
            setInt (selected.getMember ("warpelId"), liquidId);
            setInt (selected.getMember ("localSectionIndex"), 0);
        }
    }
}

// Splits one number into type, mode and stages. 3 gives type 2, mode 1, stages 2; 7 gives type 2,
// mode 0, stages 2; 9 gives type 1, mode 0 and 10 gives type 1, mode 1, both with stages 2. A
// filter band of old type 20 arrives as 1 and ends as type 2, mode 1, stages 0.
void upgrade44To45 (ValueTreeAccessor& root)
{
    editBands (root, key ("liquid"), key ("44To45"),
               [] (ValueTreeAccessor node)
               {
                   const auto type = node.getMember ("typeWithBypass");
                   const int v = readInt (type);
                   setInt (type, v == 0 ? 0 : (v < 9 ? 2 : 1));
                   // The edit can be called for a missing band. `setInt` ignores one by itself;
                   // the members below are set only on a real node.
                   if (!node.isValid())
                       return;
                   node.setMemberTree (key ("mode"), intNode ({}, (v != 0 && (v < 5 || v > 9)) ? 1 : 0));
                   node.setMemberTree (key ("phaserStages"),
                                       intNode ({}, (v >= 1 && v <= 8) ? (v - 1) % 4 : 2));
               });
}

void upgrade45To46 (ValueTreeAccessor& root)
{
    root.getMember ("audioTriggering").removeMember ("lookahead");
}

void upgrade46To47 (ValueTreeAccessor& root)
{
    root.removeMember ("masterMixMorph");
}

void upgrade47To48 (ValueTreeAccessor& root)
{
    auto trigger = root.getMember ("audioTriggering");
    trigger.renameMember ("sensitivity", key ("detail"));
    trigger.removeMember ("minInterval");
    trigger.removeMember ("midiOut");
}

void upgrade48To49 (ValueTreeAccessor& root)
{
    // Writes fixed values over whatever was stored. Absent members are not created, and "detail"
    // is found only because the preceding step renamed it.
    const auto trigger = root.getMember ("audioTriggering");
    setBool (trigger.getMember ("active"), false);
    setBool (trigger.getMember ("useSidechain"), false);
    setFloat (trigger.getMember ("hpCutoff"), 0.2f);
    setFloat (trigger.getMember ("lpCutoff"), 1.0f);
    setFloat (trigger.getMember ("threshold"), 0.088388346f);
    setFloat (trigger.getMember ("detail"), 0.5f);
    setFloat (trigger.getMember ("delay"), 0.5f);
    setInt (trigger.getMember ("algorithm"), 0);
    setInt (trigger.getMember ("midiOutNote"), 0);
}

void upgrade49To50 (ValueTreeAccessor& root)
{
    // The old flag is dropped, not carried over: under "volume" it starts as true whatever it was
    // before.
    root.removeMember ("showSidechain");
    appendBool (root.getMember ("volume"), key ("showSidechain"), true);
    const auto crushBands = moduleBands (root, key ("crush"));
    // `renameMember` returns the renamed member, so its old level is cleared in the same
    // statement. The next step removes "soften" again.
    for (int b = 0; b < Defs::kNumBands; ++b)
        setFloat (crushBands.getChild (b).renameMember ("postGain", key ("soften")), 0.0f);
}

void upgrade50To51 (ValueTreeAccessor& root)
{
    const auto crushBands = moduleBands (root, key ("crush"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto node = crushBands.getChild (b);
        node.removeMember ("lpCutoff");
        node.removeMember ("soften");
        appendFloat (node, key ("treble"), 1.0f);
    }
}

void upgrade51To52 (ValueTreeAccessor& root)
{
    editBands (root, key ("liquid"), key ("51To52"),
               [] (ValueTreeAccessor band) { band.renameMember ("centre", key ("center")); });
}

void upgrade52To53 (ValueTreeAccessor& root)
{
    const auto dynamicsBands = moduleBands (root, key ("dynamics"));
    for (int b = 0; b < Defs::kNumBands; ++b)
        setInt (path (dynamicsBands.getChild (b), {"dynamics", "lfo", "triggerMode"}), 0);
}

void upgrade53To54 (ValueTreeAccessor& root)
{
    const auto widthBands = moduleBands (root, key ("width"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        const auto gain = widthBands.getChild (b).getMember ("gain");
        if (!gain.isValid())
            continue;
        // A negative gain has no logarithm: it is taken as 0, which gives the lowest setting, not a NaN.
        float x = readFloat (gain);
        if (!(x > 0.0f))
            x = 0.0f;
        // Maps gain to a 0 .. 1 setting on a logarithmic scale: 0.125 gives 0, 0.5 gives 0.5, 1
        // gives 0.75 and 2 gives 1. A gain of 0 yields minus infinity, which the lower limit below
        // turns into 0.
        float t = std::log2 (x + x);
        t = t * 6.0f;
        t = t / 12.0f;
        float y = t * 0.5f + 0.5f;
        if (y > 1.0f)
            y = 1.0f;
        if (y < 0.0f)
            y = 0.0f;
        setFloat (gain, y);
    }

    setBool (path (root, {"dynamics", "linkLfosInSections"}).getChild (0), true);
    const auto dynamicsBands = moduleBands (root, key ("dynamics"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        const auto lfo = path (dynamicsBands.getChild (b), {"dynamics", "lfo"});
        setInt (lfo.getMember ("timingMode"), 0);
        setInt (lfo.getMember ("triggerMode"), 0);
        setInt (lfo.getMember ("triggerSource"), 0);
        setInt (lfo.getMember ("length"), 17);
        setFloat (lfo.getMember ("speed"), 0.5f);
        setFloat (lfo.getMember ("smoothing"), 0.0f);
    }
}

// Writes one smoothing value into the same section of each band. A module, section or LFO that is
// absent is passed over.
void setSectionLfoSmoothing (ValueTreeAccessor& root, const juce::String& module, const juce::String& section,
                             float smoothing)
{
    const auto bands = moduleBands (root, module);
    for (int b = 0; b < Defs::kNumBands; ++b)
        setFloat (bands.getChild (b).getMember (section).getMember ("lfo").getMember ("smoothing"),
                  smoothing);
}

void upgrade54To55 (ValueTreeAccessor& root)
{
    // Dynamics is not among these modules, so its smoothing stays at the 0 written by the
    // preceding step.
    setSectionLfoSmoothing (root, key ("noise"), key ("volume"), 0.2f);
    setSectionLfoSmoothing (root, key ("crush"), key ("decimate"), 0.4f);
    setSectionLfoSmoothing (root, key ("volume"), key ("volume"), 0.4f);
    setSectionLfoSmoothing (root, key ("pan"), key ("pan"), 0.4f);
    setSectionLfoSmoothing (root, key ("width"), key ("width"), 0.4f);
}

void upgrade55To56 (ValueTreeAccessor& root)
{
    const auto filterBandList = moduleBands (root, key ("filter"));
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        const auto node = filterBandList.getChild (b);
        const int v = readInt (node.getMember ("typeWithoutBypass"));
        // A missing type reads as 0 and therefore passes this check.
        if (v != 0 && v != 5)
            continue;
        auto wave = path (node, {"resonance", "lfo", "wave"});
        // Points that the list still holds as values go with it: they are not built only to be removed.
        wave.removeMember ("points");
        // One point at -1 is the shape that `isSectionWaveFlatAt` accepts for that level.
        if (wave.isValid())
            append (wave, createMemberNode ("enumeration", key ("points"), {addWavePointNode (0, 3, -1.0f)}));
    }
}
} // namespace wr
