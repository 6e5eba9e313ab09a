#pragma once

#include "state/context/FileChooserControl.h"
#include "state/context/WarpelRackFilePathProvider.h"
#include "state/model/FileStateModel.h"
#include "runtime/events/EventDispatcher.h"

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
/** Keeps a file chooser in step with the files on disk and with the module's file state.

    Each time the popup is about to open it rescans the provider and, when anything changed,
    rebuilds the menu: the library's folders in columns, then a "USER" section with the user's own
    files (the rest of them in a "More..." submenu), library files not downloaded yet as disabled
    items with a note. After every change of the file state the control shows whether the chosen
    file is available: a missing file switches the control to its second look and shows the file's
    short name. While the library is still opening its files are not known yet: the menu says so
    (`Settings::openingNote`) and a library file is shown by its name, not as missing; once the
    library has opened (`libraryOpenedActionId` on `Settings::events`) the menu and the control are
    asked again. Message thread only; one updater per file chooser, living as long as its panel.
*/
class WarpelRackFileMenuAutoUpdater
{
public:
    using TipFunction = std::function<juce::String (const FileStateModel&)>;

    struct Settings
    {
        FileChooserControl* control = nullptr;
        FileStateModel* fileState = nullptr;
        WarpelRackFilePathProvider* provider = nullptr;
        juce::String userSectionTitle;
        juce::String moreTitle;
        int userItemsBeforeMore = 32;
        int userSectionMarkupNumber = 11;
        TipFunction onAvailable;
        TipFunction onUnavailable;
        juce::String missingNote;
        std::uint32_t missingNoteColour = 0xffffffff;
        /** What the menu and the control's tip say while the library is still opening; none: nothing. */
        juce::String openingNote;
        /** Where the library's opening is heard (null: the menu is asked again only as it opens). */
        AbstractEventDispatcher* events = nullptr;
    };

    /** Item id of entries that cannot be chosen, and of the item of a menu with no entries: it stands for no
        value, so that picking it changes nothing. */
    static constexpr int unavailableItemId = 0x3fffffff;

    /** Item ids are the entry number plus this base; 0 stands for no file. */
    static constexpr int itemNumberBase = 2;

    /** Items per menu column. */
    static constexpr int itemsPerColumn = 32;

    /** The markup item placed before the note about files not downloaded. */
    static constexpr int missingNoteMarkupNumber = 19;

    /** The context with which listeners are told that the provider's entries were renumbered. */
    static constexpr std::uint32_t rescanContext = 0x700;

    explicit WarpelRackFileMenuAutoUpdater (const Settings& settings);
    ~WarpelRackFileMenuAutoUpdater();

    WarpelRackFileMenuAutoUpdater (const WarpelRackFileMenuAutoUpdater&) = delete;
    WarpelRackFileMenuAutoUpdater& operator= (const WarpelRackFileMenuAutoUpdater&) = delete;

    /** Lays out a provider's tree as this updater's menu (exposed for the menu's users and tests). */
    static FileMenu buildMenu (const Settings& settings, const FilePathProvider* provider);

    /** The library has opened: its files are listed and the control shows the chosen file as it is now. */
    void libraryOpened();

private:
    class Structorizer;

    void menuOpening();
    void rebuildMenu();
    void refreshControl();
    void notifyRescan();

    /** Whether the library is opening and its files are not listed yet (what the menu says of it). */
    bool isLibraryOpening() const;

    Settings m_settings;
    /** The menu was built while the library was opening: it is built again once the library has opened. */
    bool m_builtWhileOpening = false;
    std::unique_ptr<EventResponder> m_openedResponder;
    std::vector<std::unique_ptr<StateModel::ListenerBase>> m_listeners;
    std::shared_ptr<bool> m_alive;
};
} // namespace wr
