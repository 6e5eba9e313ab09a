#include "ui/modules/ModulePanelFixture.h"

namespace wr::test
{
namespace
{
    using ModulePanels = ModulePanelFixture;
}

TEST_F (ModulePanels, NoPanelForAnIdThatNamesNoModule)
{
    WarpelUiContext context;
    context.carrier = &carrier;
    EXPECT_EQ (createModulePanel (WarpelId::None, context), nullptr);
    EXPECT_FALSE (hasModulePanel (WarpelId::None));
    EXPECT_FALSE (hasModulePanel (static_cast<WarpelId> (-1)));
}
} // namespace wr::test
