#include "IconSheet.h"
#include "MenuPage.h"
#include "ModulePanelTree.h"
#include "ProductStylesPage.h"
#include "SamplePanel.h"
#include "Snapshot.h"
#include "ToolkitDialogTrees.h"

namespace wr::snapshot
{
void registerTrees (Registry& registry)
{
    registry.add ({"toolkit.sample", "a panel of the toolkit's drawing elements", {1040, 517},
                   &createSamplePanelContext, &createSamplePanel});
    registry.add ({"styles.product", "both palettes' swatches and a row of product-styled elements", {kProductStylesPageWidth, kProductStylesPageHeight}, &createProductStylesPageContext, &createProductStylesPage});
    registry.add ({"toolkit.dialog", "a confirm dialog with an info attachment over the editor", {1040, 635}, &createProductContext, &createDialogTree});
    registry.add ({"toolkit.controls", "buttons, a text field, a search field and a progress bar", {420, 60}, &createProductContext, &createControlRowTree});
    registry.add ({"toolkit.menu", "a two-column popup menu painted by the program's look-and-feel", {kMenuPageWidth, kMenuPageHeight}, &createMenuPageContext, &createMenuPage});
    registry.add ({"panels.module", "an empty module panel (Drive, on): frame, strips and wave area", {1040, 517},
                   &createModulePanelContext, &createEmptyModulePanel});
    registry.add ({"resources.icons", "every embedded picture in a grid with its name", iconSheetSize(), &createProductContext, &createIconSheet});
}
} // namespace wr::snapshot
