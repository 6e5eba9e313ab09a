#include "ui/styles/StateLists.h"

#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/SvgElement.h"

namespace wr
{
AttributeList backgroundStateColours (const std::array<juce::Colour, 7>& colours)
{
    using B = BackgroundElement;
    const ColourKey* keys[] { &B::NORMAL, &B::OVER, &B::DOWN, &B::ON, &B::ON_OVER, &B::ON_DOWN, &B::DISABLED };
    AttributeList list;
    for (std::size_t state = 0; state < colours.size(); ++state)
        list.set (*keys[state], colours[state]);
    return list;
}

AttributeList svgStateColours (const std::array<juce::Colour, 7>& colours)
{
    const auto keys = SvgElement::COLOURS.keys();
    AttributeList list;
    for (std::size_t state = 0; state < colours.size(); ++state)
        list.set (*keys[state], SvgColours { { 0, colours[state] } });
    return list;
}
} // namespace wr
