/*
 * Finds the function that turns a document of one version into the next. The functions sit in one
 * table in version order, so a step is found by its distance from the first version. Both the
 * check before loading and the registration of versions ask here, and a null answer tells them
 * that no step exists.
 */
#include "state/document/PluginStateVersions.h"

#include "state/upgrade/DocumentUpgradeSteps.h"

#include <iterator>

namespace wr
{
// The table of document upgrade steps: step N rewrites a version-N document into version N + 1. A version
// without a step here is refused when loaded (see PluginStateVersions::checkUpgradable).
PluginStateVersions::UpgradeStep PluginStateVersions::getUpgradeStep (int from)
{
    static constexpr UpgradeStep steps[] = {
        &upgrade14To15, &upgrade15To16, &upgrade16To17, &upgrade17To18, &upgrade18To19, &upgrade19To20,
        &upgrade20To21, &upgrade21To22, &upgrade22To23, &upgrade23To24, &upgrade24To25, &upgrade25To26,
        &upgrade26To27, &upgrade27To28, &upgrade28To29, &upgrade29To30, &upgrade30To31, &upgrade31To32,
        &upgrade32To33, &upgrade33To34, &upgrade34To35, &upgrade35To36, &upgrade36To37, &upgrade37To38,
        &upgrade38To39, &upgrade39To40, &upgrade40To41, &upgrade41To42, &upgrade42To43, &upgrade43To44,
        &upgrade44To45, &upgrade45To46, &upgrade46To47, &upgrade47To48, &upgrade48To49, &upgrade49To50,
        &upgrade50To51, &upgrade51To52, &upgrade52To53, &upgrade53To54, &upgrade54To55, &upgrade55To56,
        &upgrade56To57, &upgrade57To58, &upgrade58To59, &upgrade59To60, &upgrade60To61, &upgrade61To62,
        &upgrade62To63, &upgrade63To64, &upgrade64To65, &upgrade65To66, &upgrade66To67, &upgrade67To68,
        &upgrade68To69, &upgrade69To70, &upgrade70To71,
    };
    constexpr int firstStep = 14;
    // Entry 0 upgrades from 14, so 57 entries reach 71. Raising kCurrentVersion without appending
    // a step stops the build here, but steps in a wrong order would go unnoticed.
    static_assert (firstStep + static_cast<int> (std::size (steps)) == kCurrentVersion);
    if (from < firstStep || from >= kCurrentVersion)
        return nullptr;
    return steps[from - firstStep];
}
} // namespace wr
