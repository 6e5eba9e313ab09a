#pragma once

#include "runtime/events/EventDispatcher.h"
#include "ui/modules/time/TimeWaveScale.h"
#include "ui/panels/WarpelUi.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/wave/display/WaveTimeDisplays.h"

namespace wr
{
class LabelElement;
class WaveYLabels;

/** The Time module's wave panel: the wave's vertical axis in time (the top no offset, the bottom the largest
    offset of the band's time range), a background that shows the LFO's period against that range, and a
    note that the module does nothing while the host is stopped. Follows the host's tempo on the editor's
    tick, and its start and stop through the audio side's transport events. */
class TimeWarpelWaveUi : public WarpelWaveUi, public TimerSlave
{
public:
    TimeWarpelWaveUi (const WarpelUiContext& context, int band, const WarpelSectionConfig* section,
                      bool enlarged, std::function<void()> zoom, WaveTimeOffset* offsetDisplay);
    ~TimeWarpelWaveUi() override;

    /** The controls strip's offset display, which shows the same ratio (none while the strip is gone). */
    void setTimeOffsetDisplay (WaveTimeOffset* display);

    const TimeWaveScale::Result& getScale() const noexcept { return m_scale; }
    WaveYLabels* getYLabels() const noexcept { return m_yLabels; }
    WaveTimeBackground* getTimeBackground() const noexcept { return m_background; }
    LabelElement* getBypassLabel() const noexcept { return m_bypassLabel; }

    void timerCallback() override;

protected:
    void createUi() override;
    void registerStateListeners() override;

private:
    void updateScale();
    void updateBypassLabel();
    void showBypassLabel (bool stopped);
    float readTempo() const;

    juce::Component::SafePointer<WaveTimeOffset> m_offsetDisplay;
    Observed<WaveTimeBackground> m_background = nullptr;
    Observed<WaveYLabels> m_yLabels = nullptr;
    Observed<LabelElement> m_bypassLabel = nullptr;
    TimeWaveScale::Result m_scale;
    float m_lastTempo = 0.0f;
    std::unique_ptr<EventResponder> m_transportEvents;
};

/** The Time module's panel: the band's time range and step mode, the offset strip below them, and the time
    wave panel. */
class TimeWarpelUi : public WarpelUiBandSplitted
{
public:
    explicit TimeWarpelUi (const WarpelUiContext& context);

    /** The offset strip while the controls strip exists. */
    WaveTimeOffset* getTimeOffsetDisplay() const noexcept { return m_offsetDisplay.getComponent(); }

protected:
    void createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                         ListenerArray& listeners) override;
    std::unique_ptr<juce::Component> createWaveUi (ListenerArray& listeners,
                                                   std::function<void()> toggle) override;
    void removeControls() override;
    void waveUiKept (WarpelWaveUi& waveUi) override;
    void waveUiShownAgain() override;

private:
    juce::Component::SafePointer<WaveTimeOffset> m_offsetDisplay;
};
} // namespace wr
