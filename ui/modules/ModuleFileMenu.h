#pragma once

#include "ui/panels/WarpelUi.h"

#include <memory>

namespace wr
{
class FileStateModel;
class SelectControl;
class TextEntry;
class WarpelRackContext;
class WarpelRackFileMenuAutoUpdater;
class WarpelRackFilePathProvider;

/** The texts a module's file menu shows: the tips of an available and of a missing file, each in a library
    and a user form (the user form names the file), and the note on missing files. */
struct WarpelFileMenuTexts
{
    const TextEntry& available;
    const TextEntry& userAvailable;
    const TextEntry& unavailable;
    const TextEntry& userUnavailable;
    const TextEntry& missingNote;
};

/** The tip of a file state: the user form with the file's display name when the file lies in the provider's
    user source, otherwise the library form. The name goes in as plain text: the tip parses markup, and a
    file name is the user's own text. */
juce::String moduleFileTip (const WarpelRackFilePathProvider& provider, const FileStateModel& file,
                            const TextEntry& library, const TextEntry& user);

/** The base of the panels with a menu of files (Noise, Reverb): it keeps the menu in step with the files on
    disk and with the band's file state through an updater, which follows the file state and writes to the
    menu, and so lives exactly as long as the controls strip that holds the menu. */
class FileMenuWarpelUi : public WarpelUiBandSplitted
{
public:
    ~FileMenuWarpelUi() override;

    /** The menu's updater while the controls strip exists. */
    WarpelRackFileMenuAutoUpdater* getFileMenuUpdater() const noexcept { return m_fileMenuUpdater.get(); }

protected:
    using ProviderOf = WarpelRackFilePathProvider& (WarpelRackContext::*)();

    /** `hintStyle` gives the colour of the note on missing files. */
    FileMenuWarpelUi (const WarpelUiContext& context, const StyleWrapper& hintStyle);

    /** Keeps `menu` in step with the files of the plug-in's provider and with `file`: a "User" section,
        "More..." after 32 user files, the missing note in the colour of `hint`. Nothing without a plug-in
        behind the panel (the snapshot tool's bare panels). */
    void attachFileMenu (SelectControl& menu, FileStateModel& file, ProviderOf provider,
                         const WarpelFileMenuTexts& texts, const ColourKey& hint);

    void removeControls() override;
    /** A kept strip keeps its menu's updater: the menu goes on following its band's file state. */
    std::unique_ptr<StripParts> controlsKept() override;
    void controlsShownAgain (std::unique_ptr<StripParts> parts) override;

private:
    struct Strip;

    std::unique_ptr<WarpelRackFileMenuAutoUpdater> m_fileMenuUpdater;
};
} // namespace wr
