#include "state/plugin/wave/WaveData.h"
#include "state/plugin/wave/WavePointDescriptor.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "state/types/DiverseTypeDescriptor.h"
#include "state/types/EnumerationTypeDescriptor.h"

#include <memory>
#include <utility>
#include <vector>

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
        breakpoint table can never overflow; the points beyond it are dropped.

        The decoded points stay where the decoder put them, in one shared block, and each point pointer shares
        ownership of it: a large document restores with one allocation per wave rather than one per point.
       Every point still has its own address, and the block lives as long as any of its points is held. */
    void installPointValues (WaveStateModel& wave, std::vector<WavePoint>&& values)
    {
        if (values.size() > static_cast<size_t> (WaveConstants::maxPoints))
        {
            // The room of the dropped points is not kept with the wave.
            values.resize (static_cast<size_t> (WaveConstants::maxPoints));
            values.shrink_to_fit();
        }
        WavePointList points;
        const WavePoint* first = nullptr;
        size_t count = 0;
        if (!values.empty())
        {
            const auto block = std::make_shared<const std::vector<WavePoint>> (std::move (values));
            points.reserve (block->size());
            for (const auto& point : *block)
                points.emplace_back (block, &point);
            first = block->data();
            count = block->size();
        }
        wave.setStoredPoints (std::move (points), first, count);
    }
    /** The list of a wave's points as a document holds it: a list of more than a wave holds is read only
        as far as a wave holds (the decoder notes the rest for the load's warnings, by the wave's path). */
    class PointListDescriptor final : public AbstractStlContainerDescriptor<std::vector<WavePoint>>
    {
    public:
        int getMaximumSize() const override { return WaveConstants::maxPoints; }
        Surplus getSurplus() const override { return Surplus::points; }
    };

    const TypeDescriptor& pointListDescriptor()
    {
        static const PointListDescriptor descriptor;
        return descriptor;
    }

    /** The wave's points. */
    class PointsMember final : public ClassDescriptor<WaveStateModel>::AccessorMember<std::vector<WavePoint>>
    {
    public:
        explicit PointsMember (ClassDescriptor<WaveStateModel>& owner)
            : AccessorMember ("points", pointListDescriptor(), pointValues, installPointValues, &owner)
        {
        }

        void accept (ValueVisitor& visitor, void* object) const override
        {
            auto& wave = *fromDescribedPointer<WaveStateModel> (object);
            auto values = pointValues (wave);
            // The points are in order, not where a document stored them: a visitor that writes back what a
            // load kept in a point finds it by the place the point was read from.
            std::vector<int> places;
            if (const auto& stored = wave.getData()->places;
                stored != nullptr && visitor.takesStoredEntries())
            {
                places.reserve (wave.getPoints().size());
                for (const auto& point : wave.getPoints())
                    places.push_back (stored->placeOf (point.get()));
                visitor.nameStoredEntries (places.data(), places.size());
            }
            visitor.visitVariable (*this, toDescribedPointer (&values));
            if (!visitor.changesValues() && !visitor.writesValues())
                return;
            installPointValues (wave, std::move (values));
        }
    };
} // namespace

const TypeDescriptor& WaveStateModel::getStaticTypeDescriptor()
{
    static const auto* descriptor = []
    {
        ClassDescriptorBuilder<WaveStateModel> builder ("WaveStateModel");
        auto& owner = builder.get();
        auto* points = new PointsMember (owner);
        owner.adoptMember (points);
        owner.addMember (points);
        return builder.build();
    }();
    return *descriptor;
}

const TypeDescriptor& WaveData::getStaticTypeDescriptor()
{
    static const NullDescriptor descriptor ("WaveData");
    return descriptor;
}
} // namespace wr
