/*
 * Runs one set of tests over the states of all the modules: their document form, defaults, round
 * trip, repair of bad input, and lookup of bands and sections. A table describes what the document
 * of each module must look like and carries functions that make, encode and decode the concrete
 * type, so the test bodies work through WarpelStateBase alone. Most tests encode a fresh state,
 * alter the resulting tree, decode it into another fresh state and encode that again for
 * comparison. The plain tests at the end cover what belongs to single modules, such as reset
 * values, transient members and link flags.
 */
#include "SchemaTestSupport.h"

#include "state/model/FileStateModel.h"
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

#include <gtest/gtest.h>

#include <memory>

namespace wr
{
using namespace schema_test;

namespace
{
    // One expected default: where the primitive lies in the tree, as ids joined by slashes, and
    // what its "value" property must hold.
    struct Expected
    {
        const char* path; // below a band element (or the module element for module members)
        juce::var value;
    };

    struct SectionInfo
    {
        const char* key;
        bool hasEnvelopeFollower;
    };

    /** Everything the document form of one module state must show. */
    struct ModuleDocument
    {
        // Also becomes the suffix of the test's name, so it has to be unique and made of letters,
        // digits or underscores.
        const char* name;
        const char* typeName;
        const char* bandTypeName;
        WarpelId id;
        // The number of link flags the module must store, one for each entry of sections.
        int numSections;
        // In index order: entry i is compared with the section at index i of each band.
        std::vector<SectionInfo> sections;
        // Section names appear here too, in their place among the other members.
        std::vector<const char*> bandKeys;   // stored band members, in order ("mix" first)
        std::vector<const char*> moduleKeys; // stored module members after "bands"
        std::vector<Expected> bandDefaults;
        std::vector<Expected> moduleDefaults;
    };

    /** A module's document form together with the ways to make, write and read its state. */
    struct ModuleCase : ModuleDocument
    {
        // These functions hide the concrete state type, which encode and decode need and the base
        // reference does not give.
        std::function<std::unique_ptr<WarpelStateBase>()> make;
        std::function<juce::ValueTree (WarpelStateBase&)> encodeState;
        // Returns the messages of the decoder; an empty array means that nothing was reported.
        std::function<juce::StringArray (const juce::ValueTree&, WarpelStateBase&)> decodeState;
        std::function<juce::ValueTree (WarpelStateBase&)> encodeNewBand;    // a band made by createNew
        std::function<juce::ValueTree (WarpelStateBase&)> encodeClonedBand; // a clone of the first band
    };

    // Fills the functions of a case for the concrete state type S. The static casts in them hold
    // only for a state that came from make of the same case, so states must not be passed between
    // cases.
    template <class S> ModuleCase makeCase (const ModuleDocument& document)
    {
        ModuleCase c;
        // Assigns just the base part of the case, the description; the functions are set one by
        // one below.
        static_cast<ModuleDocument&> (c) = document;
        c.make = [] { return std::make_unique<S>(); };
        c.encodeState = [] (WarpelStateBase& s) { return encode (static_cast<S&> (s)); };
        c.decodeState = [] (const juce::ValueTree& t, WarpelStateBase& s)
        { return decode (t, static_cast<S&> (s)); };
        c.encodeNewBand = [] (WarpelStateBase& s)
        {
            using Band = typename S::Bands::ElementType;
            // Taking ownership at once frees the band on both ways out. If createNew gave another
            // type, the cast would yield null and the invalid tree returned would fail the
            // caller's type check.
            std::unique_ptr<StateModel> band (static_cast<S&> (s).getTypedBand (0)->createNew());
            auto* typed = dynamic_cast<Band*> (band.get());
            return typed != nullptr ? encode (*typed) : juce::ValueTree();
        };
        c.encodeClonedBand = [] (WarpelStateBase& s)
        {
            using Band = typename S::Bands::ElementType;
            // Same path as for a new band, but starting from clone, so the values of band 0 come
            // along.
            std::unique_ptr<StateModel> band (static_cast<S&> (s).getTypedBand (0)->clone());
            auto* typed = dynamic_cast<Band*> (band.get());
            return typed != nullptr ? encode (*typed) : juce::ValueTree();
        };
        return c;
    }

