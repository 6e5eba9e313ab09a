/*
 * Pure integer geometry for the notification line: one function joins label, icon and background
 * in the control's own coordinates, the other places a control of a given size in the display.
 */
#include "ui/editor/notifications/NotificationLayout.h"

#include <algorithm>

namespace wr
{
NotificationPartsLayout layoutNotificationParts (juce::Point<int> labelSize, juce::Point<int> iconSize,
                                                 bool iconShown, int labelRightBorder, int maxWidth)
{
    const int iw = iconSize.x;
    // Only the part of the icon beyond the label's right border costs width. With a label of 100,
    // an icon of 16, a border of 6 and a maximum of 80, the share is 10, the label shrinks to 70,
    // the icon sits at 64 and the size is 80.
    const int iconShare = iconShown ? iw - labelRightBorder : 0;
    const int lw = std::max (0, std::min (labelSize.x, maxWidth - iconShare));
    const int h = std::max (labelSize.y, iconSize.y);
    NotificationPartsLayout layout;
    layout.label = {0, 0, lw, h};
    layout.icon = {lw - labelRightBorder, 0, iw, h};
    layout.back = {0, 0, iconShown ? lw + iw : lw, h};
    layout.size = {iconShown ? lw + iw - labelRightBorder : lw, h};
    return layout;
}

juce::Rectangle<int> placeNotificationControl (juce::Point<int> controlSize, juce::Point<int> area,
                                               std::optional<juce::Justification> justification)
{
    const auto j = justification.value_or (juce::Justification (juce::Justification::centredLeft));
    const int w = controlSize.x, h = controlSize.y;
    // A control wider than the area gets a negative x when centred and overhangs both sides.
    const int x = j.testFlags (juce::Justification::horizontallyCentred) ? (area.x - w) / 2
                  : j.testFlags (juce::Justification::right)             ? area.x - w
                                                                         : 0;
    const int y = j.testFlags (juce::Justification::verticallyCentred) ? (area.y - h) / 2
                  : j.testFlags (juce::Justification::bottom)          ? area.y - h
                                                                       : 0;
    return {x, y, w, h};
}
} // namespace wr
