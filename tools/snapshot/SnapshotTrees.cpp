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
}
} // namespace wr::snapshot
