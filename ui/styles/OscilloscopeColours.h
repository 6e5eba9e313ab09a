#pragma once

#include "ui/toolkit/style/Attributes.h"

namespace wr
{
/** What the style sheet colours in a module panel's oscilloscope view: the colours of each of its layers. The
    view implements it; the style sheet sets only the layers the view has. */
class OscilloscopeLayerColours
{
public:
    virtual ~OscilloscopeLayerColours() = default;
    virtual int getNumLayers() const = 0;
    /** The layer's "COLOUR". */
    virtual void setLayerColour (int layer, juce::Colour colour) = 0;
    /** One colour key of the layer's style (its trace, frozen or clipping colour), set in the layer's current
        attribute list, which tells the layer that its style changed. */
    virtual void setLayerAttribute (int layer, const ColourKey& key, juce::Colour colour) = 0;
};

/** The threshold line of an envelope trace, coloured by the oscilloscope's fader. */
class ThresholdLineColour
{
public:
    virtual ~ThresholdLineColour() = default;
    virtual void setThresholdColour (juce::Colour colour) = 0;
};

/** Cross-fades the oscilloscope's layers and the threshold line between their resting look, the hover look
   (by x) and the second look (by y). Holds its colours by value: it outlives the style sheet that made it. */
class OscFader
{
public:
    struct Triple
    {
        juce::Colour start, hoverEnd, secondEnd;
        juce::Colour at (float x, float y) const
        {
            return start.interpolatedWith (hoverEnd, x).interpolatedWith (secondEnd, y);
        }
    };

    OscFader (Triple white, Triple tint, Triple glow) : m_white (white), m_tint (tint), m_glow (glow) {}

    /** Layers 0 and 3 take the white look, 1 the glow, 2 the tint; a view with fewer layers keeps the rest
        untouched, and a missing view or trace is skipped. */
    void operator() (OscilloscopeLayerColours* view, ThresholdLineColour* trace, float x, float y) const;

private:
    Triple m_white, m_tint, m_glow;
};

/** Sets the layers the view has to the four given colours, in layer order. */
void setOscilloscopeLayers (OscilloscopeLayerColours& view, const juce::Colour (&colours)[4]);
} // namespace wr
