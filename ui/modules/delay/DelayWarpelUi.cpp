/*
 * Builds the Delay strip for one band and labels the wave's value axis with that band's centre
 * delay time. createControls places the controls from left to right, each column starting a gap
 * after the one before. placeWaveUi finds the labels in a new wave panel and registers a listener
 * that rewrites them when the time centre changes; waveUiShownAgain just finds the labels of a
 * kept panel again. The lookup of the band can yield null, in which case there are no controls and
 * no labels.
 */
#include "ui/modules/delay/DelayWarpelUi.h"

#include "plugin/params/ChoiceReadings.h"
#include "plugin/registry/ValueFormatters.h"
#include "state/document/PluginState.h"
#include "state/schema/modules/ModuleStateEnums.h"
#include "texts/Texts.h"
#include "ui/panels/WarpelStrip.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/panels/wave/WavePanelModel.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/RangeSliderControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/toolkit/menus/MenuBuilder.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/wave/display/WaveAxisLabels.h"

#include <algorithm>

namespace wr
{
namespace
{
    /** The note values in one column, in groups of three, two, three, four, two, three, two and one. */
    juce::PopupMenu createTimeCenterMenu (const UicCarrier& carrier)
    {
        MenuBuilder builder (carrier);
        // Runs on across the groups rather than restarting in each, so the item order is the order
        // of the delay time values. The group sizes add up to 20, which gives the values 0 to 19;
        // another choice needs its place in the sizes too.
        int value = 0;
        for (int groupSize : {3, 2, 3, 4, 2, 3, 2, 1})
        {
            // Puts a separator before each group but the first: the first one comes before value
            // 3, the next before value 5.
            if (value > 0)
                builder.addSeparator();
            for (int i = 0; i < groupSize; ++i)
                builder.addItem (ChoiceReadings::delayTime (static_cast<float> (value++)));
        }
        return builder.takeMenu();
    }

    // May return null, so callers check the result before they bind anything to it.
    DelayWarpelBandState* delayBand (PluginState& document, int band)
    {
        return document.delay.getTypedBand (band);
    }
} // namespace

DelayWarpelUi::DelayWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}

DelayWarpelUi::~DelayWarpelUi() = default;

void DelayWarpelUi::createControls (Box*, WarpelControlFactory& factory, AttachLayout& layout, ListenerArray&)
{
    auto* band = delayBand (getDocument(), getBand());
    if (band == nullptr)
        return;
    const auto& texts = Texts::get();
    const WarpelStrip strip (layout);
    constexpr int rowHeight = WarpelStrip::rowHeight;

    // This menu sets the width of the first column: the range slider below copies its x and width,
    // and the next column starts at 125 plus the gap.
    auto* menu = factory.addMenu ({0, 0, 125, rowHeight}, ControlCorners::all, band->delayTimeCenter,
                                  "Time Center", {});
    menu->setMenu (createTimeCenterMenu (*this));

    // Both handles read as the module's description says (the LP never below the HP).
    auto* range = factory.addHorizontalBandSlider (
        {menu->getX(), strip.lowerRowY, menu->getWidth(), rowHeight}, ControlCorners::all, {},
        band->feedbackHp, {}, "HP", band->feedbackLp, {}, "LP", texts.warpelRackDelayFilterSlider.text);
    // The slider carries two parameters, so the dot is told which one it stands for: the HP state,
    // at the slider's top left.
    factory.addParameterDot (range, &band->feedbackHp, TopLeft (2, 2));

    auto* stereo = factory.createHorizontalSlider (
        {menu->getRight() + strip.gap, 0, 74, rowHeight}, ControlCorners::all, band->stereoOffset, true,
        ValueFormatters::formatSideMultiplier, "Stereo Offset", {});
    auto* pingPong = factory.addBoolOption ({stereo->getX(), strip.lowerRowY, 74, rowHeight},
                                            ControlCorners::all, band->pingPong, false, "Ping-Pong", {});

    // The numbers passed to addSectionSlider are section indices, not positions: from left to
    // right the strip shows sections 2, 0 and 1. To reorder them, change the chain of getRight
    // calls and leave the indices with their formatters.
    auto* section2 =
        addSectionSlider ({pingPong->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height},
                          ControlCorners::all, 2, false, ValueFormatters::formatMultiplier, {}, {});
    auto* section0 =
        addSectionSlider ({section2->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height},
                          ControlCorners::all, 0, false, ValueFormatters::formatPercent, {}, {});
    auto* section1 =
        addSectionSlider ({section0->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height},
                          ControlCorners::all, 1, false, ValueFormatters::formatPercent, {}, {});

    auto* depth = factory.createHorizontalSlider ({section1->getRight() + strip.gap, 0, 74, rowHeight},
                                                  ControlCorners::all, band->modulationIntensity, false, {},
                                                  "Mod. Depth", {});
    factory.createHorizontalSlider ({depth->getX(), strip.lowerRowY, 74, rowHeight}, ControlCorners::all,
                                    band->feedback, false, {}, "Feedback", {});
}

void DelayWarpelUi::placeWaveUi (std::unique_ptr<juce::Component> waveUi, ListenerArray& listeners)
{
    // Taken before the pointer is moved into the base class, because `waveUi` is null afterwards
    // while the component is still needed below.
    auto& wave = *waveUi;
    // Cleared first, so that each early return below leaves no labels rather than those of the
    // panel shown before.
    m_yLabels = nullptr;
    WarpelUiBandSplitted::placeWaveUi (std::move (waveUi), listeners);
    auto* band = delayBand (getDocument(), getBand());
    if (band == nullptr)
        return;

    // The wave's value axis names the centre delay time in its middle.
    auto* wavePanel = dynamic_cast<WarpelWaveUi*> (&wave);
    auto* labels = wavePanel != nullptr ? wavePanel->getYLabels() : nullptr;
    if (labels == nullptr)
        return;
    m_yLabels = labels;
    // Captures the labels themselves and not m_yLabels, so a listener kept with its panel goes on
    // writing to that panel's labels after the member has moved on to another one.
    auto update = [labels] (const StateUpdateContext&, const Defs::DelayTimeCenter& value)
    {
        juce::StringArray texts;
        // Three texts go in, of which the outer two are blank, so the delay time lands on the
        // middle one.
        texts.add ({});
        texts.add (ChoiceReadings::delayTime (static_cast<float> (value)));
        texts.add ({});
        labels->setLabels (texts);
    };
    listeners.add (band->delayTimeCenter.addSimpleStateListener (update));
    // The listener runs on later changes, so the labels are filled once here from the current
    // value.
    update (StateUpdateContext (0), band->delayTimeCenter.m_value);
}

void DelayWarpelUi::waveUiShownAgain()
{
    // The kept panel's labels follow its band's time centre through the listener kept with it.
    auto* wavePanel = dynamic_cast<WarpelWaveUi*> (m_waveUi);
    // Registers no listener, as a second one would do the same work twice. The band check mirrors
    // placeWaveUi, which sets no labels without a band.
    m_yLabels = wavePanel != nullptr && delayBand (getDocument(), getBand()) != nullptr
                    ? wavePanel->getYLabels()
                    : nullptr;
}
} // namespace wr
