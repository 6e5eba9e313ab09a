/*
 * Turns a wave's points into either one constant level or a sampled table with cubic segments. A
 * model change sets the dirty flag and raises the owner's change flag; a later update decides
 * between constant and render and records which points the result came from. A render goes through
 * the shared buffer, is cleaned of non-finite samples and then handed to the virtual
 * storeRendered, where WaveCubic adds segments and position lists. The buffer must therefore be
 * set before update can render a table.
 */
#include "modulation/wave/Wave.h"

#include "modulation/wave/WaveProcessor.h"
#include "modulation/wave/WaveShapeAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wr
{
Wave::Wave (WaveStateModel& model, WaveData& data) : m_data (&data), m_key (model.m_index), m_model (&model)
{
    model.addListener (this);
}

Wave::~Wave() = default;

void Wave::stateChanged (const StateUpdateContext& context, StateModel&)
{
    // A whole loaded document arrives with its waves already rendered. Its load may also switch the wave's
    // rendering on while the wave is still dirty from before, so the owner is told in either case.
    if (context.getKind() != StateUpdateContext::Kind::forced)
        m_dirty = true;
    raiseChangeFlag();
}

void Wave::update()
{
    WaveData& data = *m_data;
    // A load whose receiver keeps its rendering makes none: the receiver checks its own against these points.
    if (data.keepsReceiverRendering)
    {
        m_dirty = false;
        return;
    }
    // A clean wave gets here only to serve a requested check. The request is used up by this one
    // comparison; if the points differ, the code below renders as if the wave were dirty.
    if (!m_dirty)
    {
        if (!data.checkRendering)
            return;
        data.checkRendering = false;
        if (holdsRendering())
            return;
    }
    const WavePointList& points = m_model->getPoints();
    float y0 = 0.0f;
    bool needsRender = false;
    if (!points.empty())
    {
        y0 = points.front()->y;
        // Measures how far the points stray from the first one. Levels 0.5, 0.5, 0.5 give 0, so
        // the wave is stored as the constant 0.5 with no table; 0.5, 0.8 gives about 0.3 and needs
        // a render.
        float largest = 0.0f;
        for (const auto& p : points)
            largest = std::max (largest, std::abs (p->y - y0));

        needsRender = largest > 0.0f;
        if (!needsRender && m_provider != nullptr)
        {
            // Equal points still form a ramp when the next wave starts elsewhere: a flat 0.5
            // followed by 0.0 must be rendered, while one followed by 0.5 remains constant.
            const float next = m_provider->getNextWaveY();
            needsRender = next != y0 || std::isnan (next) || std::isnan (y0);
        }
        // Without a buffer there is nowhere to render, so the wave falls back to the level of its
        // first point.
        needsRender = needsRender && m_renderBuffer != nullptr;
    }

    // A wave whose tables are delivered and have not arrived stays dirty, as it is, until they do.
    if (needsRender && m_waitsForTables && (data.floatTable == nullptr || data.cubicTable == nullptr))
    {
        m_dirty = true;
        return;
    }
    // Cleared only after the wait above, which has to leave both the dirty state and a pending
    // check untouched.
    m_dirty = false;
    data.checkRendering = false;

    if (points.empty())
    {
        data.rendered = false;
        data.constantValue = 0.0f;
        storeConstant (0.0f);
    }
    else if (needsRender)
    {
        render (points);
    }
    else
    {
        // A corrupt document may carry a non-finite level; the oscillators must never read one.
        const float constant = std::isfinite (y0) ? y0 : 0.0f;
        data.rendered = false;
        data.constantValue = constant;
        storeConstant (constant);
    }

    // Runs after the branches because it reads the lastSample or constantValue they have just set.
    data.endValue =
        WaveShapeAnalysis::findEndValue (points, data.rendered ? data.lastSample : data.constantValue);
    if (!std::isfinite (data.endValue))
        data.endValue = 0.0f;
    // Remembers the model data behind this result, which holdsRendering later compares with the
    // current data.
    data.setRenderedFrom (m_model->getData());
}

bool Wave::holdsRendering() const
{
    // What the next wave's level adds to a render is not recorded with it.
    const auto& from = m_data->renderedFrom;
    if (from == nullptr || m_provider != nullptr)
        return false;
    const auto& current = m_model->getData();
    // The same data object settles it at once; otherwise the points are compared, so a reloaded
    // but identical wave is not rendered again.
    return from == current || WaveStateModel::samePoints (from->points, current->points);
}

void Wave::render (const WavePointList& points)
{
    WaveData& data = *m_data;
    if (data.floatTable == nullptr || data.cubicTable == nullptr)
        makeTables();

    data.rendered = true;
    m_table.build (points, 1, m_provider.get());

    // Caps the work at one period when the shared buffer is longer.
    const int length =
        static_cast<int> (std::min<std::int64_t> (m_renderBufferLength, WaveConstants::periodLength));
    m_table.render (m_renderBuffer, length);
    // Has to precede the lines below: the first and last sample, the float table and the cubic
    // segments are all taken from this buffer.
    for (int k = 0; k < length; ++k)
        if (!std::isfinite (m_renderBuffer[k]))
            m_renderBuffer[k] = 0.0f;

    data.firstSample = m_renderBuffer[0];
    data.lastSample = m_renderBuffer[length - 1];
    storeRendered();
}

void Wave::storeRendered()
{
    std::memcpy (m_data->floatTable->data, m_renderBuffer, sizeof (float) * WaveConstants::periodLength);
}

void Wave::storeConstant (float) {}

void Wave::makeTables()
{
    WaveProcessor::allocateOctaveStorage (*m_data);
}

//==============================================================================
WaveCubic::~WaveCubic() = default;

void WaveCubic::storeRendered()
{
    // The base copies the buffer into the float table first, since the segments are computed from
    // that table.
    Wave::storeRendered();

    WaveData& data = *m_data;
    const float* samples = data.floatTable->data;
    Math::CubicSegment* segments = data.cubicTable->data;
    WaveShapeAnalysis::fillCubicSegments (samples, segments, WaveConstants::periodLength);

    const WavePointList& points = m_model->getPoints();
    if (collectJumps && data.jumpPositions != nullptr)
    {
        // The jumps modify segments that already exist, so they are applied after
        // fillCubicSegments.
        WaveShapeAnalysis::findJumpPositions (points, *data.jumpPositions);
        WaveShapeAnalysis::applyJumpsToSegments (*data.jumpPositions, samples, segments,
                                                 WaveConstants::periodLength);
    }

    if (collectZeroBreakpoints && data.zeroBreakpoints != nullptr)
        WaveShapeAnalysis::findZeroBreakpoints (
            points, *data.zeroBreakpoints,
            std::max<size_t> (data.zeroBreakpoints->capacity(), positionListCapacity));
}

void WaveCubic::makeTables()
{
    // Replaces both tables even if just one was missing. Another holder of a former table keeps it
    // alive through its shared pointer.
    m_data->floatTable = std::make_shared<WaveData::FloatTable> (WaveData::FloatTable::ForOverwrite{});
    m_data->cubicTable = std::make_shared<WaveData::CubicTable> (WaveData::CubicTable::ForOverwrite{});
}

void WaveCubic::storeConstant (float)
{
    // A constant wave has neither jumps nor zero breakpoints, so positions left by an earlier
    // render are removed. The tables keep their old content; data.rendered, false by now, marks
    // them as not in use.
    if (collectJumps && m_data->jumpPositions != nullptr)
        m_data->jumpPositions->clear();
    if (collectZeroBreakpoints && m_data->zeroBreakpoints != nullptr)
        m_data->zeroBreakpoints->clear();
}

void WaveCubic::enableJumpPositions()
{
    collectJumps = true;
    auto list = std::make_shared<WaveData::PositionList>();
    // Reserved here so that a render can store up to 500 positions without allocating. The list is
    // empty until the next render fills it.
    list->reserve (positionListCapacity);
    m_data->jumpPositions = std::move (list);
}

void WaveCubic::enableZeroBreakpoints()
{
    collectZeroBreakpoints = true;
    auto list = std::make_shared<WaveData::PositionList>();
    list->reserve (positionListCapacity);
    m_data->zeroBreakpoints = std::move (list);
}
} // namespace wr
