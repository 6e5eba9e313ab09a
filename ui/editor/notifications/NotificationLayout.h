#pragma once

#include <juce_graphics/juce_graphics.h>

#include <limits>
#include <optional>

namespace wr
{
/** Where the notification display's parts go inside its control: the label at the left, the info icon over
    the label's right border, the background under both (under the label alone while the icon is hidden). */
struct NotificationPartsLayout
{
    juce::Rectangle<int> label;
    juce::Rectangle<int> icon;
    juce::Rectangle<int> back;
    /** The control's preferred size. */
    juce::Point<int> size;
};

/** `labelSize`, `iconSize`: the parts' preferred sizes; `labelRightBorder`: the label's right border, which
   the icon covers; `maxWidth`: the most the parts may take together, the label giving way (its text then
   wraps). */
NotificationPartsLayout layoutNotificationParts (juce::Point<int> labelSize, juce::Point<int> iconSize,
                                                 bool iconShown, int labelRightBorder,
                                                 int maxWidth = std::numeric_limits<int>::max());

/** The control's bounds inside a display of `area`: placed by `justification`, left-aligned and vertically
    centred when there is none. Integer division, as the pixel grid wants. */
juce::Rectangle<int> placeNotificationControl (juce::Point<int> controlSize, juce::Point<int> area,
                                               std::optional<juce::Justification> justification);
} // namespace wr
