/*
 * Turns arrays of seven colours into attribute lists by pairing each colour with the state key at
 * the same position. The label, SVG and generic builders share one template and differ in the key
 * set and in how a colour becomes a value; the background builder pairs its keys itself.
 */
#include "ui/styles/StateLists.h"

#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"

namespace wr
{
namespace
{
    // States are told apart by the address of the key, so `keys()` has to point at the members of
    // `keySet` itself. With `OnStates::onAlone` the colours for ON_OVER and ON_DOWN are still
    // passed but not used: seven colours give five entries.
    template <AttributeType N, class Convert>
    AttributeList stateList (const StateKeySet<N>& keySet, const std::array<juce::Colour, 7>& colours,
                             Convert convert, OnStates on = OnStates::all)
    {
        const auto keys = keySet.keys();
        AttributeList list;
        for (std::size_t state = 0; state < colours.size(); ++state)
            if (on == OnStates::all || (keys[state] != &keySet.ON_OVER && keys[state] != &keySet.ON_DOWN))
                list.set (*keys[state], convert (colours[state]));
        return list;
    }

    juce::Colour asIs (juce::Colour colour)
    {
        return colour;
    }
} // namespace

AttributeList backgroundStateColours (const std::array<juce::Colour, 7>& colours)
{
    using B = BackgroundElement;
    // This order must match the order of the colours: `colours[4]`, for example, goes to ON_OVER.
    const ColourKey* keys[]{&B::NORMAL, &B::OVER, &B::DOWN, &B::ON, &B::ON_OVER, &B::ON_DOWN, &B::DISABLED};
    AttributeList list;
    for (std::size_t state = 0; state < colours.size(); ++state)
        list.set (*keys[state], colours[state]);
    return list;
}

AttributeList stateColours (const StateColourKeys& keys, const std::array<juce::Colour, 7>& colours)
{
    return stateList (keys, colours, asIs);
}

AttributeList labelStateColours (const std::array<juce::Colour, 7>& colours, OnStates on)
{
    return stateList (LabelElement::COLOURS, colours, asIs, on);
}

AttributeList svgStateColours (const std::array<juce::Colour, 7>& colours)
{
    return stateList (SvgElement::COLOURS, colours,
                      [] (juce::Colour colour) {
                          return SvgColours{{0, colour}};
                      });
}
} // namespace wr
