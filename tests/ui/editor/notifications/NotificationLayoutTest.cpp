/*
 * Checks the geometry of a notification with literal numbers: first the parts inside the control,
 * then the control inside its display.
 */
#include "ui/editor/notifications/NotificationLayout.h"

#include <gtest/gtest.h>

namespace wr
{
namespace
{
    TEST (NotificationLayout, TheIconCoversTheLabelsRightBorderAndTheBackSpansWhatIsShown)
    {
        // The icon starts at 120 - 6 = 114 and ends at 134, which is the control's width. The back
        // is 120 + 20 = 140 wide, and the taller part sets the height, 22.
        const auto shown = layoutNotificationParts ({120, 18}, {20, 22}, true, 6);
        EXPECT_EQ (shown.label, juce::Rectangle<int> (0, 0, 120, 22));
        EXPECT_EQ (shown.icon, juce::Rectangle<int> (114, 0, 20, 22));
        EXPECT_EQ (shown.back, juce::Rectangle<int> (0, 0, 140, 22));
        EXPECT_EQ (shown.size, juce::Point<int> (134, 22));

        // A hidden icon takes no width but still sets the height.
        const auto hidden = layoutNotificationParts ({120, 18}, {20, 22}, false, 6);
        EXPECT_EQ (hidden.back, juce::Rectangle<int> (0, 0, 120, 22));
        EXPECT_EQ (hidden.size, juce::Point<int> (120, 22));
    }

    TEST (NotificationLayout, PlacesTheControlByJustificationLeftAndCentredByDefault)
    {
        using J = juce::Justification;
        struct Case
        {
            std::optional<J> justification;
            juce::Rectangle<int> bounds;
        };
        // Centred gives x = (244 - 101) / 2 = 71 and y = (31 - 21) / 2 = 5. Plain left has no
        // vertical flag, so y is 0.
        const Case cases[] = {
            {std::nullopt, {0, 5, 101, 21}},      {J (J::centred), {71, 5, 101, 21}},
            {J (J::topRight), {143, 0, 101, 21}}, {J (J::bottomLeft), {0, 10, 101, 21}},
            {J (J::left), {0, 0, 101, 21}},
        };
        for (const auto& c : cases)
            EXPECT_EQ (placeNotificationControl ({101, 21}, {244, 31}, c.justification), c.bounds)
                << (c.justification ? c.justification->getFlags() : -1);
    }
} // namespace
} // namespace wr
