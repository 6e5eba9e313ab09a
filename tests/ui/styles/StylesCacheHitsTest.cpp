/*
 * Fills one StylesCache through a table of style calls, then makes the same calls again and checks
 * that each answer is the list set stored the first time and holds what a direct call gives. Each
 * table entry carries two routes to one style: a wrapper that goes through the cache, and a
 * function that calls the method on a given sheet. The direct calls run on a second ProductStyles
 * built from the same palette, so they share no sheet with the cache. The filling pass has to
 * finish before the checking pass starts, because the point is that earlier entries survive the
 * later growth.
 */
#include "ui/styles/ProductStyles.h"

#include <gtest/gtest.h>

#include <functional>

namespace wr::test
{
namespace
{
    using S = ProductStyles;

    /** Equal kind and equal value, for every kind a style list holds. */
    bool sameValue (const AttributeValue& a, const AttributeValue& b)
    {
        // Compared first so that each getIf below asks both values for the kind they hold; its
        // result is dereferenced without a null check.
        if (a.getType() != b.getType())
            return false;
        switch (a.getType())
        {
        case AttributeType::None:
            return true;
        case AttributeType::Bool:
            return *a.getIf<AttributeType::Bool>() == *b.getIf<AttributeType::Bool>();
        case AttributeType::Int:
            return *a.getIf<AttributeType::Int>() == *b.getIf<AttributeType::Int>();
        // Exact comparison needs no tolerance here, since both sides come from the same style
        // function with the same arguments.
        case AttributeType::Float:
            return *a.getIf<AttributeType::Float>() == *b.getIf<AttributeType::Float>();
        case AttributeType::Colour:
            return *a.getIf<AttributeType::Colour>() == *b.getIf<AttributeType::Colour>();
        case AttributeType::SvgColours:
            return *a.getIf<AttributeType::SvgColours>() == *b.getIf<AttributeType::SvgColours>();
        case AttributeType::Font:
            return *a.getIf<AttributeType::Font>() == *b.getIf<AttributeType::Font>();
        case AttributeType::Justification:
            return *a.getIf<AttributeType::Justification>() == *b.getIf<AttributeType::Justification>();
        case AttributeType::Borders:
            return *a.getIf<AttributeType::Borders>() == *b.getIf<AttributeType::Borders>();
        case AttributeType::Corners:
            return *a.getIf<AttributeType::Corners>() == *b.getIf<AttributeType::Corners>();
        }
        // Reached only when the kind matches none of the cases above; such values count as
        // different, so a kind without a comparison makes the test fail instead of passing
        // unnoticed.
        return false;
    }

    ::testing::AssertionResult sameSets (const AttributeListSet& hit, const AttributeListSet& cold)
    {
        // The loop below indexes both sets with the same number, so the sizes have to agree before
        // it starts.
        if (hit.size() != cold.size())
            return ::testing::AssertionFailure() << hit.size() << " kinds, built cold " << cold.size();
        for (std::size_t kind = 0; kind < cold.size(); ++kind)
        {
            // With equal sizes, looking up the cold ids in the hit is enough. A hit with A, B and
            // C against a cold list with A and B already fails here as 3 against 2, although both
            // cold ids would be found.
            if (hit[kind].size() != cold[kind].size())
                return ::testing::AssertionFailure() << "kind " << kind << ": " << hit[kind].size()
                                                     << " entries, built cold " << cold[kind].size();
            for (const auto& [id, value] : cold[kind])
            {
                // Looked up by id and not by position, so the order of entries within a list does
                // not matter.
                auto* cached = hit[kind].findValue (id);
                if (cached == nullptr || !sameValue (*cached, value))
                    return ::testing::AssertionFailure()
                           << "kind " << kind << ": " << id.toString() << " differs";
            }
        }
        return ::testing::AssertionSuccess();
    }

    /** One style function with its arguments: as a wrapper for the cache and as a direct call. */
    struct Case
    {
        std::string name;
        StyleWrapper wrapper;
        // Takes the sheet when called, so the caller decides which ProductStyles the uncached
        // result is built from.
        std::function<AttributeListSet (const S&)> cold;
    };

    // Args is deduced from both the method and the tuple, so the tuple must hold exactly the
    // parameter types in the same order. A method taking (WarpelId, Defs::Band) needs a tuple of
    // those two enums; plain ints would not compile. Methods without parameters use the empty
    // default tuple.
    template <class R, class... Args>
    Case caseOf (std::string name, R (S::*style) (Args...) const, std::tuple<Args...> arguments = {})
    {
        // The lambda captures the method pointer and the arguments by copy because it outlives
        // this call inside the returned Case.
        return {std::move (name), StyleWrapper (style, arguments),
                [style, arguments] (const S& sheet)
                {
                    auto result = std::apply (
                        [&] (const Args&... values) { return (sheet.*style) (values...); }, arguments);
                    // The styles return either one list or a set of lists. A single list is
                    // wrapped in a set so that sameSets can compare both sorts, and the choice is
                    // made at compile time because one lambda cannot deduce two return types.
                    if constexpr (std::is_same_v<R, AttributeList>)
                        return AttributeListSet{result};
                    else
                        return result;
                }};
    }

