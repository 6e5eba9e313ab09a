/*
 * Shows one picture per control state by keeping a slot for each state and toggling the visibility
 * of the children in them. getStateSvg fills a slot on demand, and swapToCurrentState asks it for
 * the current state's child. Style changes and resizes go over the filled slots only, so a child
 * made later takes its colours and place from the style and size of that moment.
 */
#include "ui/toolkit/elements/SvgElement.h"

#include "ui/toolkit/elements/ElementSupport.h"
#include "ui/toolkit/elements/SvgBox.h"

namespace wr
{
SvgElement::SvgElement (const UicCarrier* carrier, const SvgStates& states, const StyleWrapper& style)
    : ControlElement (carrier), m_sources (states), m_states ((size_t)numControlStates, nullptr)
{
    // All states are measured although only one picture is made here, so the default size does not
    // depend on the state. Width and height are taken separately: pictures of 16 x 24 and 20 x 10
    // give 20 x 24.
    for (int state = 0; state < numControlStates; ++state)
    {
        const auto bounds = getSvgContentBounds (getCarrier(), states[(size_t)state]);
        m_largestWidth = juce::jmax (m_largestWidth, bounds.getWidth());
        m_largestHeight = juce::jmax (m_largestHeight, bounds.getHeight());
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

Svg* SvgElement::getStateSvg (int state)
{
    if (state < 0 || state >= (int)m_states.size())
        return nullptr;
    // This is a reference so that the new child lands in its slot, which must be filled before
    // applyStateColours reads it.
    auto& svg = m_states[(size_t)state];
    if (svg == nullptr)
    {
        // Made when the state is first shown: most controls never show most of their states, and a picture is
        // a copy of a whole drawable tree (panels rebuild dozens of icons on a band switch).
        auto made = createSvg (getCarrier(), m_sources[(size_t)state]);
        made->setVisible (false);
        svg = &addOwnedChild (*this, std::move (made));
        applyStateColours (state);
        placeSvg (*svg, *this, getAttribute (BORDERS, {}),
                  getAttribute (JUSTIFICATION, juce::Justification (juce::Justification::centred)));
    }
    return svg;
}

void SvgElement::resized()
{
    updateSvgPositions();
}

std::optional<juce::Point<int>> SvgElement::getDefaultSize() const
{
    const auto b = getAttribute (BORDERS, {});
    // Borders of 2.3 on both sides of a picture 16 wide sum to 20.6 and give 20.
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
    // The existing children are recoloured first; a child that the swap has to make colours itself
    // in getStateSvg.
    applyStateColours();
    swapToCurrentState();
    updateSvgPositions();
    repaint();
}

void SvgElement::swapToCurrentState()
{
    const auto state = getStateIndex();
    auto* svg = getStateSvg (state);
    // Each state has its own child, so the same non-null pointer means the same state and
    // m_shownState still holds. A state outside the range gives null, which hides the old child
    // and leaves nothing shown.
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
    for (int state = 0; state < (int)m_states.size(); ++state)
        if (m_states[(size_t)state] != nullptr)
            applyStateColours (state);
}

void SvgElement::applyStateColours (int state)
{
    // The slot must be filled, as both callers see to.
    if (const auto* colours = findStateAttribute<AttributeType::SvgColours> (state, COLOURS.keys()))
        for (const auto& [index, colour] : *colours)
            m_states[(size_t)state]->setColour (index, colour);
}

void SvgElement::updateSvgPositions()
{
    const auto borders = getAttribute (BORDERS, {});
    const auto justification =
        getAttribute (JUSTIFICATION, juce::Justification (juce::Justification::centred));
    for (auto* svg : m_states)
        if (svg != nullptr)
            placeSvg (*svg, *this, borders, justification);
}
} // namespace wr
