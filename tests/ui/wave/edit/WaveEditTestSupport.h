#pragma once

#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/tasks/TaskQueue.h"
#include "state/context/BaseContext.h"
#include "state/context/BaseContextData.h"
#include "state/document/WaveSettingsState.h"
#include "support/TemporaryEnvironment.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/wave/edit/WaveEditUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace wr::test
{
using PointValues = std::vector<std::tuple<int, float, int>>;

inline void fillWave (WaveStateModel& wave, const PointValues& points)
{
    auto& modifier = wave.getDirectWaveModifier();
    modifier.clear (0);
    for (const auto& [x, y, f] : points)
        modifier.addPoint (x, y, f, 0);
}

inline PointValues valuesOf (const WaveStateModel& wave)
{
    PointValues values;
    for (const auto& p : wave.getPoints())
        values.emplace_back (p->x, p->y, p->factor);
    return values;
}

inline std::vector<int> xsOf (const WaveStateModel& wave)
{
    std::vector<int> xs;
    for (const auto& p : wave.getPoints())
        xs.push_back (p->x);
    return xs;
}

/** The wave control's side of the commands as a test sets it up: the selection is a list of points of the
    wave, the grid snaps x to eighths of the period and y to quarters, and the selection's own transforms are
    counted. */
class TestEditControl : public WaveEditUtil::Control
{
public:
    explicit TestEditControl (WaveStateModel& w) : wave (w) {}

    void select (std::initializer_list<int> indices)
    {
        selection.clear();
        for (int i : indices)
            selection.push_back (wave.getPoints()[static_cast<size_t> (i)].get());
    }

    std::vector<WavePointRef> getSelectedPoints() const override
    {
        // The selection follows replaced points through the wave's record, as the control's does.
        if (auto record = wave.getSelection(); record != nullptr && !selection.empty())
            return record->selectedPoints;
        return selection;
    }
    bool hasSelectionOverlay() const override { return !selection.empty(); }
    WaveSelectionData buildSelectionData (const WavePointList&,
                                          const std::vector<WavePointRef>& chosen) const override
    {
        WaveSelectionData record;
        record.selectedPoints = chosen;
        return record;
    }
    void moveSelection (float dx, float dy) override { moves.emplace_back (dx, dy); }
    void flipSelectionHorizontally() override { ++horizontalFlips; }
    void flipSelectionVertically() override { ++verticalFlips; }
    int snapX (int x) const override { return (x + 512) / 1024 * 1024; }
    float snapY (float y) const override { return std::round (y * 4.0f) / 4.0f; }
    bool isFirstPointAnchored() const override { return anchored; }

    WaveStateModel& wave;
    std::vector<WavePointRef> selection;
    std::vector<std::pair<float, float>> moves;
    int horizontalFlips = 0;
    int verticalFlips = 0;
    bool anchored = false;
};

/** A base context whose event factory posts into a queue the test drains (the tips and messages the
    commands post), with a UI context over it. */
class EditContext
{
public:
    EditContext()
    {
        queue.addSharedFactory (*base.getCollectingEventFactory());
        base.getCollectingEventFactory()->setEnabled (true);
        auto data = std::make_unique<UiContextData> (&base);
        data->setUserQueue (&queue);
        context = std::make_unique<UiContext> (std::move (data));
        carrier = UicCarrier (&base, context.get());
    }

    ~EditContext()
    {
        context.reset();
        queue.removeFactory (*base.getCollectingEventFactory());
    }

    /** The messages delivered by one drain of the queue. */
    std::vector<juce::String> drain()
    {
        messages.clear();
        queue.executeAll();
        return messages;
    }

    BaseContext base{std::make_unique<BaseContextData>()};
    TaskQueue queue{64};
    std::vector<juce::String> messages;
    std::unique_ptr<EventResponder> recorder =
        EventResponder::callFunctionOn (*base.getEventDispatcher(), {tipActionId},
                                        [this] (const Event& e) { messages.push_back (e.getStringValue()); });
    std::unique_ptr<UiContext> context;
    UicCarrier carrier;
};
} // namespace wr::test
