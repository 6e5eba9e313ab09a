#pragma once

#include "dsp/block/AudioBlock.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace wr
{
/** The vector scope's picture: 200 x 100 cells, each the brightness (0 ... 255) of the latest mark. The
    audio thread marks cells, the editor reads them (and may take them, reading and clearing at once);
    every cell is an atomic byte, so neither side ever waits or reads a torn value. */
class VectorScopeGrid
{
public:
    static constexpr int width = 200;
    static constexpr int height = 100;

    void mark (int x, int y) noexcept { cell (x, y).store (255, std::memory_order_relaxed); }
    std::uint8_t read (int x, int y) const noexcept { return cell (x, y).load (std::memory_order_relaxed); }
    std::uint8_t take (int x, int y) noexcept { return cell (x, y).exchange (0, std::memory_order_relaxed); }
    void clear() noexcept;

private:
    std::atomic<std::uint8_t>& cell (int x, int y) noexcept
    {
        return m_cells[static_cast<size_t> (y * width + x)];
    }
    const std::atomic<std::uint8_t>& cell (int x, int y) const noexcept
    {
        return m_cells[static_cast<size_t> (y * width + x)];
    }

    std::array<std::atomic<std::uint8_t>, width * height> m_cells{};
};

/** Draws a stereo block into the vector scope: each left/right pair becomes a point at the radius of its
    level (clipped to 1) and its stereo angle turned by 45 degrees, so that mono points straight up, a
    left-only signal to the upper left and a right-only one to the upper right; out-of-phase pairs fold
    into the upper half. Audio thread; never allocates. */
class VectorScopeProcessor
{
public:
    explicit VectorScopeProcessor (VectorScopeGrid& grid) noexcept : m_grid (grid) {}

    void process (const StereoBlock& block, int numSamples) noexcept;

    /** The cell a left/right pair marks. */
    static std::pair<int, int> cellOf (float left, float right) noexcept;

private:
    VectorScopeGrid& m_grid;
};
} // namespace wr
