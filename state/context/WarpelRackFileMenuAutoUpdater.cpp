#include "state/context/WarpelRackFileMenuAutoUpdater.h"

#include "runtime/events/Event.h"

namespace wr
{
/** Lays out a provider's entry tree: library folders as columns with sections, the user folder as
    its own section, files as items numbered by the entry number plus the base. */
class WarpelRackFileMenuAutoUpdater::Structorizer
{
public:
    Structorizer (const Settings& settings, FileMenuBuilder& builder)
        : m_settings (&settings), m_builder (&builder)
    {
        if (settings.provider != nullptr)
            m_userEntry = settings.provider->findSourceEntry (settings.provider->getSettings().userSourceId);
    }

    void begin()
    {
        m_unnumberedSeen = false;
        m_noteAdded = false;
    }

    void processEntries (const std::vector<FilePathProvider::Entry*>& entries)
    {
        for (const auto* entry : entries)
            processEntry (*entry);
    }

    void finish()
    {
        if (m_unnumberedSeen && !m_noteAdded)
            addNote();
    }

private:
    using Entry = FilePathProvider::Entry;

    void processEntry (const Entry& entry)
    {
        if (&entry == m_userEntry)
            processUserSection (entry);
        else if (entry.type == Entry::folder)
            processLibraryFolder (entry);
        else
            processFile (entry);
    }

    void processFile (const Entry& entry)
    {
        if (entry.index >= 0)
        {
            m_builder->addItem (entry.name, itemNumberBase + entry.index, true);
        }
        else
        {
            m_builder->addItem (entry.name, unavailableItemId, false);
            m_unnumberedSeen = true;
        }
    }

    void addNote()
    {
        m_builder->addMarkup (missingNoteMarkupNumber);

        juce::StringArray lines;
        lines.addTokens (m_settings->missingNote, "\n", {});

        for (const auto& line : lines)
            m_builder->addColouredText (line, m_settings->missingNoteColour);

        m_noteAdded = true;
    }

    /** Starts a new top-level column unless the menu is still empty. */
    void newColumn()
    {
        if (!m_builder->isCurrentMenuEmpty())
            m_builder->addColumnBreak();
    }

    /** A top-level library folder: a column under its name; subfolders become headings, deeper
        folders submenus. */
    void processLibraryFolder (const Entry& folder)
    {
        newColumn();
        m_builder->addHeading (folder.name);
        int placed = 0;

        for (const auto* child : folder.children)
        {
            if (child->type == Entry::folder)
            {
                if (child->fileCount <= 0)
                    continue;

                m_builder->addHeading (child->name);

                for (const auto* grandChild : child->children)
                    placeAutoColumn (*grandChild, placed);
            }
            else
            {
                placeAutoColumn (*child, placed);
            }
        }
    }

    /** Places an entry in columns of at most `itemsPerColumn` items: files as items, folders with
        files as submenus of their files, empty folders skipped. */
    void placeAutoColumn (const Entry& entry, int& placedInColumn)
    {
        if (entry.type == Entry::folder)
        {
            if (entry.fileCount <= 0)
                return;

            breakColumnIfFull (placedInColumn);
            m_builder->pushSubMenu (entry.name);
            int placedInside = 0;

            for (const auto* child : entry.children)
                placeAutoColumn (*child, placedInside);

            m_builder->popSubMenu();
            ++placedInColumn;
            return;
        }

        breakColumnIfFull (placedInColumn);
        processFile (entry);
        ++placedInColumn;
    }

    void breakColumnIfFull (int& placedInColumn)
    {
        if (placedInColumn >= itemsPerColumn)
        {
            m_builder->addColumnBreak();
            placedInColumn = 0;
        }
    }

    void processUserSection (const Entry& userEntry)
    {
        if (m_unnumberedSeen && !m_noteAdded)
            addNote();

        if (!m_builder->isCurrentMenuEmpty())
            m_builder->addColumnBreak();

        m_builder->addHeading (m_settings->userSectionTitle);
        m_builder->addMarkup (m_settings->userSectionMarkupNumber);

        int placed = 0;
        int placedInColumn = 0;
        std::vector<const Entry*> rest;

        for (const auto* child : userEntry.children)
        {
            if (placed < m_settings->userItemsBeforeMore)
            {
                if (child->fileCount > 0)
                {
                    placeAutoColumn (*child, placedInColumn);
                    ++placed;
                }
            }
            else
            {
                rest.push_back (child);
            }
        }

        if (!rest.empty())
        {
            m_builder->pushSubMenu (m_settings->moreTitle);
            int placedInMore = 0;

            for (const auto* child : rest)
                placeAutoColumn (*child, placedInMore);

            m_builder->popSubMenu();
        }
    }

