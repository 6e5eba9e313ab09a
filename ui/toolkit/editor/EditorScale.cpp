/*
 * Works out how large an editor may be drawn and applies that size to it. There are two ways in:
 * setScale starts from a percentage and caps it by the display under the editor's centre, while
 * fitInto starts from an area given by the host and ignores the display. Both end in apply, which
 * resizes the editor, checks whether the new size held and only then records the scale and
 * transforms the children. fitInto also keeps its area for refit, until setScale clears it.
 */
#include "ui/toolkit/editor/EditorScale.h"

#include "ui/toolkit/controls/ControlElement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    // Keep these ascending: largestAllowedScaleBelow searches them by bisection, and fitInto takes
    // the first and last as its limits.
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
        // Distances are cut to whole pixels before they are compared, so 500.2 and 500.9 tie at
        // 500 and the later display wins although it is slightly farther away.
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
    // The tighter side decides. A base of 1000 x 800 with host factor 1 on a user area of 1920 x
    // 1080 gives 1000 / 800 = 1.25 by height and 1910 / 1000 = 1.91 by width, so the limit is 125.
    const auto limit = std::min (static_cast<float> (userArea.getHeight() - 80) / scaledHeight,
                                 static_cast<float> (userArea.getWidth() - 10) / scaledWidth) *
                       100.0f;
    // A base size or factor of 0 gives no finite limit: an unlimited one is as good as any.
    if (std::isnan (limit))
        return std::numeric_limits<int>::max();
    // The clamp brings an infinite quotient into the range of int, as converting it directly would
    // be undefined. Negative limits occur too, when the user area is smaller than the margins
    // taken off it.
    return static_cast<int> (std::clamp (limit, -1.0e9f, 1.0e9f));
}

int largestAllowedScaleBelow (int limit)
{
    const auto& scales = getAllowedScales();
    // Finds the first step not below the limit, so the one before it is strictly smaller: 125
    // gives 100, 130 gives 125 and 1000 gives 200. A limit of 75 or less has no step before it and
    // gives 75.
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
    // Without a display source or any display the user area is empty, the limit turns negative and
    // the result is the smallest step.
    const auto userArea = findUserAreaAt (m_displays ? m_displays() : std::vector<DisplayArea>(), centre);
    return largestAllowedScaleBelow (computeScaleLimit (userArea, m_baseSize, m_hostScaleFactor));
}

bool EditorScale::setScale (int percent)
{
    // The host's area is forgotten even if the new size is then refused, so refit does nothing
    // until the next fitInto.
    m_hostArea.reset();
    // Only the upper end is limited, and the value is not rounded to a step: 110 stays 110 where
    // the maximum is 125.
    percent = std::min (percent, getMaxScale());
    const auto factor = static_cast<float> (percent) / 100.0f;
    const auto width = static_cast<int> (static_cast<float> (m_baseSize.x) * factor);
    const auto height = static_cast<int> (static_cast<float> (m_baseSize.y) * factor);
    return apply (width, height, factor, percent);
}

bool EditorScale::fitInto (juce::Point<int> area)
{
    // Stored before any check, so that refit can try again an area that could not be applied this
    // time.
    m_hostArea = area;
    if (m_baseSize.x <= 0 || m_baseSize.y <= 0)
        return false;
    // The size the editor has (its scale's, truncated) keeps its factor: fitted anew it would come out a
    // pixel narrower, and the editor would shrink each time the host gives it back its own size.
    if (area == juce::Point<int> (m_editor.getWidth(), m_editor.getHeight()))
        return apply (area.x, area.y, m_currentFactor, m_currentScale);

    const auto& scales = getAllowedScales();
    const auto smallest = static_cast<float> (scales.front()) / 100.0f;
    const auto largest = static_cast<float> (scales.back()) / 100.0f;
    // The width fills the area where the height that goes with it fits, else the height fills it; the other
    // side follows the base size's shape, truncated as a scale's size is.
    const auto heightAt = static_cast<int> (static_cast<std::int64_t> (area.x) * m_baseSize.y / m_baseSize.x);
    // With a base of 800 x 600 and an area of 1000 x 700, the full width would need a height of
    // 750, so the height fills instead: the width becomes 933, the factor about 1.167 and the
    // scale 116. The products are formed in 64 bits because two int sides can overflow 32.
    const bool widthFills = heightAt <= area.y;
    const auto width =
        widthFills ? area.x
                   : static_cast<int> (static_cast<std::int64_t> (area.y) * m_baseSize.x / m_baseSize.y);
    const auto height = widthFills ? heightAt : area.y;
    const auto factor = widthFills ? static_cast<float> (width) / static_cast<float> (m_baseSize.x)
                                   : static_cast<float> (height) / static_cast<float> (m_baseSize.y);
    // Outside the limits the area no longer sets the size: 400 x 300 for a base of 800 x 600 means
    // a factor of 0.5, so the editor gets 600 x 450 and is larger than the area.
    if (!(factor > smallest) || factor >= largest)
    {
        const auto limit = factor >= largest ? largest : smallest;
        return apply (static_cast<int> (static_cast<float> (m_baseSize.x) * limit),
                      static_cast<int> (static_cast<float> (m_baseSize.y) * limit), limit,
                      factor >= largest ? scales.back() : scales.front());
    }
    return apply (width, height, factor, static_cast<int> (factor * 100.0f));
}

bool EditorScale::refit()
{
    return m_hostArea.has_value() && fitInto (*m_hostArea);
}

bool EditorScale::apply (int width, int height, float factor, int percent)
{
    const auto oldWidth = m_editor.getWidth();
    const auto oldHeight = m_editor.getHeight();

    m_editor.setBounds (m_editor.getX(), m_editor.getY(), width, height);

    // A refusal is recognised by its effect: a different size was asked for, but the old one is
    // still there. A size that ends up different from both counts as applied.
    const bool sizeWanted = width != oldWidth || height != oldHeight;
    const bool sizeKept = m_editor.getWidth() == oldWidth && m_editor.getHeight() == oldHeight;
    if (sizeWanted && sizeKept)
    {
        m_editor.resized();
        return false;
    }

    // resized() runs inside setBounds, before these are updated, so layout code called from there
    // still sees the previous scale and factor.
    m_currentScale = percent;
    m_currentFactor = factor;
    // Replaces whatever transform a child had, and reaches only the children present now.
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
