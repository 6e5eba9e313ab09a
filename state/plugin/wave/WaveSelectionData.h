#pragma once

#include "state/plugin/wave/WavePoint.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace wr
{
/** The wave editor's selection on a wave. It travels inside the wave's data, so undo and redo restore it with
    the points. The wave model copies and replaces it whole and never looks inside; the editor gives the
    members their meaning.
*/
class WaveSelectionData
{
public:
    /** A rectangle in wave units (x, y, width, height). */
    struct Bounds
    {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    using Position = std::pair<float, float>;

    /** The selection rectangle: origin at corners[3], size corners[1] - corners[3]. */
    Bounds bounds;

    /** The extreme position of the selected points in each corner handle's directions. */
    std::vector<Position> corners;

    /** Index in the wave, when the selection was taken, of every point that takes part in ordering points of
        equal x (points of factor 0, and a pinned first point, have none). */
    std::map<WavePointRef, std::int32_t> ranks;

    std::vector<WavePointRef> selectedPoints;

    /** One per selected point: its position when the selection was taken. */
    std::vector<Position> positions;

    /** One per selected point: its factor when the selection was taken. */
    std::vector<std::int32_t> factors;

    /** Carries a point's rank over to the point that replaced it (an edit made a changed copy). With no new
        point, only the old point's entry goes. */
    static void movePointState (WaveSelectionData& selection, WavePointRef oldPoint, WavePointRef newPoint);

    /** Gives every point of the range a rank (0 when it had none), then hands the range's ranks back sorted,
        so the i-th point of the range gets the i-th smallest rank. */
    static void addPoints (WaveSelectionData& selection, const std::vector<WavePointRef>& points);
};
} // namespace wr
