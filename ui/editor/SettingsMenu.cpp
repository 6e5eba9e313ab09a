/*
 * Contributes the editor's own entries to the main menu. Registration only stores callbacks; each
 * one runs when its menu section is built, reads the current document, preferences and files, and
 * adds items whose own callbacks act on a click. State is therefore read at two moments: ticks and
 * the presence of entries date from the opening of the menu, while most actions read afresh when
 * clicked. The callbacks refer to the editor and its document by reference, so neither may go away
 * while a menu can still call them.
 */
#include "ui/editor/SettingsMenu.h"

#include "library/PresetManager.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/processor/AudioProcessor.h"
#include "plugin/registry/WarpelConfig.h"
#include "plugin/registry/WarpelRegistry.h"
#include "plugin/services/ProgramFile.h"
#include "resources/constants/PreferenceKeys.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/editor/AudioEditor.h"
#include "ui/editor/FavouriteWaveFiles.h"
#include "ui/editor/UserFolderDialog.h"
#include "ui/editor/browser/WarpelScreen.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/toolkit/menus/MenuFactory.h"
#include "runtime/text/MarkupEscape.h"

namespace wr::SettingsMenu
{
namespace
{
    // Shared by the tick in addSettings and the switch in toggleHighContrast, so both test for the
    // same stored text.
    constexpr const char* highContrast = "highContrast";

    // Posts the text as an event on the base context; showing it is left to whatever handles
    // reportActionId.
    void report (AudioEditor& editor, const juce::String& text)
    {
        editor.getProcessor().getBaseContext().postStringEvent (reportActionId, text);
    }

    /** Flips a document flag as the user's edit. */
    void toggle (BoolState& flag)
    {
        // The new value is worked out from the flag at the click, not from the tick the menu was
        // drawn with.
        flag.getSimpleModifier()->setValue (!flag.m_value, StateUpdateContext (0));
    }

    void addStartupPresetEntries (AudioEditor& editor, CallbackPopupMenu& menu)
    {
        const auto& texts = Texts::get();
        auto& context = editor.getProcessor().getBaseContext();
        // Taken once as the menu opens and captured by value, so setting and removing act on the
        // same path.
        const auto file = context.getStartupPreset().getFile();
        menu.addItem (
            [&editor, file]
            {
                // Written beside the file and renamed over it: a failed write keeps the previous start-up
                // preset.
                auto& transmitter = editor.getProcessor().getTransmitter();
                // An empty program name is passed explicitly here, unlike
                // ProgramFileEntries::save, which passes none and so lets the document's name go
                // in.
                if (!ProgramFile::save (transmitter, file, ProgramFile::now(), transmitter.getFormat(),
                                        juce::String()))
                    report (editor, Texts::get().fxpSaveCannotCreateFile.format (
                                        {{"path", escapeTextMarkup (file.getFullPathName())}}));
            },
            texts.warpelRackStartupPresetSetMainMenuEntry.text);
        // The remove entry is offered only if the file exists as the menu opens. Should it vanish
        // before the click, deleteFile has nothing to do and does no harm.
        if (file.existsAsFile())
            menu.addItem ([file] { file.deleteFile(); },
                          texts.warpelRackStartupPresetRemoveMainMenuEntry.text);
    }

    void addFavouriteWaveEntries (AudioEditor& editor, CallbackPopupMenu& menu)
    {
        menu.addItem ([&editor] { editor.confirmFavouriteWaveImport(); },
                      Texts::get().warpelRackMenuEntryImportWaves.text);
        menu.addItem ([&editor] { editor.exportFavouriteWaves(); },
                      Texts::get().warpelRackMenuEntryExportWaves.text);
    }

    void addModuleReset (AudioEditor& editor, CallbackPopupMenu& menu)
    {
        // The sub-menu belongs to the module selected as the menu opens; a selected module that is
        // not visible gets none.
        const auto module = editor.getProcessor().getUserDocument().selectedSection.m_value.warpelId;
        if (!editor.getProcessor().getUserDocument().isModuleVisible (module))
            return;
        const auto& context = editor.getProcessor().getBaseContext().getWarpelRackContext();
        const auto id = static_cast<std::int32_t> (module);
        CallbackPopupMenu sub (editor.getCarrier());
        const MenuFactory factory (editor.getCarrier());
        factory.addColumnTopMark (sub);
        // Quick presets are stored by group, with the module id as the index. An id at or past the
        // number of groups is never looked up and leaves a sub-menu with just its two column
        // marks. Each preset is copied into its callback, which then does not depend on the list.
        if (id < context.getNumGroups())
            for (const auto& preset : context.getQuickPresets (id))
                sub.addItem ([&editor, preset] { editor.loadQuickPreset (preset); }, preset.m_name);
        factory.addColumnBottomMark (sub);
        menu.addSubMenu ("Reset " + getWarpelConfig (module).listName, sub);
    }

