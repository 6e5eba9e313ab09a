#include "ui/toolkit/editor/EditorScale.h"

#include "ui/toolkit/controls/ControlElement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wr
{
std::vector<DisplayArea> getDesktopDisplayAreas()
{
    std::vector<DisplayArea> areas;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        areas.push_back ({display.totalArea, display.userArea});
    return areas;
}

const std::vector<int>& getAllowedScales()
{
    static const std::vector<int> scales{75, 100, 125, 150, 175, 200};
    return scales;
}

juce::Rectangle<int> findUserAreaAt (const std::vector<DisplayArea>& displays, juce::Point<int> point)
{
    for (const auto& display : displays)
        if (display.totalArea.contains (point))
            return display.userArea;

    const DisplayArea* nearest = nullptr;
    auto nearestDistance = std::numeric_limits<double>::max();
    for (const auto& display : displays)
    {
        const auto centre = display.totalArea.getCentre();
        const auto distance = std::trunc (
            std::hypot (static_cast<double> (centre.x - point.x), static_cast<double> (centre.y - point.y)));
        if (distance <= nearestDistance)
        {
            nearestDistance = distance;
            nearest = &display;
        }
    }
    return nearest != nullptr ? nearest->userArea : juce::Rectangle<int>();
}

int computeScaleLimit (juce::Rectangle<int> userArea, juce::Point<int> baseSize, float hostScaleFactor)
{
    const auto scaledWidth = static_cast<float> (baseSize.x) * hostScaleFactor;
    const auto scaledHeight = static_cast<float> (baseSize.y) * hostScaleFactor;
    const auto limit = std::min (static_cast<float> (userArea.getHeight() - 80) / scaledHeight,
                                 static_cast<float> (userArea.getWidth() - 10) / scaledWidth) *
                       100.0f;
    // A base size or factor of 0 gives no finite limit: an unlimited one is as good as any.
    if (std::isnan (limit))
        return std::numeric_limits<int>::max();
    return static_cast<int> (std::clamp (limit, -1.0e9f, 1.0e9f));
}

int largestAllowedScaleBelow (int limit)
{
    const auto& scales = getAllowedScales();
    const auto notBelow = std::lower_bound (scales.begin(), scales.end(), limit);
    return notBelow == scales.begin() ? scales.front() : *std::prev (notBelow);
}

EditorScale::EditorScale (juce::Component& editor, juce::Point<int> baseSize, DisplayAreaSource displays)
    : m_editor (editor), m_baseSize (baseSize), m_displays (std::move (displays))
{
}

int EditorScale::getMaxScale() const
{
    // Screen bounds through every parent and transform.
    const auto bounds = m_editor.getScreenBounds();
    const juce::Point<int> centre (bounds.getX() + bounds.getWidth() / 2,
                                   bounds.getY() + bounds.getHeight() / 2);
    const auto userArea = findUserAreaAt (m_displays ? m_displays() : std::vector<DisplayArea>(), centre);
    return largestAllowedScaleBelow (computeScaleLimit (userArea, m_baseSize, m_hostScaleFactor));
}

bool EditorScale::setScale (int percent)
{
    percent = std::min (percent, getMaxScale());
    const auto factor = static_cast<float> (percent) / 100.0f;
    const auto oldWidth = m_editor.getWidth();
    const auto oldHeight = m_editor.getHeight();
    const auto width = static_cast<int> (static_cast<float> (m_baseSize.x) * factor);
    const auto height = static_cast<int> (static_cast<float> (m_baseSize.y) * factor);

    m_editor.setBounds (m_editor.getX(), m_editor.getY(), width, height);

    const bool sizeWanted = width != oldWidth || height != oldHeight;
    const bool sizeKept = m_editor.getWidth() == oldWidth && m_editor.getHeight() == oldHeight;
    if (sizeWanted && sizeKept)
    {
        m_editor.resized();
        return false;
    }

    m_currentScale = percent;
    for (auto* child : m_editor.getChildren())
        child->setTransform (juce::AffineTransform::scale (factor));
    return true;
}

int findControlParameterIndex (juce::Component& component)
{
    if (auto* control = dynamic_cast<ParameterControl*> (&component))
        return control->getParameterIndex();
    return -1;
}
} // namespace wr
