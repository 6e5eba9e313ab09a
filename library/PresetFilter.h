#pragma once

#include "library/CustomPresetColumnHandler.h"
#include "library/LibraryTables.h"
#include "library/PackFilter.h"
#include "library/database/DatabaseDynamicTableFilter.h"
#include "resources/embedded/BinaryObject.h"
#include "state/model/BoolState.h"
#include "state/model/EnumState.h"

#include <memory>

namespace wr
{
/** Which presets of "presets" the preset lists show, and in which order: a dynamic filter over the
    states the library's controls edit (the chosen pack, the search text, the liked and legacy switches,
    the user name, the custom column's filter). Every value a statement compares reaches SQLite bound;
    texts typed by the user are matched as they are ("%" and "_" in a search find themselves).

    - `ALL`: every preset passing the common conditions; with legacy presets hidden, only those in
      some pack or the user's own.
    - `USER`: the presets without author or by the user.
    - `NORMAL`: the presets of the pack named exactly, by position, name, hash.
    - `CATEGORY`: the presets of the packs named the category + "@" + anything, by name, hash; each once.
    Common conditions: version at most the current document version, the name containing the search
    text (ASCII case ignored), liked (only when `likedOnly`; a liked value that is neither 1 nor 0 is
    never listed), and the custom column's condition. Any other kind lists every preset.

    Built by the preset manager; message thread only. */
class PresetFilter final : public DatabaseDynamicTableRowFilter<Preset>
{
public:
    /** The document version of presets this program can load; newer ones are not listed. */
    static constexpr int currentDocumentVersion = 71;

    /** `userName` (the manager's) must outlive the filter. The handler, when given, makes the custom
        column's filter with this filter as its parent (a null filter adds no condition). `showcasePack`
        is the pack chosen at first; `showLegacyPresets` is both the switch's value and its default. */
    PresetFilter (SimpleStateModel<juce::String>& userName, CustomPresetColumnHandler* customColumnHandler,
                  const juce::String& showcasePack, bool showLegacyPresets);
    ~PresetFilter() override;

    /** Title and picture of the chosen pack, for the browser's header; not watched. */
    SimpleStateModel<juce::String> packTitle;
    const BinaryObject* packImage = nullptr;

    SimpleStateModel<PackFilter> packFilter;
    EnumState<PresetSelectionFilter> selectionFilter;
    SimpleStateModel<juce::String> selectionText;
    SimpleStateModel<juce::String> searchText;
    BoolState likedOnly;
    BoolState showLegacyPresets;
    SimpleStateModel<juce::String>& userName;
    /** The module filter control reaches the custom column's filter through it; null without one. */
    DatabaseDynamicTableRowFilter<Preset>* customColumnFilter = nullptr;

protected:
    DatabaseTableFilterWrapper createFilter() override;

private:
    std::shared_ptr<DatabaseDynamicTableRowFilter<Preset>> m_customColumnFilter;
};
} // namespace wr
