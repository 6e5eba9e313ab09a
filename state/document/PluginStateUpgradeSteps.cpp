#include "state/document/PluginStateVersions.h"

// The table of document upgrade steps: step N rewrites a version-N document into version N + 1. A version
// without a step here is refused when loaded (see PluginStateVersions::checkUpgradable).
PluginStateVersions::UpgradeStep PluginStateVersions::getUpgradeStep (int from)
{
    switch (from)
    {
    default:
        return nullptr;
    }
}
