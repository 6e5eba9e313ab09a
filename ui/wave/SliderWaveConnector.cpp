/*
 * Ties a slider to the mean height of a wave's points, so that moving the slider shifts the whole
 * wave up or down. The connector keeps an unshifted copy of the wave and a running offset; each
 * move rebuilds the wave from these two and then refreshes the slider from the result. Changes
 * from elsewhere arrive through stateChanged(), which takes a new copy and drops a drag in
 * progress. A flag set around the connector's own writes keeps them from being taken for such
 * changes.
 */
#include "ui/wave/SliderWaveConnector.h"

#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/wave/WaveTransactions.h"

#include <cmath>

namespace wr
{
namespace
{
    /** The connector's notice to the wave's listeners: a user-side change of the "connected edit" sub-kind,
        which a wave editor takes as a change made elsewhere. */
    constexpr StateUpdateContext connectedEdit{StateUpdateContext::connectedEditEndDetail << 8};

    constexpr int maxMeanRounds = 20;

    float meanY (const WaveStateModel& wave)
    {
        const auto& points = wave.getPoints();
        // An empty wave counts as centred, which also avoids dividing by zero.
        if (points.empty())
            return 0.0f;
        double sum = 0.0;
        for (const auto& p : points)
            sum += p->y;
        return static_cast<float> (sum / static_cast<double> (points.size()));
    }

