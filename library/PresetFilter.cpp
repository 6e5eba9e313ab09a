/*
 * Builds the condition tree behind the preset lists. The constructor sets up the states, obtains
 * the custom column's filter and hands the watched states to init; createFilter then combines
 * small column conditions into one branch per pack filter kind. The conditions hold providers
 * rather than values, so a changed search text or pack is picked up at the next rendering without
 * building the tree again.
 */
#include "library/PresetFilter.h"

namespace wr
{
namespace
{
    /** The column of the member compared by the relation with the provider's value at each rendering. */
    template <class Row, class T, class Provider>
    DatabaseTableFilterWrapper compareColumn (T Row::*member, const juce::Identifier& relation,
                                              Provider provider)
    {
        // Converting to std::function<T()> lets lambdas and the results of ref and makeProvider
        // all end up in the same filter type.
        return DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnFilter<Row, T>> (
            member, relation, std::function<T()> (std::move (provider))));
    }
} // namespace

PresetFilter::PresetFilter (SimpleStateModel<juce::String>& userNameState,
                            CustomPresetColumnHandler* customColumnHandler, const juce::String& showcasePack,
                            bool showLegacy)
    : packFilter (PackFilter{PackFilter::NORMAL, showcasePack}), showLegacyPresets (showLegacy, showLegacy),
      userName (userNameState)
{
    // The states already exist here, but init has not run yet, so the handler gets a parent
    // without its condition tree. The result must be in place before createFilter runs, which
    // reads m_customColumnFilter.
    if (customColumnHandler != nullptr)
        m_customColumnFilter = customColumnHandler->createColumnFilter (*this);

    // A plain view of the filter that m_customColumnFilter keeps alive; it stays null without a
    // handler.
    customColumnFilter = m_customColumnFilter.get();
    // userName is in the list although the manager owns it: a new user name changes which presets
    // count as the user's own.
    init ({packFilter, selectionFilter, selectionText, searchText, likedOnly, showLegacyPresets, userName});
}

PresetFilter::~PresetFilter() = default;

// Several lambdas below capture this, so the returned tree must not be used after the PresetFilter
// is gone.
DatabaseTableFilterWrapper PresetFilter::createFilter()
{
    namespace Relations = LibraryConstants::Relations;
    // With the user name "me", authors "" and "me" match and "you" does not.
    const auto own =
        anyOf (compareColumn (&Preset::author, Relations::equal, makeProvider<juce::String> (juce::String())),
               compareColumn (&Preset::author, Relations::equal, ref (userName)));
    // The limit is inclusive: version 71 is listed, 72 is not.
    const auto version =
        compareColumn (&Preset::version, Relations::lessOrEqual, makeProvider<int> (currentDocumentVersion));
    const auto search = containsIgnoreCase (&Preset::name, ref (searchText));
    // The liked column holds text ("1", "0"): compared with a number, SQLite would turn the number into
    // text again for every row, which took a third of a search's time over a large library.
    const auto likedIs = [] (std::function<juce::String()> text)
    {
        return DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnStringFilter<Preset>> (
            &Preset::liked, Relations::equal, std::move (text)));
    };
    // With likedOnly on, the two texts are "1" and "1"; with it off, "1" and "0", which lets both
    // values through. The condition keeps its shape and just the second text changes.
    const auto liked = anyOf (likedIs ([] { return juce::String ("1"); }),
                              likedIs ([this] { return juce::String (likedOnly.m_value ? "1" : "0"); }));
    const auto custom = m_customColumnFilter != nullptr ? DatabaseTableFilterWrapper (m_customColumnFilter)
                                                        : DatabaseTableFilterWrapper();
    // Goes into the branches of all four kinds, so a condition added here affects each of them,
    // but not the fallback for other kinds.
    const auto common = ((version && search) && liked) && custom;

    const auto order = [] (const char* text)
    {
        // Wraps an empty filter, so it sorts without restricting. The lambda keeps the bare
        // pointer, so the text must outlive the filter, as string literals do.
        return DatabaseTableFilterWrapper (std::make_shared<DatabaseTableFilterWithOrder> (
            [text] { return juce::String (text); }, DatabaseTableFilterWrapper()));
    };

    const auto inPack = compareColumn (&PresetPackPosition::pack, Relations::equal,
                                       [this] { return packFilter.m_value.name; });
    // The category's own name is matched as it is: "%" or "_" in it select no other packs.
    const auto inCategory =
        DatabaseTableFilterWrapper (std::make_shared<DatabaseTableColumnStringFilter<PresetPackPosition>> (
            &PresetPackPosition::pack, Relations::like,
            [this] { return escapeLike (packFilter.m_value.name) + "@%"; }));

    // Presets may share a position or a name; the hash, being the key, settles the remaining ties
    // and keeps the order stable. The columns can go unqualified because the two tables have no
    // column name in common.
    const auto packJoin =
        join<PresetPackPosition> (common, inPack, order ("position ASC, name ASC, hash ASC"));
    // Position is left out of the order because it belongs to one pack, and a preset may sit in
    // several packs of the category. For the category "Drums", "Drums@Kit" matches, while "Drums"
    // and "Drumset@Kit" do not.
    const auto categoryJoin = join<PresetPackPosition> (common, inCategory, order ("name ASC, hash ASC"));
    // The empty pack condition accepts a row of any pack, so being in some pack is enough.
    const auto inAnyPack =
        join<PresetPackPosition> (common, DatabaseTableFilterWrapper(), DatabaseTableFilterWrapper());
    const auto kept = unionOf ({inAnyPack, own && common});
    const auto nonLegacy = join<Preset> (common, kept, DatabaseTableFilterWrapper());
    // The entry without a value serves as the default, here for false: legacy presets hidden.
    const auto all = selection<bool> ({{true, common}, {std::nullopt, nonLegacy}}, ref (showLegacyPresets));

    // The kind is read at each rendering, as is the name used by the pack and category branches,
    // so both must be set together in packFilter. No order is added here for ALL and USER.
    return selection<PackFilter::Kind> ({{PackFilter::ALL, all},
                                         {PackFilter::USER, own && common},
                                         {PackFilter::NORMAL, packJoin},
                                         {PackFilter::CATEGORY, categoryJoin},
                                         {std::nullopt, DatabaseTableFilterWrapper()}},
                                        [this] { return packFilter.m_value.kind; });
}
} // namespace wr