    // Built at the first call and shared by all later ones.
    const std::vector<ModuleCase>& moduleCases()
    {
        // Defaults that a float cannot hold exactly are written as (double)0.8f and the like: the
        // state stores floats, and the plain double 0.8 would not equal the widened value. Numbers
        // such as 0.5 or 0.25 are exact and need no cast. A section has no row of its own among
        // the defaults, since its type is checked instead, but a path may reach into it, as
        // "volume/envelopeFollower/hold" does.
        static const std::vector<ModuleCase> cases = {
            makeCase<TimeWarpelState> ({"Time",
                                        "TimeState",
                                        "TimeBandState",
                                        WarpelId::Time,
                                        1,
                                        {{"time", false}},
                                        {"mix", "time", "delayTimeMax", "stepMode"},
                                        {},
                                        {{"mix", 1.0}, {"delayTimeMax", 0}, {"stepMode", 0}},
                                        {}}),
            makeCase<CrushWarpelState> (
                {"Crush",
                 "CrushState",
                 "CrushBandState",
                 WarpelId::Crush,
                 2,
                 {{"bits", true}, {"decimate", true}},
                 {"mix", "bits", "decimate", "dither", "jitter", "damp", "bitsDcOffset", "treble"},
                 {},
                 {{"mix", 1.0},
                  {"dither", false},
                  {"jitter", 0.0},
                  {"damp", false},
                  {"bitsDcOffset", 0.0},
                  {"treble", 0.5}},
                 {}}),
            makeCase<FilterWarpelState> ({"Filter",
                                          "FilterState",
                                          "FilterBandState",
                                          WarpelId::Filter,
                                          2,
                                          {{"cutoff", true}, {"resonance", true}},
                                          {"mix", "cutoff", "stereoOffset", "resonance", "safeResonance",
                                           "drive", "clippingCurve", "typeWithoutBypass"},
                                          {},
                                          {{"mix", 1.0},
                                           {"stereoOffset", 0.5},
                                           {"safeResonance", true},
                                           {"drive", (double)0.182575f},
                                           {"clippingCurve", 0},
                                           {"typeWithoutBypass", 16}},
                                          {}}),
            makeCase<PanWarpelState> (
                {"Pan",
                 "PanState",
                 "PanBandState",
                 WarpelId::Pan,
                 1,
                 {{"pan", true}},
                 {"mix", "pan", "panMode", "haasTime", "haasMix"},
                 {},
                 {{"mix", 1.0}, {"panMode", 0}, {"haasTime", (double)0.35532f}, {"haasMix", 0.5}},
                 {}}),
            makeCase<ReverbWarpelState> (
                {"Reverb",
                 "ReverbState",
                 "ReverbBandState",
                 WarpelId::Reverb,
                 2,
                 {{"send", true}, {"volume", true}},
                 {"mix", "send", "volume", "impulseResponseFile", "stretchFactor", "decayTime", "gatedMode",
                  "delaySync", "delayTime", "width", "clearTailAtZeroOutput"},
                 {},
                 {{"mix", 0.25},
                  {"impulseResponseFile", "01 HALL/00 Standard/00 Off 0.generated"},
                  {"stretchFactor", 0.5},
                  {"decayTime", 1.0},
                  {"gatedMode", false},
                  {"delaySync", 0},
                  {"delayTime", 0.0},
                  {"width", 0.5},
                  {"clearTailAtZeroOutput", false}},
                 {}}),
            makeCase<VolumeWarpelState> ({"Volume",
                                          "VolumeState",
                                          "VolumeBandState",
                                          WarpelId::Volume,
                                          1,
                                          {{"volume", false}},
                                          {"mix", "volume", "gain"},
                                          {"showSidechain"},
                                          {{"mix", 1.0}, {"gain", 0.5}},
                                          {{"showSidechain", true}}}),
            makeCase<DelayWarpelState> (
                {"Delay",
                 "DelayState",
                 "DelayBandState",
                 WarpelId::Delay,
                 3,
                 {{"send", true}, {"volume", true}, {"time", false}},
                 {"mix", "send", "volume", "time", "delayTimeCenter", "modulationIntensity", "feedback",
                  "feedbackLp", "feedbackHp", "pingPong", "stereoOffset"},
                 {},
                 {{"mix", 0.5},
                  {"delayTimeCenter", 7},
                  {"modulationIntensity", 0.5},
                  {"feedback", 0.5},
                  {"feedbackLp", 1.0},
                  {"feedbackHp", 0.0},
                  {"pingPong", false},
                  {"stereoOffset", 0.5}},
                 {}}),
            makeCase<WidthWarpelState> ({"Width",
                                         "WidthState",
                                         "WidthBandState",
                                         WarpelId::Width,
                                         1,
                                         {{"width", true}},
                                         {"mix", "width", "gain"},
                                         {},
                                         {{"mix", 1.0}, {"gain", 0.5}},
                                         {}}),
            makeCase<NoiseWarpelState> (
                {"Noise",
                 "NoiseState",
                 "NoiseBandState",
                 WarpelId::Noise,
                 2,
                 {{"volume", true}, {"pitch", true}},
                 {"mix", "file", "isMono", "volume", "pitch", "gain", "solo", "hpCutoff", "lpCutoff"},
                 {},
                 {{"mix", 1.0},
                  {"file", "1 NOISE/1 Basic/0 Off 0.generated"},
                  {"isMono", true},
                  {"gain", (double)0.8f},
                  {"solo", false},
                  {"hpCutoff", (double)0.254f},
                  {"lpCutoff", 1.0},
                  {"volume/envelopeFollower/hold", (double)0.2f},
                  {"pitch/envelopeFollower/hold", 0.0}},
                 {}}),
            makeCase<DriveWarpelState> (
                {"Drive",
                 "DriveState",
                 "DriveBandState",
                 WarpelId::Drive,
                 1,
                 {{"drive", true}},
                 {"mix", "drive", "style", "push", "grip", "inputGain", "outputGain", "accent", "tone"},
                 {},
                 {{"mix", 1.0},
                  {"style", 0},
                  {"push", 0.0},
                  {"grip", 0.0},
                  {"inputGain", 0.5},
                  {"outputGain", 0.5},
                  {"accent", 0.5},
                  {"tone", 0.5}},
                 {}}),
            makeCase<DynamicsWarpelState> ({"Dynamics",
                                            "DynamicsState",
                                            "DynamicsBandState",
                                            WarpelId::Dynamics,
                                            1,
                                            {{"dynamics", true}},
                                            {"mix", "dynamics"},
                                            {},
                                            {{"mix", 1.0},
                                             {"dynamics/envelopeFollower/active", true},
                                             {"dynamics/envelopeFollower/threshold", 0.5},
                                             {"dynamics/envelopeFollower/autoRelease", true},
                                             {"dynamics/envelopeFollower/autoMakeup", true},
                                             {"dynamics/envelopeFollower/makeup", 0.5},
                                             {"dynamics/envelopeFollower/amount", 0.5},
                                             {"dynamics/envelopeFollower/hold", 0.0}},
                                            {}}),
            makeCase<LiquidWarpelState> (
                {"Liquid",
                 "LiquidState",
                 "LiquidBandState",
                 WarpelId::Liquid,
                 2,
                 {{"center", true}, {"feedback", true}},
                 {"mix", "center", "stereoOffset", "feedback", "typeWithBypass", "mode", "phaserStages"},
                 {},
                 {{"mix", 1.0},
                  {"stereoOffset", 0.5},
                  {"typeWithBypass", 1},
                  {"mode", 0},
                  {"phaserStages", 2}},
                 {}}),
            makeCase<OscilloscopeWarpelState> ({"Oscilloscope",
                                                "OscilloscopeState",
                                                "OscilloscopeBandState",
                                                WarpelId::Oscilloscope,
                                                1,
                                                {{"oscilloscope", false}},
                                                {"mix", "oscilloscope"},
                                                {"viewMode", "showSidechain", "gain"},
                                                {{"mix", 1.0}},
                                                {{"viewMode", 2}, {"showSidechain", true}, {"gain", 0.25}}}),
            makeCase<ShiftWarpelState> ({"Shift",
                                         "ShiftState",
                                         "ShiftWarpelBandState",
                                         WarpelId::Shift,
                                         2,
                                         {{"shift", true}, {"feedback", true}},
                                         {"mix", "numStages", "antiAlias", "shiftRange", "shift", "spread",
                                          "feedback", "delayTime", "delaySpread", "syncOnTrigger"},
                                         {},
                                         {{"mix", 1.0},
                                          {"numStages", 0},
                                          {"antiAlias", false},
                                          {"shiftRange", 3},
                                          {"spread", 0.0},
                                          {"delayTime", 0.0},
                                          {"delaySpread", 0.5},
                                          {"syncOnTrigger", false}},
                                         {}}),
        };
        return cases;
    }

