#include <gtest/gtest.h>

#include "resources/constants/BandStateTemplates.h"

#include <juce_data_structures/juce_data_structures.h>

namespace wr
{
namespace
{
    /** A child as "Type" or "Type:id". */
    juce::String describe (const juce::ValueTree& t)
    {
        const auto type = t.getType().toString();
        return t.hasProperty ("id") ? type + ":" + t["id"].toString() : type;
    }

    juce::String childrenOf (const juce::ValueTree& t)
    {
        juce::StringArray parts;

        for (const auto& child : t)
            parts.add (describe (child));

        return parts.joinIntoString (" ");
    }

    struct TemplateCase
    {
        const char* label;
        const juce::String* text;
        const char* root;
        const char* children;
    };

    const TemplateCase cases[] = {
        {"liquid", &BandStateTemplates::liquidBand, "LiquidBandState",
         "float:mix SectionEnvState:centre float:stereoOffset SectionEnvState:feedback int:typeWithBypass"},
        {"filter", &BandStateTemplates::filterBand, "FilterBandState",
         "float:mix SectionEnvState:cutoff float:stereoOffset SectionEnvState:resonance "
         "int:typeWithoutBypass"},
        {"oscilloscope", &BandStateTemplates::oscilloscopeBand, "OscilloscopeBandState",
         "float:mix SectionState:oscilloscope"},
        {"pitch", &BandStateTemplates::pitchSection, "SectionEnvState:pitch",
         "LfoState:lfo WarpelRackEnvelopeFollowerState:envelopeFollower"},
        {"shift", &BandStateTemplates::shiftBand, "ShiftWarpelBandState",
         "float:mix int:numStages bool:filterNegative int:shiftRange SectionEnvState:shift float:spread "
         "SectionState:feedback int:delayTime float:delaySpread"},
        {"reverb", &BandStateTemplates::reverbBand, "ReverbBandState",
         "float:mix SectionEnvState:send SectionEnvState:volume string:impulseResponseFile "
         "float:stretchFactor "
         "float:decayTime bool:gatedMode int:delaySync float:delayTime float:width "
         "bool:clearTailAtZeroOutput"},
        {"delay", &BandStateTemplates::delayBand, "DelayBandState",
         "float:mix SectionEnvState:send SectionEnvState:volume SectionState:time int:delayTimeCenter "
         "float:modulationIntensity float:feedback float:feedbackLp float:feedbackHp bool:pingPong "
         "float:stereoOffset"},
        {"envelope", &BandStateTemplates::envelopeFollower,
         "WarpelRackEnvelopeFollowerState:envelopeFollower",
         "bool:active int:mode bool:useSidechain bool:filterSetupIsFree float:hpCutoff float:lpCutoff "
         "float:threshold float:amount int:depth float:attack float:hold float:release bool:autoRelease "
         "float:knee float:offset float:makeup bool:autoMakeup"},
    };

    /** Every "points" enumeration below the tree, with the wave's section. */
    void collectWaves (const juce::ValueTree& t, juce::Array<juce::ValueTree>& waves)
    {
        if (t.hasType ("WaveStateModel"))
            waves.add (t.getChildWithProperty ("id", "points"));

        for (const auto& child : t)
            collectWaves (child, waves);
    }

    juce::ValueTree child (const juce::ValueTree& t, const char* id)
    {
        return t.getChildWithProperty ("id", id);
    }
} // namespace

TEST (BandStateTemplates, EachParsesIntoTheListedChildren)
{
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        EXPECT_FALSE (c.text->containsAnyOf ("\r\n\"")) << "one line, single quotes";

        const auto tree = juce::ValueTree::fromXml (*c.text);
        ASSERT_TRUE (tree.isValid());
        EXPECT_EQ (describe (tree), c.root) << "only the pitch section and the envelope follower carry an id";
        EXPECT_EQ (childrenOf (tree), c.children);
    }
}

