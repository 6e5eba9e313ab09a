#include "SamplePanel.h"
#include "Snapshot.h"

namespace wr::snapshot
{
void registerTrees (Registry& registry)
{
    registry.add ({"toolkit.sample", "a panel of the toolkit's drawing elements", {1040, 517},
                   &createSamplePanelContext, &createSamplePanel});
}
} // namespace wr::snapshot