    void addUserFolderEntries (AudioEditor& editor, CallbackPopupMenu& menu)
    {
        const auto& texts = Texts::get();
        const auto& context = editor.getProcessor().getBaseContext().getWarpelRackContext();
        // Pointers to the context's own settings are kept here and copied into the callbacks, so
        // the context must outlive the open menu.
        const std::pair<const TextEntry*, const WarpelRackContext::DialogSettings*> entries[]{
            {&texts.warpelRackCustomNoiseMainMenuEntry, &context.getNoiseDialogSettings()},
            {&texts.warpelRackCustomReverbMainMenuEntry, &context.getImpulseResponseDialogSettings()}};
        for (const auto& [text, settings] : entries)
            menu.addItem (
                [&editor, settings = settings]
                {
                    // The dialogs and the file revealer are fetched at the click, not when the
                    // menu is built.
                    auto& ui = editor.getEditorUiContext();
                    UserFolderDialog::open (ui.getDialogs(), *settings, ui.getFileRevealer());
                },
                text->text);
    }

    void addTextSourceEntries (AudioEditor& editor, CallbackPopupMenu& menu)
    {
        menu.addItem ([&editor] { editor.chooseTextSourceFile(); }, "Set Text Source File");
        menu.addItem (
            [&editor]
            {
                // Nothing here reloads the texts; only the stored path is emptied, which is why
                // the message asks for a restart.
                report (editor, "Text source file is unset. Please restart.");
                PreferenceKeys::textsFilePath.setValue ({});
            },
            "Unset Text Source File");
    }

    void addNormalizeUserImpulseResponses (AudioEditor& editor, CallbackPopupMenu& menu)
    {
        // The callback keeps a reference to the flag inside the document, while the tick is a copy
        // of its value at this moment.
        auto& flag = editor.getProcessor().getUserDocument().reverb.normalizeUserImpulseResponses;
        menu.addItem ([&flag] { toggle (flag); }, "Normalize User IRs", true, flag.m_value);
    }

    void addSettings (AudioEditor& editor, CallbackPopupMenu& menu)
    {
        const auto& texts = Texts::get();
        auto& document = editor.getProcessor().getUserDocument();
        const MenuFactory factory (editor.getCarrier());
        const auto hint = editor.getEditorUiContext().getUiFactory().getPalette().secondaryText;

        // The tick follows the stored preference, not the colours on screen: after a switch it
        // changes at the next opening of the menu, although this editor keeps its scheme.
        menu.addItem ([&editor] { toggleHighContrast (editor); }, "High Contrast", true,
                      PreferenceKeys::colourMode.getValue() == highContrast);

        // Changes the document alone, whereas the constant base latency below is also written to a
        // preference.
        menu.addItem ([&document] { toggle (document.triggerSmoothing); },
                      texts.mainMenuTriggerSmoothingUpTo6msLatency.text, true,
                      document.triggerSmoothing.m_value);
        factory.addInfoText (menu, texts.mainMenuTriggerSmoothingUpTo6msLatencyHint.text, hint);

        menu.addItem (
            [&document]
            {
                // The flag must be flipped before it is read for the preference: off becomes on,
                // and "Y" is stored. In the reverse order the preference would hold the old value.
                toggle (document.useConstantBaseLatency);
                PreferenceKeys::useConstantBaseLatency.setValue (
                    document.useConstantBaseLatency.m_value ? "Y" : "N");
            },
            texts.mainMenuAlways16SamplesWarpelRack.text, true, document.useConstantBaseLatency.m_value);
        factory.addInfoText (menu, texts.mainMenuAlways16SamplesHintWarpelRack.text, hint);
    }
} // namespace

void toggleHighContrast (AudioEditor& editor)
{
    // Holds the state before the switch, so true leads to "default".
    const bool on = PreferenceKeys::colourMode.getValue() == highContrast;
    PreferenceKeys::colourMode.setValue (on ? "default" : highContrast);
    const auto& texts = Texts::get();
    report (editor,
            texts.warpelRackColourModeDialogTitle.text + "\n" + texts.warpelRackColourModeDialogMessage.text);
}

void registerSections (AudioEditor& editor)
{
    // The sections belong to the editor's UI context, and every callback added below holds the
    // editor by reference.
    auto& sections = editor.getEditorUiContext().getMenuSections();
    sections.add (MenuSections::preset,
                  [&editor] (CallbackPopupMenu& menu) { addStartupPresetEntries (editor, menu); });
    sections.add (MenuSections::preset,
                  [&editor] (CallbackPopupMenu& menu) { addFavouriteWaveEntries (editor, menu); });
    sections.add (MenuSections::noiseAndReverbFiles,
                  [&editor] (CallbackPopupMenu& menu) { addUserFolderEntries (editor, menu); });
    sections.add (MenuSections::preset,
                  [&editor] (CallbackPopupMenu& menu) { addModuleReset (editor, menu); });
    // Whether the user administers the library is decided once, as the editor is built.
    if (isLibraryAdmin (PreferenceKeys::username.getValue()))
    {
        sections.add (MenuSections::adminSetup,
                      [&editor] (CallbackPopupMenu& menu) { addTextSourceEntries (editor, menu); });
        sections.add (MenuSections::adminSetup, [&editor] (CallbackPopupMenu& menu)
                      { addNormalizeUserImpulseResponses (editor, menu); });
    }
    sections.add (MenuSections::settings,
                  [&editor] (CallbackPopupMenu& menu) { addSettings (editor, menu); });
}
} // namespace wr::SettingsMenu