    /** Styles of every signature the sheet has, over every module (and the no-module id) and band and both
       flag values: several hundred entries per subcache, so that the cache grows many times while it fills.
     */
    std::vector<Case> keyTable()
    {
        std::vector<Case> cases{caseOf ("iconButtonBackStyle", &S::iconButtonBackStyle),
                                caseOf ("waveGridStyle", &S::waveGridStyle),
                                caseOf ("tipTextLinkStyle", &S::tipTextLinkStyle),
                                caseOf ("warpelButtonStyle", &S::warpelButtonStyle)};
        for (bool flag : {false, true})
        {
            cases.push_back (
                caseOf ("masterSliderSlotStyle", &S::masterSliderSlotStyle, std::make_tuple (flag)));
            cases.push_back (caseOf ("menuValueStyle", &S::menuValueStyle, std::make_tuple (flag)));
            for (bool second : {false, true})
                cases.push_back (
                    caseOf ("lfoPanelBoxStyle", &S::lfoPanelBoxStyle, std::make_tuple (flag, second)));
        }
        for (int target = 0; target <= 5; ++target)
            cases.push_back (caseOf ("scopeChannelBackStyle", &S::scopeChannelBackStyle,
                                     std::make_tuple (static_cast<Corners::Target> (target))));
        // The bound is inclusive, which adds the id equal to kNumWarpelIds to the ids below it.
        for (int i = 0; i <= kNumWarpelIds; ++i)
        {
            const auto id = static_cast<WarpelId> (i);
            cases.push_back (
                caseOf ("warpelButtonIconStyle", &S::warpelButtonIconStyle, std::make_tuple (id)));
            cases.push_back (
                caseOf ("warpelAddButtonIconStyle", &S::warpelAddButtonIconStyle, std::make_tuple (id)));
            for (bool isTool : {false, true})
                cases.push_back (caseOf ("warpelAddButtonLabelStyle", &S::warpelAddButtonLabelStyle,
                                         std::make_tuple (id, isTool)));
            // Each id and band adds 31 cases: 10 single lists, 3 sets, and for each of the two
            // flag values 6 + 1 + 2 more.
            for (int b = 0; b < Defs::kNumBands; ++b)
            {
                const auto band = static_cast<Defs::Band> (b);
                // A braced list of method pointers needs one common type, so styles are grouped by
                // signature. The whole group shares one case name, which is why failures also
                // print the index in the table.
                for (auto style : {&S::editedWaveStyle, &S::otherModuleWaveStyle, &S::waveSelectionStyle,
                                   &S::vectorScopeStyle, &S::parameterDotStyle, &S::gradientSliderStyle,
                                   &S::lfoSliderBarStyle, &S::waveNoteBadgeBack1Style, &S::bandsplitBandStyle,
                                   &S::smoothingGraphStyle})
                    cases.push_back (caseOf ("(id, band)", style, std::make_tuple (id, band)));
                // These take the same arguments as the group above but return a set of lists, so
                // they cannot join its braced list.
                for (auto style : {&S::sectionSelectorStyle, &S::traceViewStyle, &S::waveButtonWaveStyle})
                    cases.push_back (caseOf ("set (id, band)", style, std::make_tuple (id, band)));
                for (bool flag : {false, true})
                {
                    for (auto style :
                         {&S::masterSliderCaptionStyle, &S::sliderBarStyle, &S::sliderValueStyle,
                          &S::envToggleSvgStyle, &S::envBipolarMeterStyle, &S::setOptionLabelStyle})
                        cases.push_back (
                            caseOf ("(id, band, flag)", style, std::make_tuple (id, band, flag)));
                    // This method takes the flag first, and the tuple follows that order.
                    cases.push_back (caseOf ("bandSliderValueStyle", &S::bandSliderValueStyle,
                                             std::make_tuple (flag, id, band)));
                    for (bool left : {false, true})
                        cases.push_back (caseOf ("envLevelMeterStyle", &S::envLevelMeterStyle,
                                                 std::make_tuple (id, band, flag, left)));
                }
            }
        }
        return cases;
    }
} // namespace

TEST (StylesCacheHits, EveryHitHoldsWhatAColdBuildGivesAfterTheCacheHasFilled)
{
    // Declared first and therefore destroyed last, after the cases, the sheets and the cache.
    juce::ScopedJuceInitialiser_GUI gui;
    const auto cases = keyTable();
    for (const char* mode : {"default", "highContrast"})
    {
        SCOPED_TRACE (mode);
        const ProductStyles cached (makePalette (mode));
        const ProductStyles fresh (makePalette (mode));
        // The cache is given a pointer to the sheet, so it is declared after it and goes away
        // before it.
        StylesCache cache (&cached);
        // Addresses are kept, not copies, so the second pass can tell a stored set from an equal
        // one built anew.
        std::vector<const AttributeListSet*> first;
        for (const auto& c : cases)
            first.push_back (&c.wrapper (cache));

        for (std::size_t i = 0; i < cases.size(); ++i)
        {
            const auto& hit = cases[i].wrapper (cache);
            // Only the addresses are compared. A cache that moved its sets while growing, or built
            // one again elsewhere, would fail here even with equal contents.
            EXPECT_EQ (&hit, first[i]) << cases[i].name << " #" << i << " was computed again";
            // The contents are checked as well, because a stable address alone would not reveal
            // two different keys sharing one entry.
            EXPECT_TRUE (sameSets (hit, cases[i].cold (fresh))) << cases[i].name << " #" << i;
        }
    }
}
} // namespace wr::test