    // Converts to the type that childIds is compared with, keeping the order, so that a comparison
    // also fails on swapped members.
    juce::StringArray toStrings (const std::vector<const char*>& keys)
    {
        juce::StringArray result;
        for (auto* key : keys)
            result.add (key);
        return result;
    }

    // Needs no members: each TEST_P body below runs once per module and builds its own states from
    // GetParam.
    class ModuleStateTest : public ::testing::TestWithParam<ModuleCase>
    {
    };

    // GoogleTest finds this overload through the namespace of ModuleCase; without it, a failure
    // would print the parameter as raw bytes.
    void PrintTo (const ModuleCase& c, std::ostream* os)
    {
        *os << c.name;
    }

    // Gives readable test names that end in the module, such as "Crush", instead of a running
    // number.
    std::string caseName (const ::testing::TestParamInfo<ModuleCase>& info)
    {
        return info.param.name;
    }
} // namespace

TEST_P (ModuleStateTest, DocumentHasTheMembersInOrderWithTheirDefaults)
{
    const auto& c = GetParam();
    auto state = c.make();
    const auto tree = c.encodeState (*state);

    EXPECT_EQ (tree.getType().toString(), juce::String (c.typeName));
    // These six members come first in each module, and the module's own follow "bands". For Volume
    // the full list therefore ends in "bands", "showSidechain".
    auto moduleKeys =
        toStrings ({"VISIBLE", "on", "split", "selectedWaveGroup", "linkLfosInSections", "bands"});
    moduleKeys.addArray (toStrings (c.moduleKeys));
    EXPECT_EQ (childIds (tree), moduleKeys); // transient members are absent

    EXPECT_EQ (findPath (tree, "VISIBLE").getProperty ("value"), juce::var (false));
    EXPECT_EQ (findPath (tree, "on").getProperty ("value"), juce::var (false));
    EXPECT_EQ (findPath (tree, "split").getType().toString(), "BandSplitState");
    EXPECT_EQ (findPath (tree, "selectedWaveGroup").getProperty ("value"), juce::var (0));

    const auto links = findPath (tree, "linkLfosInSections");
    EXPECT_EQ (links.getType().toString(), "enumeration");
    // One flag per section, so Delay has three. The assertion matters because the loop below would
    // pass on an empty list.
    ASSERT_EQ (links.getNumChildren(), c.numSections);
    for (const auto& flag : links)
    {
        EXPECT_EQ (flag.getType().toString(), "bool");
        EXPECT_EQ (flag.getProperty ("value"), juce::var (true));
    }

    // Module paths start at the root of the tree, while the band paths further down start at one
    // band element.
    for (const auto& expected : c.moduleDefaults)
    {
        EXPECT_EQ (findPath (tree, expected.path).getProperty ("value"), expected.value) << expected.path;
    }

    const auto bands = findPath (tree, "bands");
    EXPECT_EQ (bands.getType().toString(), "enumeration");
    ASSERT_EQ (bands.getNumChildren(), 3);
    for (const auto& band : bands)
    {
        EXPECT_EQ (band.getType().toString(), juce::String (c.bandTypeName));
        // Array elements are told apart by position and carry no id, which is why a path such as
        // "bands/0" uses an index.
        EXPECT_FALSE (band.hasProperty ("id"));
        EXPECT_EQ (childIds (band), toStrings (c.bandKeys));
        for (const auto& section : c.sections)
            EXPECT_EQ (findPath (band, section.key).getType().toString(),
                       section.hasEnvelopeFollower ? "SectionEnvState" : "SectionState");
        for (const auto& expected : c.bandDefaults)
        {
            EXPECT_EQ (findPath (band, expected.path).getProperty ("value"), expected.value) << expected.path;
        }
        // Comparing whole bands also finds differences in members that have no row in
        // bandDefaults, for example inside a section.
        EXPECT_TRUE (band.isEquivalentTo (bands.getChild (0)));
    }
}

TEST_P (ModuleStateTest, EveryValueStartsAtItsDefault)
{
    const auto& c = GetParam();
    auto state = c.make();
    // Walks the live nodes instead of the document, so values that are never stored are compared
    // as well.
    for (auto* node : collectNodes (*state))
    {
        if (auto* f = dynamic_cast<FloatState*> (node))
        {
            // Exact comparison is right here: on a fresh state both numbers should be the same
            // float, with no arithmetic in between.
            EXPECT_EQ (f->m_value, f->m_default);
        }
        else if (dynamic_cast<FileStateModel*> (node) == nullptr)
        {
            // Limited integers are compared through their accessors, and a file model is passed
            // over by the branch above.
            if (auto* limited = dynamic_cast<LimitedIntState*> (node))
            {
                EXPECT_EQ (limited->getValue(), limited->getDefault());
            }
        }
    }
}

TEST_P (ModuleStateTest, EveryStoredValueSurvivesARoundTrip)
{
    const auto& c = GetParam();
    auto source = c.make();
    auto changed = c.encodeState (*source);
    // Moves the stored values away from their defaults. With defaults in the document, a member
    // that decode skipped would look correct, because a fresh target already holds them.
    changeEveryValue (changed);

    auto target = c.make();
    // A document written by encode must be read without any message, even when its values have
    // changed.
    EXPECT_TRUE (c.decodeState (changed, *target).isEmpty());
    const auto written = c.encodeState (*target);
    // Both trees are printed on failure, since the equivalence check does not say where they
    // differ.
    EXPECT_TRUE (written.isEquivalentTo (changed)) << written.toXmlString() << changed.toXmlString();
}

TEST_P (ModuleStateTest, BandArraysAreCompletedToThreeOnRead)
{
    const auto& c = GetParam();
    auto fresh = c.make();
    const auto defaults = c.encodeState (*fresh);
    // The reference for a band that had to be filled in; it is taken before anything is changed.
    const auto defaultBand = findPath (defaults, "bands/0");

    // A ValueTree is a handle to shared data, so a plain assignment would let the changes below
    // reach defaults and defaultBand too.
    auto changed = defaults.createCopy();
    changeEveryValue (changed);
    auto changedBands = changed.getChildWithProperty ("id", "bands");
    // A separate copy, kept as the reference for bands that must survive the read.
    const auto changedBand = changedBands.getChild (0).createCopy();

    // Two stored bands: the third comes back at its defaults.
    {
        // Each scenario edits its own copy, so a band removed or added here does not carry over
        // into the next one.
        auto document = changed.createCopy();
        auto bands = document.getChildWithProperty ("id", "bands");
        bands.removeChild (2, nullptr);
        auto state = c.make();
        c.decodeState (document, *state);
        const auto read = findPath (c.encodeState (*state), "bands");
        ASSERT_EQ (read.getNumChildren(), 3);
        // The second stored band must keep its changed values; only the missing one may be filled
        // with defaults.
        EXPECT_TRUE (read.getChild (1).isEquivalentTo (changedBand));
        EXPECT_TRUE (read.getChild (2).isEquivalentTo (defaultBand));
        // The completed band must also be reachable through the state's lookup, not just appear in
        // the document.
        EXPECT_NE (state->getBand (2), nullptr);
    }

    // Four stored bands: the first three are kept.
    {
        auto document = changed.createCopy();
        auto bands = document.getChildWithProperty ("id", "bands");
        // The surplus band holds defaults while the first three hold changed values, so keeping
        // the wrong three would show at index 2. It has to be a copy because a tree node can have
        // only one parent, and defaultBand already sits in defaults.
        bands.appendChild (defaultBand.createCopy(), nullptr);
        auto state = c.make();
        c.decodeState (document, *state);
        const auto read = findPath (c.encodeState (*state), "bands");
        ASSERT_EQ (read.getNumChildren(), 3);
        EXPECT_TRUE (read.getChild (2).isEquivalentTo (changedBand));
    }

    // No band elements at all: three default bands.
    {
        auto document = changed.createCopy();
        // The "bands" element itself stays in the document, only without children.
        document.getChildWithProperty ("id", "bands").removeAllChildren (nullptr);
        auto state = c.make();
        c.decodeState (document, *state);
        const auto read = findPath (c.encodeState (*state), "bands");
        ASSERT_EQ (read.getNumChildren(), 3);
        for (const auto& band : read)
        {
            EXPECT_TRUE (band.isEquivalentTo (defaultBand));
        }
    }
}

TEST_P (ModuleStateTest, OutOfRangeNumbersAreBroughtIntoRangeOnRead)
{
    const auto& c = GetParam();
    // One value that is legal for wave groups but large for an ordinary choice, one below zero,
    // and one far above any range.
    for (const int stored : {999, -7, 1 << 30})
    {
        SCOPED_TRACE (stored);
        auto fresh = c.make();
        auto document = c.encodeState (*fresh);
        // Writes the same number into each stored "int" and leaves the other types alone, so the
        // checks below know exactly what was read.
        forEachPrimitive (document,
                          [stored] (juce::ValueTree& element)
                          {
                              if (element.getType().toString() == "int")
                                  element.setProperty ("value", stored, nullptr);
                          });

        auto state = c.make();
        c.decodeState (document, *state);
        // 0 .. 999 are factory groups and 1000 the favourites; the rest reads as the first group.
        EXPECT_EQ (state->selectedWaveGroup.m_value, stored >= 0 && stored <= 1000 ? stored : 0);
        for (auto* node : collectNodes (*state))
        {
            // File models take no part in the number checks.
            if (dynamic_cast<FileStateModel*> (node) != nullptr)
                continue;
            if (auto* limited = dynamic_cast<LimitedIntState*> (node))
            {
                // Only the range is asserted, not which legal value was picked. The upper end is
                // exclusive: a limit of 3 allows 0, 1 and 2.
                EXPECT_GE (limited->getValue(), 0);
                EXPECT_LT (limited->getValue(), limited->getLimit());
            }
            // A factory group below the favourites' code is kept with its index; a field below -1
            // ("none") and a group above the favourites become -1, the other field kept.
            if (auto* selection = dynamic_cast<SimpleStateModel<SelectedWaveId>*> (node))
            {
                // Group and index were both set to the stored number. 999 is a factory group
                // without an upper index bound, so both fields stay; -7 turns both into -1; 1 <<
                // 30 is no group but is still accepted as an index.
                const SelectedWaveId expected = stored == 999 ? SelectedWaveId{999, 999}
                                                : stored < 0  ? SelectedWaveId{-1, -1}
                                                              : SelectedWaveId{-1, stored};
                EXPECT_EQ (selection->m_value, expected);
            }
        }
    }
}

TEST_P (ModuleStateTest, BandsAndLinkFlagsAreFoundOnlyInsideTheirArrays)
{
    const auto& c = GetParam();
    auto state = c.make();
    EXPECT_EQ (state->m_warpelId, c.id);
    // A state built without a root list has no position in one, which reads as -1.
    EXPECT_EQ (state->m_moduleListIndex, -1);

    // Runs from one before the first band to one past the last, so both ends must answer with
    // null.
    for (int band = -1; band <= 3; ++band)
    {
        EXPECT_EQ (state->getBand (band) != nullptr, band >= 0 && band < 3) << band;
    }

    for (int section = -1; section <= c.numSections; ++section)
    {
        // The flag is looked up with a pair of module id and section; the ids used here need not
        // match the module under test.
        auto* flag = state->getLinkLfosInSection ({WarpelId::None, section});
        EXPECT_EQ (flag != nullptr, section >= 0 && section < c.numSections) << section;
        // At both ends of the loop the lookup must give null, so the flag may be read only behind
        // this check.
        if (flag != nullptr)
        {
            EXPECT_TRUE (flag->m_value);
            // The default is on as well, so a reset leaves the sections linked.
            EXPECT_TRUE (flag->m_default);
            // The ids None and Drive lead to the same object, so the section index alone decides
            // which flag is returned.
            EXPECT_EQ (flag, state->getLinkLfosInSection ({WarpelId::Drive, section}));
        }
    }

    for (int b = 0; b < 3; ++b)
    {
        auto* band = state->getBand (b);
        EXPECT_EQ (band->m_warpelId, c.id);
        // Stops before the loop indexes m_sections, which would run past its end if the band had
        // fewer sections than described.
        ASSERT_EQ ((int)band->m_sections.size(), (int)c.sections.size());
        for (size_t i = 0; i < c.sections.size(); ++i)
        {
            auto* section = band->m_sections[i];
            EXPECT_EQ (section->m_warpelId, c.id);
            EXPECT_EQ (section->m_sectionIndex, (int)i);
            // Sections of the plain kind answer with null; the volume section of Volume is one of
            // them, that of Reverb is not.
            EXPECT_EQ (section->getEnvelopeFollowerState() != nullptr, c.sections[i].hasEnvelopeFollower);
            // Lookup by index must return the very object in the list, not an equal one.
            EXPECT_EQ (band->getSection ((int)i), section);
        }
        EXPECT_EQ (band->getSection ((int)c.sections.size()), nullptr);
        EXPECT_EQ (band->getSection (-1), nullptr);
    }
}

TEST_P (ModuleStateTest, OnlyBandsCanBeCreatedOnTheirOwn)
{
    const auto& c = GetParam();
    auto state = c.make();
    // A whole module state gives null from createNew, clone and its descriptor's create, so code
    // that copies models generically has to expect null here.
    EXPECT_EQ (state->createNew(), nullptr);
    EXPECT_EQ (state->clone(), nullptr);
    EXPECT_EQ (state->getTypeDescriptor().create(), nullptr);
    // Two separate instances are compared, which shows that the descriptor belongs to the type and
    // not to the object. The temporary state lives until the end of this statement.
    EXPECT_EQ (&state->getTypeDescriptor(), &c.make()->getTypeDescriptor());
    EXPECT_EQ (state->getComplexDescriptor(), state->getComplexDescriptor());

    // A new band has every default, whatever the band it was asked from holds.
    const auto defaultBand = findPath (c.encodeState (*state), "bands/0");
    // 0.125 is not the mix default of any module, so a new band that copied its source would
    // differ. The reference band above has to be encoded before this line, or it would hold 0.125
    // too.
    state->getBand (0)->mix.m_value = 0.125f;
    const auto band = c.encodeNewBand (*state);
    EXPECT_EQ (band.getType().toString(), juce::String (c.bandTypeName));
    EXPECT_TRUE (band.isEquivalentTo (defaultBand));

    // A clone of a band holds the band's values.
    auto changed = c.encodeState (*state);
    changeEveryValue (changed);
    c.decodeState (changed, *state);
    EXPECT_TRUE (c.encodeClonedBand (*state).isEquivalentTo (findPath (changed, "bands/0")));
}

// Creates each parameterised test once for each of the 14 modules in the table.
INSTANTIATE_TEST_SUITE_P (AllModules, ModuleStateTest, ::testing::ValuesIn (moduleCases()), caseName);

//==============================================================================
TEST (ModuleStateRegistration, ModuleStatesJoinTheRootListInConstructionOrder)
{
    // Declared before the states that register in it, so it is destroyed after them. Each state
    // adds itself in its constructor and takes its position as index: time gets 0 and crush gets
    // 1.
    WarpelStateBase::WarpelStateList list;
    TimeWarpelState time (&list);
    CrushWarpelState crush (&list);
    ASSERT_EQ (list.size(), 2u);
    EXPECT_EQ (list[0], &time);
    EXPECT_EQ (list[1], &crush);
    EXPECT_EQ (time.m_moduleListIndex, 0);
    EXPECT_EQ (crush.m_moduleListIndex, 1);
}

TEST (ModuleStateDefaults, BandOverridesAreAlsoTheResetValues)
{
    ReverbWarpelState reverb;
    DelayWarpelState delay;
    DynamicsWarpelState dynamics;
    NoiseWarpelState noise;
    // The document tests see current values only. This one reads m_default, the value a reset goes
    // back to, because a band that overrode just the current value would start right and reset
    // wrong.
    for (int b = 0; b < 3; ++b)
    {
        EXPECT_EQ (reverb.getTypedBand (b)->mix.m_default, 0.25f);
        EXPECT_EQ (delay.getTypedBand (b)->mix.m_default, 0.5f);
        // Dynamics turns its envelope follower on by default, together with automatic release and
        // makeup, and centres threshold and makeup.
        const auto& follower = dynamics.getTypedBand (b)->dynamics.envelopeFollower;
        EXPECT_TRUE (follower.active.m_default);
        EXPECT_EQ (follower.threshold.m_default, 0.5f);
        EXPECT_TRUE (follower.autoRelease.m_default);
        EXPECT_TRUE (follower.autoMakeup.m_default);
        EXPECT_EQ (follower.makeup.m_default, 0.5f);
        // Two sections of the same band have followers with different hold defaults, so the
        // override belongs to the section and not to the band.
        EXPECT_EQ (noise.getTypedBand (b)->volume.envelopeFollower.hold.m_default, 0.2f);
        EXPECT_EQ (noise.getTypedBand (b)->pitch.envelopeFollower.hold.m_default, 0.0f);
    }
}

TEST (ModuleStateTransients, DecodingLeavesTransientMembersAsTheyWere)
{
    // Sets one transient and one stored member away from their defaults, so that the document can
    // show which of them travels.
    OscilloscopeWarpelState source;
    source.frozen.m_value = true;
    source.viewMode.m_value = OscilloscopeWarpelViewMode::Right;
    const auto document = encode (source);
    EXPECT_FALSE (document.getChildWithProperty ("id", "frozen").isValid());

    OscilloscopeWarpelState fresh;
    // The missing "frozen" is not reported as an error, unlike a missing stored member.
    EXPECT_TRUE (decode (document, fresh).isEmpty());
    EXPECT_FALSE (fresh.frozen.m_value);
    EXPECT_EQ (fresh.viewMode.m_value, OscilloscopeWarpelViewMode::Right);

    // The target starts frozen here, which tells "left alone" apart from "reset to the default":
    // both would give false in the case above.
    OscilloscopeWarpelState frozenTarget;
    frozenTarget.frozen.m_value = true;
    decode (document, frozenTarget);
    EXPECT_TRUE (frozenTarget.frozen.m_value);

    ReverbWarpelState reverb;
    // The source is switched off while a fresh target is on, so the target would turn false if the
    // value crossed by any route.
    reverb.normalizeUserImpulseResponses.m_value = false;
    EXPECT_FALSE (encode (reverb).getChildWithProperty ("id", "normalizeUserImpulseResponses").isValid());
    ReverbWarpelState reverbTarget;
    decode (encode (reverb), reverbTarget);
    EXPECT_TRUE (reverbTarget.normalizeUserImpulseResponses.m_value);
}

TEST (ModuleStateLinkFlags, FlagsMissingFromADocumentStartOff)
{
    DelayWarpelState source;
    auto document = encode (source);
    // The later flag goes first. Removing index 1 before index 2 would shift the last flag down to
    // 1, and the second call would find nothing to remove.
    document.getChildWithProperty ("id", "linkLfosInSections").removeChild (2, nullptr);
    document.getChildWithProperty ("id", "linkLfosInSections").removeChild (1, nullptr);

    DelayWarpelState target;
    decode (document, target);
    // The array comes back at its full size although one element was stored. The filled-in flags
    // are off, even though a newly constructed state has them on, so links are not switched on for
    // a document that never stored them.
    ASSERT_EQ (target.linkLfosInSections.size(), 3);
    EXPECT_TRUE (target.linkLfosInSections.getElement (0)->m_value);
    EXPECT_FALSE (target.linkLfosInSections.getElement (1)->m_value);
    EXPECT_FALSE (target.linkLfosInSections.getElement (2)->m_value);

    // A document without the member leaves the constructed flags.
    document.removeChild (document.getChildWithProperty ("id", "linkLfosInSections"), nullptr);
    DelayWarpelState untouched;
    const auto errors = decode (document, untouched);
    // A missing member is reported by type and field name, yet the read goes on and the target
    // stays usable.
    EXPECT_TRUE (errors.contains ("DelayState expects field linkLfosInSections"));
    EXPECT_TRUE (untouched.linkLfosInSections.getElement (2)->m_value);
}

TEST (ModuleStateWaveGroup, FavouritesAndFactoryGroupsAreKept)
{
    // Pairs of stored and read group: 1000 is the highest group that is kept, while 1001 and -1,
    // one step outside either end, read as group 0.
    for (const auto& [stored, read] :
         std::vector<std::pair<int, int>>{{0, 0}, {7, 7}, {1000, 1000}, {1001, 0}, {-1, 0}})
    {
        VolumeWarpelState source;
        // Set directly on the value, so that the source can hold numbers outside the range.
        source.selectedWaveGroup.m_value = stored;
        VolumeWarpelState target;
        decode (encode (source), target);
        EXPECT_EQ (target.selectedWaveGroup.m_value, read) << stored;
    }
}
} // namespace wr
