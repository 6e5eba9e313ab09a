// A preset can hold a damaged value in every one of its settings, tens of thousands: each kind of warning of
// a load names the first few and counts the rest in one more line, so the report stays as long as a few
// lines whatever the preset holds. The count is of every value the load changed.

#include "state/model/StoredRangeWalk.h"
#include "state/persist/StateContainer.h"
#include "support/DrawnDocument.h"
#include "support/QuietBoundTransmitter.h"
#include "tests/state/persist/TreeBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace wr
{
namespace
{
    /** Calls `f` for every member `id` of every wave point below the tree. */
    void forEachPointMember (const juce::ValueTree& tree, const char* id,
                             const std::function<void (juce::ValueTree)>& f)
    {
        for (int i = 0; i < tree.getNumChildren(); ++i)
        {
            const auto child = tree.getChild (i);
            if (child.hasType ("Point"))
                f (child.getChildWithProperty ("id", id));
            else
                forEachPointMember (child, id, f);
        }
    }
} // namespace

TEST (WarningCap, EachKindOfWarningNamesTheFirstFewAndCountsTheRest)
{
    struct Case
    {
        const char* what;
        bool asXml;
        /** Damages the tree, and answers how many values it damaged. */
        std::function<int (juce::ValueTree&)> damage;
        /** How each of the first warnings starts, and what it says. */
        const char* starts;
        const char* says;
        /** The line that counts the rest, with "%" for their number. */
        const char* more;
    };
    const auto levelsAndCurvesOutOfRange = [] (juce::ValueTree& tree)
    {
        int damaged = 0;
        forEachPointMember (tree, "y",
                            [&] (juce::ValueTree y)
                            {
                                y.setProperty ("value", 1.0001, nullptr);
                                ++damaged;
                            });
        forEachPointMember (tree, "factor",
                            [&] (juce::ValueTree factor)
                            {
                                factor.setProperty ("value", 4, nullptr);
                                ++damaged;
                            });
        return damaged;
    };
    const Case cases[] = {
        {"every level and curve of every point just out of range", false, levelsAndCurvesOutOfRange, "\"",
         "\" was outside its range and was set to ", "And % more values were set within their ranges."},
        {"the same stored as XML", true, levelsAndCurvesOutOfRange, "\"",
         "\" was outside its range and was set to ", "And % more values were set within their ranges."},
        {"a character that is no text in every level, stored as XML", true,
         [] (juce::ValueTree& tree)
         {
             int damaged = 0;
             forEachPointMember (tree, "y",
                                 [&] (juce::ValueTree y)
                                 {
                                     y.setProperty ("value", juce::String::charToString (1), nullptr);
                                     ++damaged;
                                 });
             return damaged;
         },
         "Characters that are no text were replaced", " in the value",
         "And % more texts held characters that are no text, replaced the same way."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        test::QuietBoundTransmitter owner;
        test::drawEveryWave (owner.bound, 20);
        auto tree = owner.savedTree();
        const int damaged = c.damage (tree);
        ASSERT_GT (damaged, 1000);
        // XML as earlier builds saved it (the library's writer): a character that is no text as a reference
        // to it, which the reader replaces. This build's writer keeps such a text as it is.
        juce::MemoryBlock bytes;
        if (c.asXml)
            bytes = test::storedBytesOf (tree, true);
        else
            StateContainer::appendBinary (tree, bytes);
        const auto result = owner.transmitter.runLoaders (
            test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
        ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");

        // The lines of this kind: the first named, then the count of the rest; nothing else grows with the
        // damage.
        juce::StringArray named;
        int more = -1;
        const juce::String moreLine (c.more);
        const auto moreStart = moreLine.upToFirstOccurrenceOf ("%", false, false);
        const auto moreEnd = moreLine.fromFirstOccurrenceOf ("%", false, false);
        for (const auto& line : result.m_warnings)
            if (line.startsWith (moreStart) && line.endsWith (moreEnd))
            {
                EXPECT_EQ (more, -1) << "a second count: " << line;
                more = line.fromFirstOccurrenceOf (moreStart, false, false)
                           .upToLastOccurrenceOf (moreEnd, false, false)
                           .getIntValue();
            }
            else if (line.startsWith (c.starts) && line.contains (c.says))
            {
                EXPECT_EQ (more, -1) << "named after the count: " << line;
                named.add (line);
            }
        EXPECT_EQ (named.size(), CappedList::named) << named.joinIntoString ("\n");
        EXPECT_EQ (more, damaged - named.size());
        // (A text that is no number is also a value held to its range: two kinds at most.)
        EXPECT_LE (result.m_warnings.size(), 2 * (CappedList::named + 1))
            << result.m_warnings.joinIntoString ("\n").substring (0, 3000);
        EXPECT_LT (result.m_warnings.joinIntoString ("\n").length(), 6000);
    }
}

// What knows the values' names is asked only for the lines a load names: a document with every value out of
// range costs a few look-ups, and the count of the rest is the same line.
TEST (WarningCap, OnlyTheNamedLinesAskForTheValuesNames)
{
    test::QuietBoundTransmitter owner;
    test::drawEveryWave (owner.bound, 20);
    int asked = 0;
    owner.transmitter.setKnownValueNamer (
        [&asked] (const juce::String& path, double value, StateModel&) -> std::optional<KnownValue>
        {
            ++asked;
            if (!path.endsWith ("/y"))
                return std::nullopt;
            return KnownValue{"Level", value == 1.0 ? "top" : juce::String()};
        });
    auto tree = owner.savedTree();
    int damaged = 0;
    forEachPointMember (tree, "y",
                        [&] (juce::ValueTree y)
                        {
                            y.setProperty ("value", 1.0001, nullptr);
                            ++damaged;
                        });
    ASSERT_GT (damaged, 1000);
    juce::MemoryBlock bytes;
    StateContainer::appendBinary (tree, bytes);
    const auto result = owner.transmitter.runLoaders (
        test::QuietBoundTransmitter::request (bytes.getData(), bytes.getSize()));
    ASSERT_TRUE (result.m_success) << result.m_errors.joinIntoString ("|");

    EXPECT_EQ (asked, CappedList::named);
    int named = 0;
    for (const auto& line : result.m_warnings)
        if (line.startsWith ("Level (\"") &&
            line.endsWith ("/y\") was outside its range and was set to 1, shown as top (it held 1.0001)."))
            ++named;
    EXPECT_EQ (named, CappedList::named) << result.m_warnings.joinIntoString ("\n").substring (0, 2000);
    EXPECT_TRUE (result.m_warnings.contains ("And " + juce::String (damaged - CappedList::named) +
                                             " more values were set within their ranges."))
        << result.m_warnings.joinIntoString ("\n").substring (0, 2000);
}
} // namespace wr
