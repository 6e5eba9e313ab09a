#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** Default states that the document upgrade steps insert when a document predates a module band,
    a section or the envelope follower. Each is one XML element in the document's value-tree form;
    a step parses it (`juce::ValueTree::fromXml`) and places the result in the tree it upgrades.
    The texts never change. */
namespace BandStateTemplates
{
    juce::String makeLiquidBand();
    juce::String makeFilterBand();
    juce::String makeOscilloscopeBand();
    juce::String makePitchSection();
    juce::String makeShiftBand();
    juce::String makeReverbBand();
    juce::String makeDelayBand();
    juce::String makeEnvelopeFollower();

    /** "LiquidBandState". */
    inline const juce::String liquidBand{makeLiquidBand()};
    /** "FilterBandState": the only template whose waves start with a point. */
    inline const juce::String filterBand{makeFilterBand()};
    /** "OscilloscopeBandState". */
    inline const juce::String oscilloscopeBand{makeOscilloscopeBand()};
    /** "SectionEnvState" with the id "pitch". */
    inline const juce::String pitchSection{makePitchSection()};
    /** "ShiftWarpelBandState". */
    inline const juce::String shiftBand{makeShiftBand()};
    /** "ReverbBandState". */
    inline const juce::String reverbBand{makeReverbBand()};
    /** "DelayBandState". */
    inline const juce::String delayBand{makeDelayBand()};
    /** "WarpelRackEnvelopeFollowerState" with the id "envelopeFollower". */
    inline const juce::String envelopeFollower{makeEnvelopeFollower()};
} // namespace BandStateTemplates
} // namespace wr
