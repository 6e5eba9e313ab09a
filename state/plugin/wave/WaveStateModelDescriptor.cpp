#include "state/plugin/wave/WaveData.h"
#include "state/plugin/wave/WavePointDescriptor.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "state/types/DiverseTypeDescriptor.h"
#include "state/types/EnumerationTypeDescriptor.h"

#include <algorithm>

namespace wr
{
const TypeDescriptor& getWavePointDescriptor()
{
    static const auto* descriptor = ClassDescriptorBuilder<WavePoint> ("Point")
                                        .member ("x", &WavePoint::x)
                                        .member ("y", &WavePoint::y)
                                        .member ("factor", &WavePoint::factor)
                                        .build();
    return *descriptor;
}

namespace
{
std::vector<WavePoint> pointValues (const WaveStateModel& wave)
{
    std::vector<WavePoint> values;
    values.reserve (wave.getPoints().size());
    for (const auto& p : wave.getPoints())
        values.push_back (*p);
    return values;
}

/** A decoded wave keeps at most the point limit, whatever document it came from, so that its
    breakpoint table can never overflow; the points beyond it are dropped. */
void installPointValues (WaveStateModel& wave, const std::vector<WavePoint>& values)
{
    const size_t kept = std::min (values.size(), static_cast<size_t> (WaveConstants::maxPoints));
    WavePointList points;
    points.reserve (kept);
    for (size_t i = 0; i < kept; ++i)
        points.push_back (std::make_shared<const WavePoint> (values[i]));
    wave.setPoints (std::move (points));
}
} // namespace

const TypeDescriptor& WaveStateModel::getStaticTypeDescriptor()
{
    static const auto* descriptor =
        ClassDescriptorBuilder<WaveStateModel> ("WaveStateModel")
            .accessor<std::vector<WavePoint>> ("points", pointValues, installPointValues)
            .build();
    return *descriptor;
}

const TypeDescriptor& WaveData::getStaticTypeDescriptor()
{
    static const NullDescriptor descriptor ("WaveData");
    return descriptor;
}
} // namespace wr
