/*
 * Converts wave positions to pixels and back by scaling over the control's current size less the
 * wave insets. Both directions rest on the same inner width and height, so a change to one formula
 * needs its counterpart in the other. Only the way back clamps. The mouse area has its own insets
 * and is tested apart from the drawing area.
 */
#include "ui/wave/display/WaveGuiUtil.h"

#include <algorithm>
#include <cmath>

namespace wr
{
WaveGuiUtil::WaveGuiUtil (const UicCarrier& carrier, WaveStateModel& wave, juce::Component& control)
    : UicCarrier (carrier), m_wave (wave), m_component (control)
{
}

WaveGuiUtil::~WaveGuiUtil() = default;

int WaveGuiUtil::getInnerWidth() const noexcept
{
    return m_component.getWidth() - m_waveInsets.getLeft() - m_waveInsets.getRight();
}

int WaveGuiUtil::getInnerHeight() const noexcept
{
    return m_component.getHeight() - m_waveInsets.getTop() - m_waveInsets.getBottom();
}

float WaveGuiUtil::toPixelX (float waveX) const noexcept
{
    return (float)m_waveInsets.getLeft() + (float)getInnerWidth() * waveX / (float)periodLength;
}

float WaveGuiUtil::toPixelY (float waveY) const noexcept
{
    // Pixels grow downwards and wave values upwards. With a top inset of 11 and an inner height of
    // 200, a value of 0.5 lands at 11 + 0.25 * 200 = 61.
    return (float)m_waveInsets.getTop() + (0.5f - waveY * 0.5f) * (float)getInnerHeight();
}

juce::Point<float> WaveGuiUtil::toPixel (WavePosition position) const noexcept
{
    return {toPixelX ((float)position.x), toPixelY (position.y)};
}

juce::Point<int> WaveGuiUtil::toRoundedPixel (WavePosition position) const noexcept
{
    const auto p = toPixel (position);
    return {(int)std::lround (p.x), (int)std::lround (p.y)};
}

std::optional<WavePosition> WaveGuiUtil::toWavePosition (juce::Point<int> pixel) const noexcept
{
    const int width = getInnerWidth();
    const int height = getInnerHeight();
    if (width < 1 || height < 1)
        return std::nullopt;
    // 64-bit: a pointer far outside the control times 8192 leaves the int range.
    const auto x = ((std::int64_t) (pixel.x - m_waveInsets.getLeft()) * periodLength) / width;
    // The inverse of `toPixelY`: with an inset of 11 and a height of 200, pixel 61 gives (11 - 61)
    // / 100 + 1 = 0.5.
    const float y = (float)(m_waveInsets.getTop() - pixel.y) / ((float)height * 0.5f) + 1.0f;
    return WavePosition{(int)std::clamp<std::int64_t> (x, 0, periodLength), std::clamp (y, -1.0f, 1.0f)};
}

bool WaveGuiUtil::isInMouseArea (juce::Point<int> pixel) const noexcept
{
    // The left and top edges count as inside, the right and bottom ones do not: without insets, a
    // width of 100 takes x from 0 to 99.
    return pixel.x >= m_mouseInsets.getLeft() && pixel.y >= m_mouseInsets.getTop() &&
           pixel.x < m_component.getWidth() - m_mouseInsets.getRight() &&
           pixel.y < m_component.getHeight() - m_mouseInsets.getBottom();
}
} // namespace wr
