/*
 * Checks the rules behind the editor frame's scale and welcome tip as plain functions, without
 * opening an editor: reading a stored scale, accepting a host's factor, building the scale entries
 * and choosing the welcome text. Most cases sit in tables that pair an input with its expected
 * result.
 */
#include "ui/editor/FrameRules.h"

#include "texts/Texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace wr::test
{
namespace
{
    const std::vector<int> allowed{75, 100, 125, 150, 175, 200};
}

TEST (FrameRules, StoredScaleIsAnAllowedLeadingIntegerElseOneHundred)
{
    // Leading spaces and a plus sign are accepted and reading stops at the first character that is
    // no digit, so "75.9" gives 75, while "12 5" gives 12, which is not allowed, hence 100.
    // 429496729675 is 100 times 2^32 plus 75: arithmetic wrapping at 32 bits would see an allowed
    // 75.
    const struct
    {
        const char* text;
        int scale;
    } cases[] = {
        {"", 100},
        {"90", 100},
        {"125", 125},
        {"  175", 175},
        {"+150", 150},
        {"-75", 100},
        {"200%", 200},
        {"75.9", 75},
        {"abc", 100},
        {"0", 100},
        {"1250", 100},
        {"12 5", 100},
        {"99999999999999999999999999999", 100},
        {"000000000000000000000000000000125", 125},
        {"429496729675", 100},
        {"-99999999999999999999999999999", 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ (FrameRules::storedScale (c.text, allowed), c.scale) << '"' << c.text << '"';
}

TEST (FrameRules, OnlyFinitePositiveHostFactorsReplaceThePreviousOne)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float offered;
        float kept;
    } cases[] = {{2.0f, 2.0f}, {0.5f, 0.5f}, {0.0f, 1.5f}, {-1.0f, 1.5f},
                 {nan, 1.5f},  {inf, 1.5f},  {-inf, 1.5f}};
    // The previous factor is 1.5, so it comes back wherever the offer is refused.
    for (const auto& c : cases)
        EXPECT_EQ (FrameRules::acceptedHostScale (1.5f, c.offered), c.kept) << c.offered;
}

TEST (FrameRules, ScaleEntriesEnableUpToTheMaximumAndTickTheCurrentScale)
{
    // A user area of 1280 x 800 fits 113 %: the largest allowed scale below it is 100.
    const auto entries = FrameRules::scaleEntries (allowed, 100, 75);
    ASSERT_EQ (entries.size(), allowed.size());
    const char* texts[] = {"75%", "100%", "125%", "150%", "175%", "200%"};
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ (entries[i].percent, allowed[i]);
        EXPECT_EQ (entries[i].text, texts[i]);
        // The maximum itself stays enabled: 75 and 100 can be chosen, 125 and above cannot.
        EXPECT_EQ (entries[i].enabled, allowed[i] <= 100) << texts[i];
        EXPECT_EQ (entries[i].ticked, i == 0) << texts[i];
    }
}

TEST (FrameRules, ReleasesWelcomeByNameAndPrereleasesWithAnEmptyTip)
{
    TextCatalogue::initialiseFromPreferences();
    const auto expected =
        Texts::get().extendedWelcome.format ({{"basePluginName", "WarpelRack"}, {"pluginVersion", "3.5.2"}});
    // Guards the expected text itself: with placeholders left unfilled, the comparison below could
    // pass on two equally raw templates.
    EXPECT_TRUE (expected.contains ("WarpelRack 3.5.2"));
    EXPECT_EQ (FrameRules::welcomeText ("3.5.2"), expected);
    EXPECT_EQ (FrameRules::welcomeText ("3.6.0b1"), "");
    EXPECT_EQ (FrameRules::welcomeText ("3.6.0a2"), "");
}
} // namespace wr::test