    /** Whether the points lie at more than one height. */
    bool isShaped (const WaveStateModel& wave)
    {
        const auto& points = wave.getPoints();
        float largest = 0.0f;
        for (const auto& p : points)
            largest = std::max (largest, std::abs (p->y - points.front()->y));
        return largest > 0.0f;
    }
} // namespace

// Ownership passes to the slider, so the returned reference is valid only while the slider keeps
// the listener. The wave and `other` must outlive it, as the destructor unregisters from both.
SliderWaveConnector& SliderWaveConnector::attach (WaveStateModel& wave, MoveControl& slider,
                                                  SimpleStateModel<bool>* other, Formatter flat,
                                                  Formatter shaped)
{
    auto connector =
        std::make_unique<SliderWaveConnector> (wave, slider, other, std::move (flat), std::move (shaped));
    return static_cast<MouseMovable&> (slider).addOwnedListener (std::move (connector));
}

SliderWaveConnector::SliderWaveConnector (WaveStateModel& wave, MoveControl& slider,
                                          SimpleStateModel<bool>* other, Formatter flat, Formatter shaped)
    : m_wave (wave), m_slider (slider), m_other (other), m_flatFormatter (std::move (flat)),
      m_shapedFormatter (shaped ? std::move (shaped) : m_flatFormatter)
{
    if (m_other != nullptr)
        m_other->addListener (this);
    m_wave.addListener (this);
    takeBaseCopy();
    m_slider.removeListener (this);
    m_slider.addListener (this);
    // The slider's middle stands for a mean of 0.
    m_slider.setDefaultValue (0.5f);
    refresh();
}

SliderWaveConnector::~SliderWaveConnector()
{
    // A drag cut short by the editor closing is still one finished edit.
    m_drag.reset();
    m_slider.removeListener (this);
    m_wave.removeListener (this);
    if (m_other != nullptr)
        m_other->removeListener (this);
}

// The copy and the offset belong together: the offset counts from this copy, so it returns to 0
// whenever the copy is renewed.
void SliderWaveConnector::takeBaseCopy()
{
    m_total = 0.0f;
    m_base.getDirectWaveModifier().assign (m_wave, 0);
    m_base.getDirectWaveModifier().setSelection (nullptr, 0);
}

void SliderWaveConnector::refresh()
{
    m_pointCount = m_wave.getNumPoints();
    m_meanY = meanY (m_wave);
    const bool look = isShaped (m_wave) || (m_other != nullptr && m_other->m_value);

    // The mean's range of -1 ... 1 becomes 0 ... 1: a mean of 0.5 puts the slider at 0.75.
    if (auto* adapter = m_slider.getValueAdapter())
        adapter->setNormalisedValue (m_meanY * 0.5f + 0.5f);

    // The label and front are touched only when the look changes; the flag lets the first call
    // through.
    if (m_hasLook && look == m_look)
        return;
    if (auto* value = dynamic_cast<LabelElement*> (m_slider.findElement ("VALUE")))
        value->setText (LabelText::fromFloat (look ? m_shapedFormatter : m_flatFormatter));
    if (auto* front = m_slider.findElement ("FRONT3"))
    {
        const int state = look ? 1 : 0;
        if (static_cast<int> (front->getAttributeLists().size()) > state && front->getKindIndex() != state)
        {
            front->setKindIndex (state);
            front->repaint();
        }
    }
    m_look = look;
    m_hasLook = true;
}

void SliderWaveConnector::announceEdit()
{
    m_applying = true;
    m_wave.getWaveModifier().notify (connectedEdit);
    m_applying = false;
}

// Shifting the untouched copy keeps the shape when points hit a limit. Heights 0.8 and 0.2 moved
// by 0.5 become 1.0 and 0.7, and moving back restores 0.8 and 0.2, where shifting the clamped
// points would give 0.5 and 0.2.
void SliderWaveConnector::shiftBase()
{
    auto& work = m_work.getDirectWaveModifier();
    work.clear (0);
    for (const auto& p : m_base.getPoints())
        work.addPoint (p->x, juce::jlimit (-1.0f, 1.0f, p->y + m_total), p->factor, 0);
}

void SliderWaveConnector::assignWork()
{
    m_applying = true;
    m_wave.getWaveModifier().assign (m_work, 0);
    m_applying = false;
}

void SliderWaveConnector::dragStarted()
{
    announceEdit();
    m_drag = std::make_unique<WaveUndoableEdit> (m_wave);
}

void SliderWaveConnector::valueChanged (float v)
{
    // A change that comes from no drag, user action or wheel leaves the wave alone and puts the
    // slider back to the wave's mean.
    if (m_drag == nullptr && !m_slider.isFromUser() && !m_slider.isFromWheel())
    {
        refresh();
        return;
    }
    const float target = juce::jlimit (-1.0f, 1.0f, (v - 0.5f) * 2.0f);

    // A single point takes the target height directly and keeps its x and factor; an empty wave
    // gains a point. The copy is renewed by hand because stateChanged() ignores the connector's
    // own writes.
    if (m_pointCount <= 1)
    {
        m_applying = true;
        if (m_pointCount == 1)
        {
            const auto* point = m_wave.getPoints().front().get();
            m_wave.getWaveModifier().changePoint (point, WavePoint{point->x, target, point->factor}, 0);
        }
        else
        {
            m_wave.getWaveModifier().addPoint (0, target, 3, 0);
        }
        m_applying = false;
        takeBaseCopy();
        refresh();
        return;
    }

    if (m_slider.isFromUser())
    {
        // The reset: the points held at a limit keep the mean off the target after one shift; a few more
        // rounds bring it as near as the limits allow.
        float mean = m_meanY;
        // Points at -0.5 and 0.5 with a target of 0.75 first reach 0.25 and 1.0, a mean of 0.625;
        // the next round adds the missing 0.125 and gets 0.6875, and so on towards the target.
        for (int round = 0; round < maxMeanRounds; ++round)
        {
            const float d = target - mean;
            if (d == 0.0f)
                break;
            m_total += d;
            shiftBase();
            mean = meanY (m_work);
        }
        m_meanY = mean;
        announceEdit();
        assignWork();
        refresh();
        return;
    }

    const float step = m_slider.getLastIncrement();
    // Once the mean is at a limit, further steps that way are dropped, so the offset does not grow
    // and a move back takes effect at once.
    if ((step <= 0.0f && m_meanY <= -1.0f) || (step >= 0.0f && m_meanY >= 1.0f))
    {
        refresh();
        return;
    }
    m_total += step;
    shiftBase();
    assignWork();
    refresh();
}

void SliderWaveConnector::dragEnded()
{
    m_drag.reset();
}

// A change of `other` affects only the look, so the copy and a running drag stay as they are.
void SliderWaveConnector::stateChanged (const StateUpdateContext& context, StateModel& node)
{
    if (&node != &m_wave)
    {
        refresh();
        return;
    }
    if (m_applying)
        return; // the connector's own notice or write
    if (context.getKind() != StateUpdateContext::Kind::user && m_drag != nullptr)
    {
        // Someone else's change (the host, a load): what the wave holds now is not this drag's result.
        m_drag->abandon();
        m_drag.reset();
    }
    takeBaseCopy();
    refresh();
}
} // namespace wr
