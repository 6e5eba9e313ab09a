/*
 * Pins the document form of the LFO, envelope follower, band split and section states: element
 * names, child order, defaults, and the handling of missing or out-of-range values. The round-trip
 * tests encode a state into a tree, sometimes edit that tree, then decode it into a second
 * instance and compare members. Edits work because a ValueTree is a handle to shared data, so
 * changing an element found in a document changes the document itself. Other tests check
 * enumeration ranges, unit conversions and how sections attach to a band. Each test builds its own
 * states, so none depends on another having run.
 */
#include "SchemaTestSupport.h"

#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/base/WarpelStateBase.h"
#include "state/schema/envelope/WarpelSectionEnvState.h"
#include "state/schema/lfo/WarpelLfoState.h"
#include "state/schema/modules/ModuleStateEnums.h"
#include "state/schema/split/BandSplitState.h"

#include <gtest/gtest.h>

namespace wr
{
using namespace schema_test;

namespace
{
    // One expected child element. The value is a juce::var so that a single table can mix int,
    // float and bool entries.
    struct PrimitiveCase
    {
        const char* key;
        const char* type;
        juce::var value;
    };

    // Suits states whose children are all primitives, since each listed element must carry a
    // "value". A missing key does not crash: findPath returns an invalid tree, whose empty type
    // then fails the comparison with the key in the message.
    void expectPrimitives (const juce::ValueTree& tree, const std::vector<PrimitiveCase>& cases)
    {
        juce::StringArray keys;
        for (const auto& c : cases)
        {
            keys.add (c.key);
            const auto element = findPath (tree, c.key);
            EXPECT_EQ (element.getType().toString(), juce::String (c.type)) << c.key;
            EXPECT_EQ (element.getProperty ("value"), c.value) << c.key;
        }
        // Comparing the whole id list catches what the loop cannot: an extra child that no case
        // mentions, or the right children in another order.
        EXPECT_EQ (childIds (tree), keys);
    }
} // namespace

// Two of the ten members, the wave and the selected button, are nested elements rather than
// primitives. That is why this test walks its own table instead of calling expectPrimitives, which
// would demand a primitive for each child.
TEST (LfoSectionState, DocumentHoldsTheTenStoredMembersWithTheirDefaults)
{
    WarpelLfoState lfo;
    const auto tree = encode (lfo);
    EXPECT_EQ (tree.getType().toString(), "LfoState");

    const auto ids = childIds (tree);
    EXPECT_EQ (ids,
               juce::StringArray ({"wave", "selectedWaveButton", "timingMode", "triggerMode", "triggerSource",
                                   "length", "speed", "pitchOffset", "smoothing", "oneShotEndPhase"}));
    EXPECT_EQ (findPath (tree, "wave").getType().toString(), "WaveStateModel");

    const auto selected = findPath (tree, "selectedWaveButton");
    EXPECT_EQ (selected.getType().toString(), "SelectedWaveId");
    EXPECT_EQ (childIds (selected), juce::StringArray ({"group", "localIndex"}));
    // A group of -1 marks the empty selection; the local index still has a stored value of 0 in
    // that case.
    EXPECT_EQ (findPath (selected, "group").getProperty ("value"), juce::var (-1));
    EXPECT_EQ (findPath (selected, "localIndex").getProperty ("value"), juce::var (0));

    // Enumerations are stored as their integer index. Float members appear widened to double, so a
    // default of 0.4f must be written as 0.4000000059604645, whereas 0.5 and 0.984375 (63/64) are
    // exact in binary and need no such care.
    const std::vector<PrimitiveCase> primitives = {
        {"timingMode", "int", 0},
        {"triggerMode", "int", 0},
        {"triggerSource", "int", 0},
        {"length", "int", 15},
        {"speed", "float", 0.5},
        {"pitchOffset", "float", 0.0},
        {"smoothing", "float", 0.4000000059604645},
        {"oneShotEndPhase", "float", 0.984375},
    };
    for (const auto& c : primitives)
    {
        const auto element = findPath (tree, c.key);
        EXPECT_EQ (element.getType().toString(), juce::String (c.type)) << c.key;
        EXPECT_EQ (element.getProperty ("value"), c.value) << c.key;
    }
}

// The limit is a count, one above the highest index: length has 23 values, so its indices run from
// 0 to 22 and the default of 15 lies inside. automatedWaveButton has a limit too, although it is
// not written to the document.
TEST (LfoSectionState, EnumerationsReportTheirNumberOfValues)
{
    WarpelLfoState lfo;
    EXPECT_EQ (lfo.length.getLimit(), 23);
    EXPECT_EQ (lfo.timingMode.getLimit(), 3);
    EXPECT_EQ (lfo.triggerMode.getLimit(), 3);
    EXPECT_EQ (lfo.triggerSource.getLimit(), 2);
    EXPECT_EQ (lfo.automatedWaveButton.getLimit(), 10);
    EXPECT_EQ (lfo.length.getDefault(), 15);
}

TEST (LfoSectionState, TransientMembersKeepTheValueOfTheInstanceDecodedInto)
{
    WarpelLfoState source;
    // Both members get non-default values, one transient and one stored, so the round trip shows
    // which of them travels: length arrives as L3_4, while the button stays at the None that the
    // fresh instance started with.
    source.automatedWaveButton.m_value = Defs::AutomatedWaveButton::UserWave4;
    source.length.m_value = Defs::LfoLength::L3_4;
    const auto document = encode (source);
    EXPECT_FALSE (findPath (document, "automatedWaveButton").isValid());
    EXPECT_FALSE (findPath (document, "waveData").isValid());

    WarpelLfoState fresh;
    // The absent transient members must not count as missing fields, so the error list has to be
    // empty.
    EXPECT_TRUE (decode (document, fresh).isEmpty());
    EXPECT_EQ (fresh.automatedWaveButton.m_value, Defs::AutomatedWaveButton::None);
    EXPECT_EQ (fresh.length.m_value, Defs::LfoLength::L3_4);
    EXPECT_EQ (getLfoLengthLabel ((int)fresh.length.m_value), "3/4");

    // createNew returns an owning raw pointer to a state with defaults, not a copy: fresh holds
    // L3_4 at this point, yet the new state reports Bar1.
    std::unique_ptr<StateModel> created (fresh.createNew());
    auto* createdLfo = dynamic_cast<WarpelLfoState*> (created.get());
    ASSERT_NE (createdLfo, nullptr);
    EXPECT_EQ (createdLfo->length.m_value, Defs::LfoLength::Bar1);
}

// A selection is rebuilt from the empty one, {-1, 0}, and not from what the target held before.
// Any field missing in the document therefore falls back to -1 for the group or 0 for the index.
TEST (LfoSectionState, SelectedWaveButtonIsReadFromTheEmptySelection)
{
    struct Case
    {
        const char* name;
        SelectedWaveId stored;
        // Damages the encoded selection element before it is decoded.
        std::function<void (juce::ValueTree&)> edit;
        SelectedWaveId expected;
        // True when decoding must report exactly one error.
        bool reportsMissingField;
    };
    // Pairs are {group, local index}. Removing the group from {3, 2} leaves the index alone and
    // gives {-1, 2}; removing the index gives {3, 0}. An index of 12 in group 0 is too high and
    // becomes -1 rather than the nearest valid index, with the group kept.
    const std::vector<Case> cases = {
        {"group missing",
         {3, 2},
         [] (juce::ValueTree& s) { s.removeChild (s.getChildWithProperty ("id", "group"), nullptr); },
         {-1, 2},
         true},
        {"index missing",
         {3, 2},
         [] (juce::ValueTree& s) { s.removeChild (s.getChildWithProperty ("id", "localIndex"), nullptr); },
         {3, 0},
         true},
        {"user wave out of range",
         {0, 2},
         [] (juce::ValueTree& s)
         { s.getChildWithProperty ("id", "localIndex").setProperty ("value", 12, nullptr); },
         {0, -1},
         false},
        {"kept", {3, 2}, [] (juce::ValueTree&) {}, {3, 2}, false},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        WarpelLfoState source;
        source.selectedWaveButton.m_value = c.stored;
        auto document = encode (source);
        auto selection = document.getChildWithProperty ("id", "selectedWaveButton");
        c.edit (selection);

        WarpelLfoState target;
        // Preset to a value that differs from the empty selection in both fields. If decoding kept
        // old contents, the first case would yield group 0 instead of -1 and the second index 7
        // instead of 0.
        target.selectedWaveButton.m_value = {0, 7};
        const auto errors = decode (document, target);
        EXPECT_EQ (target.selectedWaveButton.m_value, c.expected);
        EXPECT_EQ (errors.size() == 1, c.reportsMissingField) << errors.joinIntoString ("; ");
    }
}

// The three points fit 0.02 Hz * 2^(18 * speed): half way gives 0.02 * 512 = 10.24, and full speed
// gives 0.02 * 262144 = 5242.88. The tolerances widen with the result because float precision is
// relative to magnitude.
TEST (LfoSectionState, FreeRateFollowsTheSpeed)
{
    EXPECT_NEAR (WarpelLfoState::speedToHz (0.0f), 0.02f, 1e-7f);
    EXPECT_NEAR (WarpelLfoState::speedToHz (0.5f), 10.24f, 1e-4f);
    EXPECT_NEAR (WarpelLfoState::speedToHz (1.0f), 5242.88f, 1e-2f);
}

//==============================================================================
TEST (EnvelopeFollowerSettings, DocumentHoldsSeventeenMembersWithTheirDefaults)
{
    EnvelopeFollowerWarpelRackState follower;
    // Set away from its default on purpose: expanded is not a stored member, so it must neither
    // add an eighteenth child to the tree nor reach the target decoded below.
    follower.expanded.m_value = true;
    const auto tree = encode (follower);
    EXPECT_EQ (tree.getType().toString(), "WarpelRackEnvelopeFollowerState");
    // The casts on attack and release are needed because 0.1f widened to double is not the double
    // 0.1; a plain literal would not match the stored value.
    expectPrimitives (tree, {
                                {"active", "bool", false},
                                {"mode", "int", 0},
                                {"useSidechain", "bool", false},
                                {"filterSetupIsFree", "bool", false},
                                {"hpCutoff", "float", 0.0},
                                {"lpCutoff", "float", 1.0},
                                {"threshold", "float", 0.0},
                                {"amount", "float", 0.5},
                                {"depth", "int", 0},
                                {"attack", "float", (double)0.1f},
                                {"hold", "float", 0.0},
                                {"release", "float", (double)0.2f},
                                {"autoRelease", "bool", false},
                                {"knee", "float", 0.5},
                                {"offset", "float", 0.5},
                                {"makeup", "float", 0.0},
                                {"autoMakeup", "bool", false},
                            });
    EXPECT_EQ (follower.mode.getLimit(), 2);
    EXPECT_EQ (follower.depth.getLimit(), 3);

    EnvelopeFollowerWarpelRackState target;
    decode (tree, target);
    EXPECT_FALSE (target.expanded.m_value);

    std::unique_ptr<StateModel> created (follower.createNew());
    // The assertion proves the dynamic type first, which makes the static_cast on the next line
    // valid.
    ASSERT_NE (dynamic_cast<EnvelopeFollowerWarpelRackState*> (created.get()), nullptr);
    EXPECT_FALSE (static_cast<EnvelopeFollowerWarpelRackState&> (*created).expanded.m_value);
}

// Sections exist as parts of a band, so both creation routes, createNew and the descriptor's
// create, return null and callers must expect that. A section built without a band has the id
// None.
TEST (EnvelopeFollowerSettings, SectionCarriesLfoThenFollowerAndIsNeverCreatedAlone)
{
    WarpelSectionEnvState section;
    const auto tree = encode (section);
    EXPECT_EQ (tree.getType().toString(), "SectionEnvState");
    EXPECT_EQ (childIds (tree), juce::StringArray ({"lfo", "envelopeFollower"}));
    // The pointer refers to a member inside the section, so the caller must not delete it. A plain
    // section has no follower and returns null, as checked below.
    EXPECT_EQ (section.getEnvelopeFollowerState(), &section.envelopeFollower);
    EXPECT_EQ (section.createNew(), nullptr);
    EXPECT_EQ (section.getTypeDescriptor().create(), nullptr);
    EXPECT_EQ (section.m_warpelId, WarpelId::None);

    WarpelSectionState plain;
    EXPECT_EQ (encode (plain).getType().toString(), "SectionState");
    EXPECT_EQ (childIds (encode (plain)), juce::StringArray ({"lfo"}));
    EXPECT_EQ (plain.getEnvelopeFollowerState(), nullptr);
}

// Clamping goes to the nearest valid index, from 0 to limit - 1. Mode has two values, so 7 becomes
// 1; depth has three, so -3 becomes 0.
TEST (EnvelopeFollowerSettings, OutOfRangeModeAndDepthAreClampedOnRead)
{
    EnvelopeFollowerWarpelRackState source;
    auto document = encode (source);
    findPath (document, "mode").setProperty ("value", 7, nullptr);
    findPath (document, "depth").setProperty ("value", -3, nullptr);

    EnvelopeFollowerWarpelRackState target;
    decode (document, target);
    EXPECT_EQ (target.mode.getValue(), 1);
    EXPECT_EQ (target.depth.getValue(), 0);

    // Values in range load unchanged.
    findPath (document, "depth").setProperty ("value", 2, nullptr);
    // Depth 2 is the highest valid index, which checks that the upper bound is not one too low.
    decode (document, target);
    EXPECT_EQ (target.depth.getValue(), 2);
}

//==============================================================================
TEST (BandSplitSettings, DocumentHoldsTheSixMembersAndOnlyTheMidBandExistsByDefault)
{
    BandSplitState split;
    expectPrimitives (encode (split), {
                                          {"lowFrequencyParameter", "float", 0.0},
                                          {"lowSlope", "int", 0},
                                          {"highFrequencyParameter", "float", 1.0},
                                          {"highSlope", "int", 0},
                                          {"selectedBand", "int", 1},
                                          {"soloSelectedBand", "bool", false},
                                      });
    EXPECT_EQ (encode (split).getType().toString(), "BandSplitState");
    EXPECT_EQ (split.selectedBand.getLimit(), 3);
    EXPECT_EQ (split.lowSlope.getLimit(), 3);
    // Low exists once its frequency position is above 0, High once its position is below 1, and
    // Mid in all the combinations tried here. Indices outside 0 to 2 give false instead of
    // failing.
    EXPECT_FALSE (split.hasBand (0));
    EXPECT_TRUE (split.hasBand (1));
    EXPECT_FALSE (split.hasBand (2));
    EXPECT_FALSE (split.hasBand (3));
    EXPECT_FALSE (split.hasBand (-1));

    // Values this close to the ends show that the comparison has no tolerance: even 1e-7 is enough
    // to open the Low band.
    split.lowFrequencyParameter.m_value = 1e-7f;
    split.highFrequencyParameter.m_value = 0.9999f;
    EXPECT_TRUE (split.hasBand (0));
    EXPECT_TRUE (split.hasBand (2));

    // The shown band is the selected one while it exists, else Mid.
    struct Case
    {
        float low, high;
        Defs::Band selected;
        int shown;
    };
    // With low 0.3, high 1.0 and High selected, band 2 does not exist, so Mid (1) is shown; with
    // high at 0.7 the same selection shows 2. The stored selection may thus name a band that is
    // absent, and display code should ask getShownBand.
    for (const auto c : {Case{0.0f, 1.0f, Defs::Band::Low, 1}, Case{0.0f, 1.0f, Defs::Band::High, 1},
                         Case{0.3f, 1.0f, Defs::Band::Low, 0}, Case{0.3f, 1.0f, Defs::Band::High, 1},
                         Case{0.0f, 0.7f, Defs::Band::High, 2}, Case{0.3f, 0.7f, Defs::Band::Mid, 1}})
    {
        split.lowFrequencyParameter.m_value = c.low;
        split.highFrequencyParameter.m_value = c.high;
        split.selectedBand.m_value = c.selected;
        EXPECT_EQ (split.getShownBand(), c.shown)
            << c.low << " " << c.high << " " << static_cast<int> (c.selected);
    }
}

// The low position is deliberately above the high one. Decoding neither swaps nor limits them, so
// code that reads a loaded state cannot rely on low <= high.
TEST (BandSplitSettings, PositionsRoundTripUncheckedWhileEnumerationsAreClamped)
{
    BandSplitState source;
    source.lowFrequencyParameter.m_value = 0.6f;
    source.highFrequencyParameter.m_value = 0.4f;
    source.highSlope.m_value = CrossoverFilterSlope::FourthOrder;
    source.selectedBand.m_value = Defs::Band::High;
    auto document = encode (source);

    BandSplitState target;
    EXPECT_TRUE (decode (document, target).isEmpty());
    // Exact comparison is valid here because widening a float to double and narrowing it back
    // loses nothing.
    EXPECT_EQ (target.lowFrequencyParameter.m_value, 0.6f);
    EXPECT_EQ (target.highFrequencyParameter.m_value, 0.4f);
    EXPECT_EQ (target.highSlope.m_value, CrossoverFilterSlope::FourthOrder);
    EXPECT_EQ (target.selectedBand.m_value, Defs::Band::High);

    // One step beyond each end: 3 is the count of bands and falls back to High (2), while -1 rises
    // to FirstOrder (0).
    findPath (document, "selectedBand").setProperty ("value", 3, nullptr);
    findPath (document, "lowSlope").setProperty ("value", -1, nullptr);
    decode (document, target);
    EXPECT_EQ (target.selectedBand.m_value, Defs::Band::High);
    EXPECT_EQ (target.lowSlope.m_value, CrossoverFilterSlope::FirstOrder);

    std::unique_ptr<StateModel> clone (source.clone());
    // Comparing encoded trees covers the stored members in one step; a difference in a transient
    // member would not show up here.
    EXPECT_TRUE (encode (static_cast<BandSplitState&> (*clone)).isEquivalentTo (encode (source)));
}

// The mapping fits 20.6017 Hz * 2^(10 * x), so a step of 0.1 is one octave, which the ratio
// between 0.3 and 0.2 confirms. The middle lies five octaves up: 20.6017 * 32 = 659.255.
TEST (BandSplitSettings, NormalisedFrequencyAxisSpansTenOctaves)
{
    EXPECT_NEAR (NormalisedFrequency::toHz (0.0), 20.60172230705437, 1e-9);
    EXPECT_NEAR (NormalisedFrequency::toHz (0.5), 659.255, 1e-3);
    EXPECT_NEAR (NormalisedFrequency::toHz (1.0), 21096.16, 1e-2);
    EXPECT_NEAR (NormalisedFrequency::toHz (0.3) / NormalisedFrequency::toHz (0.2), 2.0, 1e-12);
    EXPECT_NEAR (NormalisedFrequency::fromHz (659.255), 0.5, 1e-5);
    EXPECT_EQ (Defs::getBandName (0), "Low");
    EXPECT_EQ (Defs::getBandName (1), "Mid");
    EXPECT_EQ (Defs::getBandName (2), "High");
    // An index past the last band gets the name "High" rather than an empty text.
    EXPECT_EQ (Defs::getBandName (7), "High");
}

//==============================================================================
TEST (StateBases, BaseDescriptionsListTheCommonMembersAndCreateNothing)
{
    struct Case
    {
        const TypeDescriptor* type;
        const char* name;
        juce::StringArray members;
    };
    const Case cases[] = {
        {&WarpelStateBase::getStaticTypeDescriptor(),
         "WarpelState",
         {"VISIBLE", "on", "split", "selectedWaveGroup"}},
        {&WarpelBandStateBase::getStaticTypeDescriptor(), "WarpelBandStateBase", {"mix"}},
        {&WarpelSectionState::getStaticTypeDescriptor(), "SectionState", {"lfo"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.type->getName(), juce::String (c.name));
        EXPECT_EQ (c.type->create(), nullptr);
        juce::StringArray names;
        // The cast to a reference throws if a descriptor is not a complex type, which fails the
        // test instead of going on with a null pointer.
        for (auto* member : dynamic_cast<const ComplexTypeDescriptor&> (*c.type).getMembers())
        {
            names.add (member->getName());
            EXPECT_FALSE (member->isTransient());
        }
        // Compared as an ordered list, so moving a member within a base fails here as well as
        // adding or removing one.
        EXPECT_EQ (names, c.members);
    }
}

// Constructing a section with a band pointer and an index registers it with that band; no separate
// call is made. The band must therefore be constructed first.
TEST (StateBases, SectionsJoinTheirBandInIndexOrder)
{
    WarpelBandStateBase band (WarpelId::Crush);
    WarpelSectionState first (&band, 0);
    WarpelSectionEnvState second (&band, 1);
    // Stops the test before the lookups by index if registration did not happen.
    ASSERT_EQ (band.m_sections.size(), 2u);
    EXPECT_EQ (band.getSection (0), &first);
    EXPECT_EQ (band.getSection (1), &second);
    // The id combines the band's own WarpelId with the section's index, which tells sections of
    // one band apart.
    EXPECT_EQ (second.getSectionId(), (SectionId{WarpelId::Crush, 1}));
    EXPECT_EQ (band.mix.m_value, 1.0f);
    EXPECT_EQ (band.mix.m_default, 1.0f);

    WarpelSectionState alone;
    EXPECT_EQ (alone.m_warpelId, WarpelId::None);
}

// These counts guard the stored indices: adding or removing a value must be matched here. Where a
// member is clamped on read, as tested above, a smaller count would also move old documents that
// hold the highest index to a different value.
TEST (StoredEnumerations, EveryEnumerationReportsItsNumberOfValues)
{
    EXPECT_EQ (EnumState<Defs::Band>().getLimit(), 3);
    EXPECT_EQ (EnumState<CrossoverFilterSlope>().getLimit(), 3);
    EXPECT_EQ (EnumState<Defs::TimeMaxOffset>().getLimit(), 8);
    EXPECT_EQ (EnumState<Defs::TimeStepMode>().getLimit(), 2);
    EXPECT_EQ (EnumState<Defs::ReverbDelaySync>().getLimit(), 5);
    EXPECT_EQ (EnumState<Defs::DelayTimeCenter>().getLimit(), 20);
    EXPECT_EQ (EnumState<Defs::DriveStyle>().getLimit(), 12);
    EXPECT_EQ (EnumState<Defs::FrequencyShifterShiftRange>().getLimit(), 8);
    EXPECT_EQ (EnumState<PanWarpelModulationMode>().getLimit(), 5);
    EXPECT_EQ (EnumState<KorgClippingCurve>().getLimit(), 2);
    EXPECT_EQ (EnumState<FilterWrapperTypeWithoutByPass>().getLimit(), 20);
    EXPECT_EQ (EnumState<ShiftWarpelNumStages>().getLimit(), 7);
    EXPECT_EQ (EnumState<LiquidWarpelTypeWithByPass>().getLimit(), 3);
    EXPECT_EQ (EnumState<LiquidWarpelMode>().getLimit(), 2);
    EXPECT_EQ (EnumState<LiquidWarpelPhaserStages>().getLimit(), 4);
    EXPECT_EQ (EnumState<OscilloscopeWarpelViewMode>().getLimit(), 4);
}
} // namespace wr
