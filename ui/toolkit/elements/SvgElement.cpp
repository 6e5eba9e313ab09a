#include "ui/toolkit/elements/SvgElement.h"

#include "ui/toolkit/elements/ElementSupport.h"
#include "ui/toolkit/elements/SvgBox.h"

namespace wr
{
SvgElement::SvgElement (const UicCarrier* carrier, const SvgStates& states, const StyleWrapper& style)
    : ControlElement (carrier)
{
    for (int state = 0; state < numControlStates; ++state)
    {
        auto svg = createSvg (getCarrier(), states[(size_t)state]);
        m_largestWidth = juce::jmax (m_largestWidth, svg->getContentBounds().getWidth());
        m_largestHeight = juce::jmax (m_largestHeight, svg->getContentBounds().getHeight());
        svg->setVisible (false);
        m_states.push_back (&addOwnedChild (*this, std::move (svg)));
    }
    swapToCurrentState();
    setStyle (style);
}

SvgElement::~SvgElement() = default;

StyleClass& SvgElement::getStyleClassId()
{
    static StyleClass record ("SvgElement");
    return record;
}

const StyleClass& SvgElement::getStyleClass() const
{
    return mergedStyleClass<SvgElement> (Configurable::getStyleClassId());
}

Svg* SvgElement::getStateSvg (int state) const noexcept
{
    return state >= 0 && state < (int)m_states.size() ? m_states[(size_t)state] : nullptr;
}

void SvgElement::resized()
{
    updateSvgPositions();
}

std::optional<juce::Point<int>> SvgElement::getDefaultSize() const
{
    const auto b = getAttribute (BORDERS, {});
    return juce::Point<int> ((int)(b.getLeft() + b.getRight() + (float)m_largestWidth),
                             (int)(b.getTop() + b.getBottom() + (float)m_largestHeight));
}

void SvgElement::stateIndexChanged()
{
    swapToCurrentState();
    ControlElement::stateIndexChanged();
}

void SvgElement::repaintElement()
{
    applyStateColours();
    swapToCurrentState();
    updateSvgPositions();
    repaint();
}

void SvgElement::swapToCurrentState()
{
    const auto state = getStateIndex();
    auto* svg = getStateSvg (state);
    if (svg == m_shown)
        return;
    if (svg != nullptr)
        svg->setVisible (true);
    if (m_shown != nullptr)
        m_shown->setVisible (false);
    m_shown = svg;
    m_shownState = state;
}

void SvgElement::applyStateColours()
{
    const auto keys = COLOURS.keys();
    for (int state = 0; state < (int)m_states.size(); ++state)
        if (const auto* colours = findStateAttribute<AttributeType::SvgColours> (state, keys))
            for (const auto& [index, colour] : *colours)
                m_states[(size_t)state]->setColour (index, colour);
}

void SvgElement::updateSvgPositions()
{
    const auto borders = getAttribute (BORDERS, {});
    const auto justification =
        getAttribute (JUSTIFICATION, juce::Justification (juce::Justification::centred));
    for (auto* svg : m_states)
        placeSvg (*svg, *this, borders, justification);
}
} // namespace wr
