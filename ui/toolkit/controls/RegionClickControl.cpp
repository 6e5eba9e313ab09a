/*
 * Tracks which region of a text is under the mouse and passes clicks on it to a replaceable
 * handler. mouseMove asks the handler for the region, setStateIndex makes it the active one and
 * refreshes the cursor, and clicked acts on that active region. The link handler does this for
 * text segments tagged as links.
 */
#include "ui/toolkit/controls/RegionClickControl.h"

namespace wr
{
LinkRegionClickHandler::LinkRegionClickHandler (TextElement* text, LinkFunction onLink)
    : m_text (text), m_onLink (std::move (onLink))
{
}

LinkRegionClickHandler::~LinkRegionClickHandler()
{
    m_onLink = nullptr;
}

std::optional<int> LinkRegionClickHandler::getRegionAt (const juce::Point<int>& point) const
{
    if (m_text == nullptr)
        return std::nullopt;
    // The text element finds segments by its own coordinates; the point is the component's.
    const auto local = m_component != nullptr ? m_text->getLocalPoint (m_component, point) : point;
    return m_text->findSegmentAt (local, [] (const TextSegment& segment) { return segment.tag == "link"; });
}

void LinkRegionClickHandler::regionClicked (int index, juce::ModifierKeys)
{
    if (m_text == nullptr || !m_onLink)
        return;
    const auto& segments = m_text->getSegments();
    // The index was found at an earlier mouse move and the text may have changed since, so it is
    // checked again, as is the presence of a target.
    if (index < 0 || index >= (int)segments.size() || segments[(std::size_t)index].arguments.isEmpty())
        return;
    m_onLink (segments[(std::size_t)index].arguments[0]);
}

void LinkRegionClickHandler::updateCursor (std::optional<int> region, int)
{
    if (m_component != nullptr)
        m_component->setMouseCursor (region ? juce::MouseCursor::PointingHandCursor
                                            : juce::MouseCursor::ParentCursor);
}

RegionClickControl::RegionClickControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                                        std::unique_ptr<ControlLayout> layout)
    : ClickControl (carrier, std::move (adapter), std::move (layout))
{
}

RegionClickControl::~RegionClickControl()
{
    m_regionHandler.reset();
}

void RegionClickControl::setRegionHandler (std::unique_ptr<RegionClickHandler> handler)
{
    m_regionHandler = std::move (handler);
    if (m_regionHandler == nullptr)
        return;
    // Comes before the cursor update, which the link handler skips while it has no component.
    m_regionHandler->setComponent (this);
    m_regionHandler->updateCursor (m_activeRegion, getStateIndex());
}

void RegionClickControl::mouseMove (const juce::MouseEvent& e)
{
    ClickControl::mouseMove (e);
    if (m_regionHandler == nullptr)
        return;
    m_hoverRegion = m_regionHandler->getRegionAt (e.getEventRelativeTo (this).getPosition());
    updateControlState();
}

void RegionClickControl::setStateIndex (int newState, int current)
{
    bool over = false;
    // Outside the hovered and pressed states no region may stay lit.
    if (newState == NORMAL || newState == ON)
        m_hoverRegion.reset();
    else
        over = m_hoverRegion.has_value();
    // Moving from region 2 to region 5 keeps the state index, so this flag is what triggers the
    // refresh.
    const bool changed = m_activeRegion.has_value() != over ||
                         (m_activeRegion && m_hoverRegion && *m_activeRegion != *m_hoverRegion);
    m_activeRegion = m_hoverRegion;

    // The state change may delete the control, so the handler is reached only if it survived.
    juce::Component::SafePointer<RegionClickControl> self (this);
    if (newState == current)
    {
        if (changed)
            stateIndexChanged();
    }
    else
    {
        ClickControl::setStateIndex (newState, current);
    }
    if (self != nullptr && m_regionHandler != nullptr)
        m_regionHandler->updateCursor (m_activeRegion, newState);
}

void RegionClickControl::clicked (juce::ModifierKeys mods)
{
    // Uses the region settled by the last state change and does not look up the click's position
    // again.
    if (m_activeRegion && m_regionHandler != nullptr)
        m_regionHandler->regionClicked (*m_activeRegion, mods);
}
} // namespace wr
