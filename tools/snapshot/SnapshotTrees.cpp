/*
 * Fills the registry with the trees that can be asked for by name, each with a description, a
 * default size and two functions: one for the context data, one for the component. Registration
 * stores the functions without calling them; `render` calls the context function first and hands
 * the tree function a carrier of that context. Most entries are written out by hand, while a loop
 * adds one for each module that has a panel. Names are plain strings that must differ across both
 * kinds.
 */
#include "IconSheet.h"
#include "plugin/registry/WarpelRegistry.h"
#include "ui/modules/ModulePanels.h"
#include "MenuPage.h"
#include "ModulePanelTree.h"
#include "EditorTrees.h"
#include "EditorScreens.h"
#include "ProductStylesPage.h"
#include "SamplePanel.h"
#include "Snapshot.h"
#include "ToolkitDialogTrees.h"
#include "TriggerPanelTree.h"
#include "VisualiserTrees.h"
#include "WaveDisplayTree.h"

namespace wr::snapshot
{
void registerTrees (Registry& registry)
{
    // The values follow the field order of `Tree`: name, description, defaultSize,
    // createContextData, createTree. The size is used only when the request gives none.
    registry.add ({"toolkit.sample",
                   "a panel of the toolkit's drawing elements",
                   {1040, 517},
                   &createSamplePanelContext,
                   &createSamplePanel});
    // The page's own constants give the size, so a change of its layout there reaches this entry
    // too.
    registry.add ({"styles.product",
                   "both palettes' swatches and a row of product-styled elements",
                   {kProductStylesPageWidth, kProductStylesPageHeight},
                   &createProductStylesPageContext,
                   &createProductStylesPage});
    // `DialogScreen` gives itself and its layer 1040 by 635 before it opens a dialog, so the
    // default size here has to agree with it. The same holds for the two report entries and the
    // system information.
    registry.add ({"toolkit.dialog",
                   "a confirm dialog with an info attachment over the editor",
                   {1040, 635},
                   &createProductContext,
                   &createDialogTree});
    registry.add ({"toolkit.report",
                   "a message report with apostrophes and quotation marks in its paragraphs",
                   {1040, 635},
                   &createProductContext,
                   &createReportTree});
    // The wrapper around this screen has no size until `render` sets one. That first resize is
    // what scrolls the text to its end.
    registry.add ({"toolkit.longReport",
                   "a report of a service's answer longer than a dialog shows, cut with its length said",
                   {1040, 635},
                   &createProductContext,
                   &createLongReportTree});
    registry.add ({"toolkit.systemInformation",
                   "the system-information dialog over a fixed report with an empty region",
                   {1040, 635},
                   &createProductContext,
                   &createSystemInformationTree});
    // The row's elements stand at fixed coordinates worked out for 420 by 60; another size crops
    // or pads the row instead of laying it out again.
    registry.add ({"toolkit.controls",
                   "buttons, a text field, a search field and a progress bar",
                   {420, 60},
                   &createProductContext,
                   &createControlRowTree});
    registry.add ({"toolkit.menu",
                   "a two-column popup menu painted by the program's look-and-feel",
                   {kMenuPageWidth, kMenuPageHeight},
                   &createMenuPageContext,
                   &createMenuPage});
    // The adjacent literals are joined into one description, so the space before each closing
    // quote is needed to keep the words apart.
    registry.add (
        {"visualisers.displays",
         "the spectrum panel with its band-split editor, an oscilloscope, a trace with its threshold, "
         "the vector scope, the filter response and the drive curves, over hand-filled feeds",
         {kVisualisersWidth, kVisualisersHeight},
         &createProductStylesContext,
         &createVisualisersTree});
    // This name and panels.strip share their prefix with the names the loop below builds, so no
    // module with a panel may have the key "module" or "strip".
    registry.add ({"panels.module",
                   "a module panel without controls of its own (Drive, on): frame, strips, and the wave "
                   "panel with its LFO panel, zoom button and smoothing control",
                   {1040, 517},
                   &createModulePanelContext,
                   &createEmptyModulePanel});
    registry.add ({"editor.trigger",
                   "the audio trigger's set-up panel with both graphs fed by hand",
                   {1040, 170},
                   &createProductStylesContext,
                   &createTriggerPanelTree});
    // Takes the same context as the plain module panels; the unfolded strip comes from the tree
    // function alone.
    registry.add ({"panels.strip",
                   "the Drive panel with its envelope follower on and the follower's strip unfolded",
                   {1040, 517},
                   &createModulePanelContext,
                   &createFollowerStripTree});
    // Relies on the ids running from 0 to `kNumWarpelIds` - 1 without a gap, since each number is
    // cast straight to an id.
    for (int id = 0; id < kNumWarpelIds; ++id)
    {
        const auto module = static_cast<WarpelId> (id);
        // A module without a panel gets no entry, so asking for its name fails in `render` as an
        // unknown tree.
        if (!hasModulePanel (module))
            continue;
        const auto& config = getWarpelConfig (module);
        // The key becomes part of the name: "compressor" gives panels.compressor. The lambda
        // outlives this pass of the loop, so it captures `module` by value; a reference would
        // dangle by the time the tree is built.
        registry.add ({"panels." + config.key,
                       "the " + config.name +
                           " module's panel, on, showing its first section over a fresh "
                           "document (no processor behind it)",
                       {1040, 517},
                       &createModulePanelContext,
                       [module] (const UicCarrier& carrier)
                       { return createModulePanelTree (carrier, module); }});
    }
    // The Dynamics module is registered under the name "Compressor" (panels.compressor): its panel is found
    // under the module's own name too.
    registry.add ({"panels.dynamics",
                   "the Dynamics module's panel, as panels.compressor shows it",
                   {1040, 517},
                   &createModulePanelContext,
                   [] (const UicCarrier& carrier)
                   { return createModulePanelTree (carrier, WarpelId::Dynamics); }});
    // Only the line itself is painted, hence the low default height at the editor's full width of
    // 1040.
    registry.add ({"editor.line",
                   "the module line with four modules, Filter selected",
                   {1040, 48},
                   &createProductStylesContext,
                   &createModuleLineTree});
    registry.add ({"editor.browser",
                   "the module browser over four modules in the rack",
                   {1040, 517},
                   &createProductStylesContext,
                   &createModuleBrowserTree});
    registry.add ({"editor.notification",
                   "the notification display with the MIDI trigger notification",
                   {244, 30},
                   &createProductStylesContext,
                   &createNotificationTree});
    // From here to editor.menu the entries share `createEditorContext`. Each request still gets
    // context data of its own, because `render` calls the function anew.
    registry.add (
        {"editor.main",
         "the product editor's main screen and module line over the module browser of the empty rack",
         {1040, 635},
         &createEditorContext,
         &createEditorMainScreen});
    // Context function and size are those of editor.main, so the colour mode has to be set by the
    // tree function.
    registry.add ({"editor.mainHighContrast",
                   "the editor's main screen as editor.main shows it, in the high-contrast colour mode",
                   {1040, 635},
                   &createEditorContext,
                   &createEditorMainScreenHighContrast});
    registry.add ({"editor.library",
                   "the product editor with the preset library in place of the rack",
                   {1040, 635},
                   &createEditorContext,
                   &createEditorLibrary});
    // The prefix has no meaning to the registry: `find` compares the whole name, including its
    // case.
    registry.add ({"library.editPack",
                   "the preset library with an administrator's pack profile dialog open: teaser and picture",
                   {1040, 635},
                   &createEditorContext,
                   &createLibraryEditPack});
    registry.add ({"editor.welcome",
                   "the product editor under its welcome screen",
                   {1040, 635},
                   &createEditorContext,
                   &createEditorWelcomeScreen});
    registry.add ({"editor.folderDialog",
                   "the product editor with the noise folder's confirmation open",
                   {1040, 635},
                   &createEditorContext,
                   &createEditorFolderDialog});
    // The menu has a size of its own, narrower but taller than the 1040 by 635 of the editor
    // screens.
    registry.add ({"editor.menu",
                   "the product editor's main menu as it opens",
                   {560, 790},
                   &createEditorContext,
                   &createEditorMainMenu});
    registry.add (
        {"wave.display",
         "the wave area's display layers: labels, background waves, triplet grid, the edited wave with "
         "its running light, zero-breakpoint dots and the one-shot end marker",
         {1040, 305},
         &createProductStylesContext,
         &createWaveDisplayTree});
    // Shares the context function of wave.display but is a tree of its own, at a much smaller
    // size.
    registry.add ({"wave.time",
                   "the Time module's time line at scale 0.5 and its offset strip, pointer a quarter behind",
                   {420, 150},
                   &createProductStylesContext,
                   &createWaveTimeTree});
    // Unlike the two functions stored beside it, `iconSheetSize` is called right here, during
    // registration. Its result stays the default for the rest of the run, as the registry is
    // filled once.
    registry.add ({"resources.icons", "every embedded picture in a grid with its name", iconSheetSize(),
                   &createProductContext, &createIconSheet});
}
} // namespace wr::snapshot
