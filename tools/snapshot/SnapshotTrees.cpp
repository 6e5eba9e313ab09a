#include "EditorScreens.h"
#include "ProductStylesPage.h"
#include "SamplePanel.h"
#include "Snapshot.h"

namespace wr::snapshot
{
void registerTrees (Registry& registry)
{
    registry.add ({"toolkit.sample", "a panel of the toolkit's drawing elements", {1040, 517},
                   &createSamplePanelContext, &createSamplePanel});
    registry.add ({"styles.product", "both palettes' swatches and a row of product-styled elements", {kProductStylesPageWidth, kProductStylesPageHeight}, &createProductStylesPageContext, &createProductStylesPage});
    registry.add ({"editor.main", "the product editor's main screen, module line and empty panel area", {1040, 635}, &createEditorContext, &createEditorMainScreen});
    registry.add ({"editor.welcome", "the product editor under its welcome screen", {1040, 635}, &createEditorContext, &createEditorWelcomeScreen});
    registry.add ({"editor.menu", "the product editor's main menu as it opens", {300, 700}, &createEditorContext, &createEditorMainMenu});
}
} // namespace wr::snapshot
