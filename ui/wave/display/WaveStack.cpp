#include "ui/wave/display/WaveStack.h"

#include "ui/toolkit/core/SpareImages.h"
#include "ui/wave/display/WaveCurve.h"

#include <utility>

namespace wr
{
WaveStack::WaveStack (const UicCarrier& carrier)
    : QvComponent (carrier), m_clock ([] { return juce::Time::getMillisecondCounter(); })
{
    setInterceptsMouseClicks (false, false);
    m_entries.max_load_factor (1.0f);
    m_nextEntry = m_entries.end();
}

WaveStack::~WaveStack()
{
    // The graphics draws into the image it refers to: it goes first.
    m_renderGraphics.reset();
    // The next panel's stack, built at once on a band switch, takes them instead of faulting in new ones.
    SpareImages::giveBack (std::move (m_renderImage));
    SpareImages::giveBack (std::move (m_shownImage));
}

void WaveStack::addWave (int id, WaveStateModel& wave)
{
    if (m_entries.count (id) != 0)
        return;
    m_entries.emplace (id, Entry{id, &wave, nullptr, -1.0f});
    // A new entry invalidates the walk of a running pass: the next paint starts over.
    m_renderGraphics.reset();
    m_dirty = true;
}

WaveStack::Entry* WaveStack::find (int id)
{
    const auto it = m_entries.find (id);
    return it != m_entries.end() ? &it->second : nullptr;
}

WaveCurve* WaveStack::findCurve (int id) const
{
    const auto it = m_entries.find (id);
    return it != m_entries.end() ? it->second.curve.get() : nullptr;
}

int WaveStack::getNumCurves() const
{
    int count = 0;
    for (const auto& [id, entry] : m_entries)
        count += entry.curve != nullptr ? 1 : 0;
    return count;
}

WaveCurve* WaveStack::createOrGetWaveCurve (int id)
{
    auto* entry = find (id);
    if (entry == nullptr)
        return nullptr;
    if (entry->curve == nullptr)
    {
        auto curve = std::make_shared<WaveCurve> (this, entry->id, *entry->wave);
        curve->setMargins ({0, curve->getMargins().getLeft(), 0, curve->getMargins().getRight()});
        const float ratio = clampRatio (entry->lengthRatio);
        if (ratio != curve->getPeriodWidth())
            curve->setPeriodWidth (ratio);
        curve->setSize (getWidth(), getHeight());
        // A background wave changed by a load or another instance must show without other help.
        curve->setOnPathChanged (
            [this]
            {
                m_dirty = true;
                repaint();
            });
        entry->curve = std::move (curve);
    }
    m_dirty = true;
    repaint();
    return entry->curve.get();
}

void WaveStack::releaseWaveCurve (int id)
{
    if (auto* entry = find (id))
    {
        entry->curve.reset();
        m_dirty = true;
        repaint();
    }
}

void WaveStack::setLengthRatio (int id, float ratio)
{
    auto* entry = find (id);
    if (entry == nullptr)
        return;
    entry->lengthRatio = ratio;
    if (entry->curve == nullptr)
        return;
    m_dirty = true;
    const float clamped = clampRatio (ratio);
    if (clamped != entry->curve->getPeriodWidth())
        entry->curve->setPeriodWidth (clamped);
    repaint();
}

void WaveStack::resized()
{
    for (auto& [id, entry] : m_entries)
        if (entry.curve != nullptr)
            entry.curve->setSize (getWidth(), getHeight());
    m_dirty = true;
}

void WaveStack::startPass (float scale)
{
    m_renderGraphics.reset();
    const int width = std::max (1, (int)((float)getWidth() * scale));
    const int height = std::max (1, (int)((float)getHeight() * scale));
    // The image the last pass but one drew is drawn over when its size still fits, cleared.
    if (m_renderImage.isValid() && m_renderImage.getWidth() == width && m_renderImage.getHeight() == height)
        m_renderImage.clear (m_renderImage.getBounds());
    else
        m_renderImage = SpareImages::take (juce::Image::ARGB, width, height, true);
    m_renderGraphics = std::make_unique<juce::Graphics> (m_renderImage);
    m_renderGraphics->addTransform (juce::AffineTransform::scale (scale));
    m_dirty = false;
    m_nextEntry = m_entries.begin();
    m_remaining = (int)m_entries.size();
    m_drawnInPass = 0;
}

void WaveStack::paint (juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (scale != m_renderScale)
    {
        m_renderScale = scale;
        m_dirty = true;
    }
    if (m_dirty)
        startPass (scale);

    const auto start = m_clock();
    bool workLeft = false;
    while (m_remaining > 0 && m_renderGraphics != nullptr)
    {
        if (auto& curve = m_nextEntry->second.curve)
        {
            curve->paint (*m_renderGraphics);
            ++m_drawnInPass;
        }
        ++m_nextEntry;
        --m_remaining;
        if (m_remaining > 0 && m_clock() - start >= passBudgetMilliseconds)
        {
            workLeft = true;
            break;
        }
    }
    if (m_remaining <= 0 && m_renderGraphics != nullptr)
    {
        m_renderGraphics.reset();
        // The finished picture is shown; the one it replaces is the next pass's to draw into.
        std::swap (m_shownImage, m_renderImage);
    }

    if (m_drawnInPass > 0 && m_shownImage.isValid())
    {
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageTransformed (m_shownImage, juce::AffineTransform::scale (1.0f / scale));
    }
    if (workLeft)
        repaint();
}
} // namespace wr
