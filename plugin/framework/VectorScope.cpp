/*
 * Turns each finite left/right pair into one grid cell and marks it at full brightness.
 */
#include "plugin/framework/VectorScope.h"

#include <algorithm>
#include <cmath>

namespace wr
{
void VectorScopeGrid::clear() noexcept
{
    for (auto& c : m_cells)
        c.store (0, std::memory_order_relaxed);
}

std::pair<int, int> VectorScopeProcessor::cellOf (float left, float right) noexcept
{
    // Turned by 45 degrees: the side signal runs across, the mid signal up.
    constexpr float half = 0.70710678f;
    const float across = (right - left) * half;
    const float up = std::abs ((left + right) * half);
    const float r = std::sqrt (across * across + up * up);
    // One factor scales both axes, so a loud pair keeps its angle: 1 and 1 give an up of 1.414,
    // scaled back to about 1, and the clamp below holds it in row 99.
    const float scale = r > 1.0f ? 1.0f / r : 1.0f;
    const float x = across * scale, y = up * scale;
    const int column = std::clamp (static_cast<int> ((x + 1.0f) * 0.5f * VectorScopeGrid::width), 0,
                                   VectorScopeGrid::width - 1);
    const int row =
        std::clamp (static_cast<int> (y * VectorScopeGrid::height), 0, VectorScopeGrid::height - 1);
    return {column, row};
}

void VectorScopeProcessor::process (const StereoBlock& block, int n) noexcept
{
    // A constant block is read from sample 0 alone, so one mark stands for all n samples.
    const int count = block.perSample ? n : 1;
    for (int i = 0; i < count; ++i)
    {
        const float l = block.left[i], r = block.right[i];
        // Converting a NaN to an integer cell index would be undefined.
        if (!std::isfinite (l) || !std::isfinite (r))
            continue;
        const auto [x, y] = cellOf (l, r);
        m_grid.mark (x, y);
    }
}
} // namespace wr
