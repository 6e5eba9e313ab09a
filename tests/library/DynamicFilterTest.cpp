#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/database/DatabaseDynamicTableFilter.h"
#include "state/model/BoolState.h"

namespace wr
{
using namespace wr::test;

namespace
{
    /** The preset list's shape: a search over a live text, a liked switch, and a third model that the
        tree reads but that is not watched. */
    class SearchFilter final : public DatabaseDynamicTableRowFilter<Preset>
    {
    public:
        SearchFilter()
        {
            search.m_value = "pad";
            init ({search, likedOnly});
        }

        SimpleStateModel<juce::String> search;
        BoolState likedOnly;
        SimpleStateModel<juce::String> unwatched;
        int builds = 0;

    protected:
        DatabaseTableFilterWrapper createFilter() override
        {
            ++builds;
            const auto liked =
                DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnFilter<Preset, bool>> (
                    &Preset::liked, LibraryConstants::Relations::equal, ref (likedOnly)));
            return containsIgnoreCase (&Preset::name, ref (search)) && liked &&
                   containsIgnoreCase (&Preset::author, ref (unwatched));
        }
    };

} // namespace

TEST (DatabaseDynamicFilter, FollowsWatchedModelsAndCachesBetweenChanges)
{
    DatabaseDynamicTableFilter plain;
    EXPECT_EQ (plain.toSelectQuery ("presets", SqlText::raw ("*")).getText(),
               "SELECT * FROM presets WHERE TRUE ");

    SearchFilter filter;
    FilterChangeRecorder recorder;
    filter.addListener (&recorder);
    EXPECT_EQ (filter.builds, 1);

    const auto first = filter.toSelectQuery ("presets", SqlText::raw ("*"));
    EXPECT_EQ (first.getValues().front(), SqlValue (juce::String ("%pad%")));

    static_cast<SimpleStateModelModifier<juce::String>*> (filter.search.getModifier())
        ->setValue ("bass", StateUpdateContext (1));
    EXPECT_EQ (recorder.reasons, std::vector<int>{0});
    EXPECT_EQ (filter.getWhereClause().getValues().front(), SqlValue (juce::String ("%bass%")));

    // An unwatched model's change shows only after the next watched change.
    filter.unwatched.m_value = "Ann";
    EXPECT_EQ (filter.getWhereClause().getValues().back(), SqlValue (juce::String ("%%")));
    filter.filterChanged (1);
    EXPECT_EQ (recorder.reasons, (std::vector<int>{0, 1}));
    EXPECT_EQ (filter.getWhereClause().getValues().back(), SqlValue (juce::String ("%Ann%")));
    EXPECT_EQ (filter.builds, 1) << "the tree is never rebuilt";

    // The statement is cached per table and column list.
    const auto star = filter.toSelectQuery ("presets", SqlText::raw ("*"));
    EXPECT_EQ (filter.toSelectQuery ("presets", SqlText::raw ("COUNT(*)")).getText().substring (0, 15),
               "SELECT COUNT(*)");
    EXPECT_EQ (filter.toSelectQuery ("presets", SqlText::raw ("*")), star);

    // A provider made by value keeps its value; a reference follows its source.
    juce::String source ("a");
    const auto fixed = DatabaseBasicFilterFactory::makeProvider<juce::String> (source);
    const auto live = DatabaseBasicFilterFactory::ref (source);
    source = "b";
    EXPECT_EQ (fixed(), "a");
    EXPECT_EQ (live(), "b");
}
} // namespace wr
