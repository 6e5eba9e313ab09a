/*
 * Keeps a module's file menu in step with a file state through an updater that is bound to one
 * controls strip. attachFileMenu builds the updater from the plug-in's provider, the menu and the
 * texts, and moduleFileTip supplies the tips through two callbacks. When a strip is set aside, its
 * updater travels with it inside Strip and returns when that strip is shown again.
 */
#include "ui/modules/ModuleFileMenu.h"

#include "plugin/context/ProductBaseContext.h"
#include "state/context/WarpelRackFileMenuAutoUpdater.h"
#include "texts/TextEntry.h"
#include "texts/Texts.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/elements/TextMarkup.h"

namespace wr
{
juce::String moduleFileTip (const WarpelRackFilePathProvider& provider, const FileStateModel& file,
                            const TextEntry& library, const TextEntry& user)
{
    // Just the path text and the user source id go into this test, so one function serves the tips
    // of available and of missing files.
    if (!provider.hasOwnPrefix (file.getPathText(), provider.getSettings().userSourceId))
        return library.text;
    return user.format ({{"file", escapeTextMarkup (provider.getDisplayName (file))}});
}

FileMenuWarpelUi::FileMenuWarpelUi (const WarpelUiContext& context, const StyleWrapper& hintStyle)
    : WarpelUiBandSplitted (context)
{
    addStyle (hintStyle);
}

FileMenuWarpelUi::~FileMenuWarpelUi()
{
    m_fileMenuUpdater.reset();
}

void FileMenuWarpelUi::removeControls()
{
    // The updater goes before the menu it writes to.
    m_fileMenuUpdater.reset();
    WarpelUiBandSplitted::removeControls();
}

struct FileMenuWarpelUi::Strip : StripParts
{
    std::unique_ptr<WarpelRackFileMenuAutoUpdater> updater;
};

std::unique_ptr<WarpelUiBandSplitted::StripParts> FileMenuWarpelUi::controlsKept()
{
    auto strip = std::make_unique<Strip>();
    // The move leaves the member null, so a later attachFileMenu or removeControls cannot destroy
    // the updater of the strip set aside.
    strip->updater = std::move (m_fileMenuUpdater);
    return strip;
}

void FileMenuWarpelUi::controlsShownAgain (std::unique_ptr<StripParts> parts)
{
    // Null parts or another strip type fail the cast and leave the current updater as it is.
    if (auto* strip = dynamic_cast<Strip*> (parts.get()))
        m_fileMenuUpdater = std::move (strip->updater);
}

void FileMenuWarpelUi::attachFileMenu (SelectControl& menu, FileStateModel& file, ProviderOf provider,
                                       const WarpelFileMenuTexts& texts, const ColourKey& hint)
{
    // An updater announces its first scan to the file state: an earlier one must not hear it.
    m_fileMenuUpdater.reset();
    auto* base = dynamic_cast<ProductBaseContext*> (getPanelCarrier().getBaseContext());
    if (base == nullptr)
        return;
    auto& files = (base->getWarpelRackContext().*provider)();

    WarpelRackFileMenuAutoUpdater::Settings settings;
    settings.control = &menu;
    settings.fileState = &file;
    settings.provider = &files;
    settings.userSectionTitle = "User";
    settings.moreTitle = "More...";
    settings.userItemsBeforeMore = 32;
    settings.userSectionMarkupNumber = 11;
    // The callbacks hold references to the provider and to the text entries, not to `texts`
    // itself: the entries must outlive the updater, while the struct may be a temporary.
    settings.onAvailable =
        [&files, &library = texts.available, &user = texts.userAvailable] (const FileStateModel& state)
    { return moduleFileTip (files, state, library, user); };
    settings.onUnavailable =
        [&files, &library = texts.unavailable, &user = texts.userUnavailable] (const FileStateModel& state)
    { return moduleFileTip (files, state, library, user); };
    settings.missingNote = texts.missingNote.text;
    settings.missingNoteColour = getAttribute (hint, juce::Colours::white).getARGB();
    settings.openingNote = Texts::get().libraryOpening.text;
    settings.events = base->getEventDispatcher();
    m_fileMenuUpdater = std::make_unique<WarpelRackFileMenuAutoUpdater> (settings);
}
} // namespace wr
