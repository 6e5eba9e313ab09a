// A user wave's target names its module and band by numbers a crafted document can put anything in: after a
// load each holds one of its values (no module, or the nearest band), the load's line names what it now
// stands for, and the next save writes that value, in the binary and the XML form alike.

#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/TreeBytes.h"

#include "state/persist/PluginStateTraits.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wr
{
namespace userwavetargets
{
    juce::ValueTree targetField (const juce::ValueTree& root, const char* field)
    {
        const auto slot = root.getChildWithProperty ("id", "userWaves").getChild (0);
        return slot.getChildWithProperty ("id", "targetWave").getChildWithProperty ("id", field);
    }
} // namespace userwavetargets

using namespace userwavetargets;

TEST (UserWaveTargets, AModuleOrBandOutsideItsValuesIsHeldToOneAndNamedByIt)
{
    struct Case
    {
        const char* field;
        juce::var stored;
        int kept;
        const char* line;
    };
    const char* const path = "\"userWaves/0/targetWave/";
    const Case cases[] = {
        {"band", -1, 0, "band\" was outside its range and was set to 0, the low band"},
        {"band", 3, 2, "band\" was outside its range and was set to 2, the high band"},
        {"band", 7, 2, "band\" was outside its range and was set to 2, the high band"},
        {"band", 1000000, 2, "band\" was outside its range and was set to 2, the high band"},
        {"band", 9999999999.0, 2, "band\" was outside its range and was set to 2, the high band"},
        {"band", "loud", 1, "band\" held no number and was set to 1, the mid band"},
        {"warpelId", -1, 14, "warpelId\" was outside its range and was set to 14, no module"},
        {"warpelId", 15, 14, "warpelId\" was outside its range and was set to 14, no module"},
        {"warpelId", -9999999999.0, 14, "warpelId\" was outside its range and was set to 14, no module"},
        {"warpelId", "x7", 14, "warpelId\" held no number and was set to 14, no module"},
    };
    test::QuietBoundTransmitter owner;
    const auto saved = owner.savedTree();
    ASSERT_TRUE (targetField (saved, "band").isValid());
    for (const bool asXml : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.field + (" = " + c.stored.toString()) + (asXml ? " as XML" : " as binary"));
            auto tree = saved.createCopy();
            targetField (tree, c.field).setProperty ("value", c.stored, nullptr);
            const auto bytes = test::storedBytesOf (tree, asXml);
            const auto result = owner.load (bytes);
            ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
            ASSERT_NE (result.m_state, nullptr);
            // What it held follows, as the form stored it (XML as its text).
            const auto line = path + juce::String (c.line) + " (it held ";
            EXPECT_EQ (result.m_warnings.joinIntoString ("\n").indexOf (line),
                       result.m_warnings.joinIntoString ("\n").lastIndexOf (line));
            EXPECT_TRUE (std::any_of (result.m_warnings.begin(), result.m_warnings.end(),
                                      [&line] (const juce::String& warning)
                                      { return warning.startsWith (line); }))
                << result.m_warnings.joinIntoString ("\n");

            const auto resaved =
                PluginStateTraits::encode (*result.m_state, PluginStateTraits::createServices());
            EXPECT_EQ (targetField (resaved, c.field)["value"], juce::var (c.kept));
        }
}

// A target within the values loads as it was stored, without a line: no module (14) and each band.
TEST (UserWaveTargets, EveryValueOfAModuleAndABandLoadsAsStored)
{
    test::QuietBoundTransmitter owner;
    const auto saved = owner.savedTree();
    for (const auto& [field, value] : {std::pair{"warpelId", 14}, {"warpelId", 0}, {"band", 0}, {"band", 2}})
    {
        SCOPED_TRACE (field + juce::String (" = ") + juce::String (value));
        auto tree = saved.createCopy();
        targetField (tree, field).setProperty ("value", value, nullptr);
        const auto bytes = test::storedBytesOf (tree, false);
        const auto result = owner.load (bytes);
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");
        EXPECT_FALSE (result.m_warnings.joinIntoString ("\n").contains ("targetWave"))
            << result.m_warnings.joinIntoString ("\n");
        const auto resaved = PluginStateTraits::encode (*result.m_state, PluginStateTraits::createServices());
        EXPECT_EQ (targetField (resaved, field)["value"], juce::var (value));
    }
}
} // namespace wr