    const Settings* m_settings;
    FileMenuBuilder* m_builder;
    const Entry* m_userEntry = nullptr;
    bool m_unnumberedSeen = false;
    bool m_noteAdded = false;
};

WarpelRackFileMenuAutoUpdater::WarpelRackFileMenuAutoUpdater (const Settings& settings)
    : m_settings (settings), m_alive (std::make_shared<bool> (true))
{
    jassert (m_settings.control != nullptr && m_settings.fileState != nullptr &&
             m_settings.provider != nullptr);

    // The control may outlive this updater: its callback then finds the updater gone and does nothing.
    m_settings.control->setMenuOpeningCallback (
        [this, alive = std::weak_ptr<bool> (m_alive)]
        {
            if (!alive.expired())
                menuOpening();
        });

    if (m_settings.provider->rescanFiles())
        notifyRescan();

    rebuildMenu();

    if (m_settings.events != nullptr)
        m_openedResponder = EventResponder::callFunctionOn (*m_settings.events, {libraryOpenedActionId},
                                                            [this] (const Event&) { libraryOpened(); });

    m_listeners.push_back (
        std::make_unique<StateModel::FunctionListener<std::function<void (StateUpdateContext)>>> (
            [this] (StateUpdateContext) { refreshControl(); }));
    m_settings.fileState->addListener (m_listeners.back().get());

    refreshControl();
}

WarpelRackFileMenuAutoUpdater::~WarpelRackFileMenuAutoUpdater()
{
    m_openedResponder.reset();
    m_alive.reset();
    m_listeners.clear(); // each listener detaches itself from the file state
}

void WarpelRackFileMenuAutoUpdater::notifyRescan()
{
    // The provider renumbered its entries: positions read from the file state may have changed.
    m_settings.fileState->getModifier()->notify (StateUpdateContext (rescanContext));
}

void WarpelRackFileMenuAutoUpdater::menuOpening()
{
    // A menu built while the library opened says so: it is built again once it has opened, even where the
    // provider found nothing new (another menu of the same provider may have rescanned it first).
    const bool rescanned = m_settings.provider->rescanFiles();
    if (!rescanned && !(m_builtWhileOpening && !isLibraryOpening()))
        return;

    notifyRescan();
    rebuildMenu();
    refreshControl();
}

void WarpelRackFileMenuAutoUpdater::libraryOpened()
{
    m_settings.provider->rescanFiles();
    notifyRescan();
    rebuildMenu();
    refreshControl();
}

bool WarpelRackFileMenuAutoUpdater::isLibraryOpening() const
{
    return m_settings.provider->isLibraryOpening();
}

FileMenu WarpelRackFileMenuAutoUpdater::buildMenu (const Settings& settings, const FilePathProvider* provider)
{
    FileMenuBuilder builder;
    // The library's files are not known while it opens: its place in the menu says so.
    const bool opening = settings.provider != nullptr && settings.provider->isLibraryOpening() &&
                         settings.openingNote.isNotEmpty();
    if (opening)
        builder.addItem (settings.openingNote, unavailableItemId, false);

    if (provider != nullptr && provider->getNextIndex() > 0)
    {
        Structorizer structorizer (settings, builder);
        structorizer.begin();
        structorizer.processEntries (provider->getRoot().children);
        structorizer.finish();
    }
    else if (!opening)
    {
        // Stands for no file: item 1 would be position 0, which empties the file state.
        builder.addItem ("Should not be empty at all", unavailableItemId, true);
    }

    return builder.finish();
}

void WarpelRackFileMenuAutoUpdater::rebuildMenu()
{
    auto& control = *m_settings.control;
    const auto menu = buildMenu (m_settings, m_settings.fileState->getProvider());
    m_builtWhileOpening = isLibraryOpening();

    control.setMenu (menu, {{0, "No id"}});
    control.attachColumnHighlighter();

    if (control.hasPart ("LEFT") && control.hasPart ("RIGHT"))
    {
        const int count = juce::jmax (1, control.getItemCount());
        control.setPartRange ("LEFT", 1, count);
        control.setPartRange ("RIGHT", 1, count);
    }
}

void WarpelRackFileMenuAutoUpdater::refreshControl()
{
    auto& control = *m_settings.control;
    const auto& state = *m_settings.fileState;
    const auto& provider = *m_settings.provider;
    const bool available = provider.isAvailable (state);
    // A library file is not known while the library opens: shown by its name, not as missing.
    const bool unknown = !available && provider.isLibraryOpening() &&
                         !state.getPathText().startsWithChar (provider.getPrefix());

    const int wantedLook = available || unknown ? 0 : 1;

    if (control.getNumLooks() > wantedLook && control.getLook() != wantedLook)
        control.setLook (wantedLook);

    // A file the menu does not list (the built-in one while the library opens) has no item to show: its name
    // stands there instead.
    const bool listed = state.getProvider() == nullptr || state.getValue() > 0;
    if (available && listed)
        control.setPartNormalText ("VALUE");
    else
        control.setPartText ("VALUE", WarpelRackFilePathProvider::getShortName (state.getPathText()));

    if (unknown && m_settings.openingNote.isNotEmpty())
    {
        control.setTip (m_settings.openingNote);
        return;
    }
    const auto& tip = available || unknown ? m_settings.onAvailable : m_settings.onUnavailable;
    control.setTip (tip ? tip (state) : juce::String());
}
} // namespace wr