TEST (BandStateTemplates, OnlyTheFilterBandsWavesStartWithAPoint)
{
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        juce::Array<juce::ValueTree> waves;
        collectWaves (juce::ValueTree::fromXml (*c.text), waves);

        for (auto& points : waves)
        {
            ASSERT_TRUE (points.hasType ("enumeration"));

            if (c.text != &BandStateTemplates::filterBand)
            {
                EXPECT_EQ (points.getNumChildren(), 0);
            }
        }
    }

    const auto filter = juce::ValueTree::fromXml (BandStateTemplates::filterBand);
    const std::pair<const char*, double> sections[] = {{"cutoff", 1.0}, {"resonance", -1.0}};

    for (auto& [section, y] : sections)
    {
        const auto point =
            child (child (child (child (filter, section), "lfo"), "wave"), "points").getChild (0);
        ASSERT_TRUE (point.hasType ("Point")) << section;
        EXPECT_FALSE (point.hasProperty ("id"));
        EXPECT_EQ (childrenOf (point), "int:x float:y int:factor");
        EXPECT_EQ (static_cast<int> (child (point, "x")["value"]), 0);
        EXPECT_EQ (static_cast<double> (child (point, "y")["value"]), y);
        EXPECT_EQ (static_cast<int> (child (point, "factor")["value"]), 3);
    }
}

TEST (BandStateTemplates, LfoVariantsDifferOnlyWhereTheyShould)
{
    const auto liquidLfo =
        child (child (juce::ValueTree::fromXml (BandStateTemplates::liquidBand), "centre"), "lfo");
    EXPECT_EQ (childrenOf (liquidLfo),
               "WaveStateModel:wave SelectedWaveId:selectedWaveButton int:timingMode "
               "int:triggerMode int:triggerSource int:length float:speed float:smoothing "
               "float:oneShotEndPhase");
    EXPECT_EQ (child (liquidLfo, "smoothing")["value"].toString(), "0.4000000059604645");
    EXPECT_EQ (child (liquidLfo, "oneShotEndPhase")["value"].toString(), "0.984375");

    const auto reverbLfo =
        child (child (juce::ValueTree::fromXml (BandStateTemplates::reverbBand), "send"), "lfo");
    EXPECT_TRUE (child (reverbLfo, "pitchOffset").isValid());
    const auto selected = child (reverbLfo, "selectedWaveButton");
    EXPECT_EQ (child (selected, "group")["value"].toString(), "1");
    EXPECT_EQ (child (selected, "localIndex")["value"].toString(), "1");

    const auto pitchEnvelope =
        child (juce::ValueTree::fromXml (BandStateTemplates::pitchSection), "envelopeFollower");
    EXPECT_EQ (child (pitchEnvelope, "amount")["value"].toString(), "0.55");
    EXPECT_EQ (child (pitchEnvelope, "release")["value"].toString(), "0.22");
}

TEST (BandStateTemplates, EnvelopeFollowerTextHasTheStoredForm)
{
    EXPECT_EQ (
        BandStateTemplates::envelopeFollower,
        "<WarpelRackEnvelopeFollowerState id='envelopeFollower'>  <bool id='active' value='0'/>  "
        "<int id='mode' value='0'/>  <bool id='useSidechain' value='0'/>  "
        "<bool id='filterSetupIsFree' value='0'/>  <float id='hpCutoff' value='0.0'/>  "
        "<float id='lpCutoff' value='1.0'/>  <float id='threshold' value='0.0'/>  "
        "<float id='amount' value='0.5'/>  <int id='depth' value='0'/>  "
        "<float id='attack' value='0.1000000014901161'/>  <float id='hold' value='0.0'/>  "
        "<float id='release' value='0.2000000029802322'/>  <bool id='autoRelease' value='0'/>  "
        "<float id='knee' value='0.5'/>  <float id='offset' value='0.5'/>  <float id='makeup' value='0.0'/>  "
        "<bool id='autoMakeup' value='0'/></WarpelRackEnvelopeFollowerState>");

    // Nesting adds two spaces per level.
    EXPECT_TRUE (BandStateTemplates::oscilloscopeBand.startsWith (
        "<OscilloscopeBandState>  <float id='mix' value='1.0'/>  <SectionState id='oscilloscope'>    "
        "<LfoState id='lfo'>      <WaveStateModel id='wave'>        <enumeration id='points'/>      "
        "</WaveStateModel>"));
    EXPECT_TRUE (BandStateTemplates::oscilloscopeBand.endsWith ("  </SectionState></OscilloscopeBandState>"));
}
} // namespace wr
