#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "ui/modules/ModulePanelFixture.h"
#include "ui/modules/StripControls.h"
#include "ui/modules/drive/DriveWarpelUi.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/visualisers/DriveTransferCurveDisplay.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/visualisers/OscilloscopeView.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/buttons/WaveButtons.h"
#include "ui/wave/buttons/WaveToolButtons.h"
#include "ui/wave/display/WaveStack.h"

#include <cstdint>
#include <utility>
#include <memory>

namespace wr::test
{
namespace
{
    std::vector<std::pair<float, float>> pointsOf (const WaveStateModel& wave)
    {
        std::vector<std::pair<float, float>> points;
        for (const auto& point : wave.getPoints())
            points.emplace_back (static_cast<float> (point->x), point->y);
        return points;
    }
} // namespace

class WaveBandSwitch : public ModulePanelFixture
{
protected:
    /** Opens the module's panel on the middle band with all three bands present. */
    WarpelWaveUi& openWithThreeBands (WarpelId module)
    {
        auto& split = document().getModuleState (module)->split;
        set (split.lowFrequencyParameter, 0.3f);
        set (split.highFrequencyParameter, 0.7f);
        openPanel (module, 1);
        return waveUi();
    }

    void showBand (WarpelId module, int band)
    {
        set (document().getModuleState (module)->split.selectedBand, static_cast<Defs::Band> (band));
        tick();
    }

    WarpelWaveUi& waveUi() const
    {
        auto* split = dynamic_cast<WarpelUiBandSplitted*> (panel.get());
        auto* wave = split != nullptr ? dynamic_cast<WarpelWaveUi*> (split->getWaveUi()) : nullptr;
        EXPECT_NE (wave, nullptr);
        return *wave;
    }

    WaveStateModel& waveOf (WarpelId module, int band)
    {
        const auto& config = getWarpelConfig (module);
        return document()
            .getModuleState (module)
            ->getBand (band)
            ->getSection (config.sections[static_cast<size_t> (config.mainSectionIndex)].sectionIndex)
            ->lfo.wave;
    }

    /** Paints the panel, then its wave stack alone until the stack has finished its pass (as the editor's
        repaints do), and the panel once more: the last picture and how many paints the pass took. */
    std::pair<juce::Image, int> paintUntilTheStackIsDrawn()
    {
        auto& stack = *waveUi().getWaveStack();
        snapshot (*panel);
        int paints = 1;
        for (; stack.isRendering() && paints < 1000; ++paints)
            snapshot (stack);
        EXPECT_FALSE (stack.isRendering()) << "the stack never finished its pass";
        return {snapshot (*panel), paints};
    }

    /** A stack's clock that never moves: each paint draws its whole pass. */
    static WaveStack::Clock stoppedClock()
    {
        return [] { return std::uint32_t{0}; };
    }

    /** A stack's clock that moves past the budget at each reading: each paint draws one wave. */
    static WaveStack::Clock outOfBudgetClock()
    {
        auto now = std::make_shared<std::uint32_t> (0);
        return [now] { return *now += 2 * WaveStack::passBudgetMilliseconds; };
    }

    static const std::vector<WarpelId>& switchedModules()
    {
        static const std::vector<WarpelId> modules{WarpelId::Drive, WarpelId::Reverb, WarpelId::Crush,
                                                   WarpelId::Shift};
        return modules;
    }
};

TEST_F (WaveBandSwitch, AnotherBandLooksExactlyAsAPanelOpenedOnIt)
{
    // The rack's waves behind the edited one are drawn within a time budget per paint, read from the stack's
    // clock. With the wall clock a loaded machine cuts a pass short at any curve, and the cut paint shows the
    // stack's last complete picture (or none), so the stacks here read clocks the test sets: one that never
    // runs out, so that every paint finishes its pass, and one that runs out after each curve, after which
    // the stack must still come to the fresh panel's picture.
    struct Case
    {
        const char* name;
        WaveStack::Clock (*clock)();
    };
    const Case cases[] = {{"whole passes", stoppedClock}, {"one curve per paint", outOfBudgetClock}};
    for (const auto& each : cases)
        for (auto module : switchedModules())
        {
            const auto name = getWarpelConfig (module).name + " (" + each.name + ")";
            openWithThreeBands (module).getWaveStack()->setClock (each.clock());
            paintUntilTheStackIsDrawn(); // the editor shows the panel before the switch
            showBand (module, 0);
            waveUi().getWaveStack()->setClock (each.clock());
            const auto [switched, paints] = paintUntilTheStackIsDrawn();
            EXPECT_EQ (paints > 1, each.clock == outOfBudgetClock) << name;

            openWithThreeBands (module);
            showBand (module, 0);
            closePanel();
            openPanel (module, 0);
            waveUi().getWaveStack()->setClock (stoppedClock());
            const auto fresh = snapshot (*panel);

            ASSERT_EQ (switched.getBounds(), fresh.getBounds()) << name;
            int differing = 0;
            for (int y = 0; y < fresh.getHeight(); ++y)
                for (int x = 0; x < fresh.getWidth(); ++x)
                    differing += switched.getPixelAt (x, y) != fresh.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (differing, 0) << name;
        }
}

TEST_F (WaveBandSwitch, AfterASwitchTheButtonsAndEditorActOnTheNewBandsWaveOnly)
{
    // Shift stays out of the rack, so no wave of it lies behind another.
    for (auto module : {WarpelId::Drive, WarpelId::Reverb, WarpelId::Crush})
    {
        const auto name = getWarpelConfig (module).name;
        auto& before = openWithThreeBands (module);
        const int oldId = waveOf (module, 1).getNodeIndex(), newId = waveOf (module, 0).getNodeIndex();
        ASSERT_NE (before.getWaveStack()->findCurve (newId), nullptr)
            << name << ": the low band lies behind the middle one";

        showBand (module, 0);
        auto& wave = waveUi();
        EXPECT_EQ (wave.getBand(), 0) << name;
        juce::Component::SafePointer<OscilloscopeView> scope (wave.getOscilloscope());
        ASSERT_NE (scope, nullptr) << name;
        auto* stack = wave.getWaveStack();
        EXPECT_EQ (stack->findCurve (newId), nullptr) << name << ": the edited wave is not behind itself";
        EXPECT_NE (stack->findCurve (oldId), nullptr) << name << ": the middle band now lies behind";
        ASSERT_NE (wave.getWaveControl(), nullptr) << name;
        EXPECT_EQ (&wave.getWaveControl()->getWave(), &waveOf (module, 0)) << name;

        const auto oldPoints = pointsOf (waveOf (module, 1));
        const auto newPoints = pointsOf (waveOf (module, 0));
        // A factory wave goes into the shown band's wave.
        auto* buttons = wave.getWaveButtons();
        ASSERT_NE (buttons, nullptr) << name;
        EXPECT_EQ (buttons->getBand(), Defs::Band::Low) << name;
        const auto factory = buttons->getFactoryButtons();
        ASSERT_FALSE (factory.empty()) << name;
        factory.back()->performClick ({});
        EXPECT_NE (pointsOf (waveOf (module, 0)), newPoints) << name;
        EXPECT_EQ (pointsOf (waveOf (module, 1)), oldPoints) << name;
        // The command row doubles the shown band's wave and leaves the other band's alone.
        const auto applied = pointsOf (waveOf (module, 0));
        auto* row = wave.getToolButtons (1);
        ASSERT_NE (row, nullptr) << name;
        row->getControl (WaveModifier::doublePattern)->performClick ({});
        EXPECT_NE (pointsOf (waveOf (module, 0)), applied) << name;
        EXPECT_EQ (pointsOf (waveOf (module, 1)), oldPoints) << name;

        EXPECT_EQ (waveOf (module, 0).getNodeIndex(), newId);
        closePanel();
        EXPECT_EQ (scope, nullptr) << name << ": the oscilloscope goes with the panel";
    }
}

TEST_F (WaveBandSwitch, ABandShownAgainLooksAsAPanelOpenedOnItAndOnlyTheShownPanelTicks)
{
    auto& timers = context.getData().getTimerSlaves();
    const int idle = timers.size();
    for (auto module : switchedModules())
    {
        const auto name = getWarpelConfig (module).name;
        juce::Component::SafePointer<WarpelWaveUi> middle (&openWithThreeBands (module));
        const int ticking = timers.size();

        showBand (module, 0);
        juce::Component::SafePointer<WarpelWaveUi> low (&waveUi());
        ASSERT_NE (middle, nullptr) << name;
        EXPECT_FALSE (middle->isVisible()) << name;
        // The low band's wave changes while the middle band's panel is hidden: it lies behind the middle one.
        if (auto* buttons = low->getWaveButtons())
            buttons->getFactoryButtons().back()->performClick ({});

        showBand (module, 1);
        EXPECT_EQ (&waveUi(), middle.getComponent()) << name;
        EXPECT_TRUE (middle->isVisible()) << name;
        ASSERT_NE (low, nullptr) << name;
        EXPECT_FALSE (low->isVisible()) << name;
        EXPECT_EQ (timers.size(), ticking) << name << ": a hidden panel's parts are called by the timer";
        waveUi().getWaveStack()->setClock (stoppedClock());
        const auto shownAgain = paintUntilTheStackIsDrawn().first;

        closePanel();
        EXPECT_EQ (middle, nullptr) << name;
        EXPECT_EQ (low, nullptr) << name << ": a hidden panel goes with the module panel";
        EXPECT_EQ (timers.size(), idle) << name;
        openPanel (module, 1);
        waveUi().getWaveStack()->setClock (stoppedClock());
        const auto fresh = snapshot (*panel);

        ASSERT_EQ (shownAgain.getBounds(), fresh.getBounds()) << name;
        int differing = 0;
        for (int y = 0; y < fresh.getHeight(); ++y)
            for (int x = 0; x < fresh.getWidth(); ++x)
                differing += shownAgain.getPixelAt (x, y) != fresh.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << name;
        closePanel();
    }
}

TEST_F (WaveBandSwitch, AStripShownAgainShowsAndMovesItsOwnBandsValuesAndOnlyTheShownStripTicks)
{
    auto& timers = context.getData().getTimerSlaves();
    const int idle = timers.size();
    for (auto module : {WarpelId::Drive, WarpelId::Reverb, WarpelId::Shift})
    {
        const auto name = getWarpelConfig (module).name;
        openWithThreeBands (module);
        const int ticking = timers.size();
        auto& state = *document().getModuleState (module);
        auto& middleMix = state.getBand (1)->mix;
        auto& lowMix = state.getBand (0)->mix;
        juce::Component::SafePointer<Box> middle (&controls());
        const auto mixBounds = [this]
        { return juce::Rectangle<int> (container().getWidth() - 77, 0, 77, container().getHeight()); };

        showBand (module, 0);
        juce::Component::SafePointer<Box> low (&controls());
        EXPECT_NE (low.getComponent(), middle.getComponent()) << name;
        ASSERT_NE (middle, nullptr) << name;
        EXPECT_FALSE (middle->isVisible()) << name;
        EXPECT_EQ (timers.size(), ticking) << name << ": a hidden strip's parts are called by the timer";
        // The hidden band's value changes (as host automation changes it).
        set (middleMix, 0.25f);
        const float lowBefore = lowMix.m_value;

        showBand (module, 1);
        EXPECT_EQ (&controls(), middle.getComponent()) << name;
        EXPECT_TRUE (middle->isVisible()) << name;
        ASSERT_NE (low, nullptr) << name;
        EXPECT_FALSE (low->isVisible()) << name;
        EXPECT_EQ (timers.size(), ticking) << name << ": a hidden strip's parts are called by the timer";
        auto* mix = controlAt<MoveControl> (controls(), mixBounds());
        ASSERT_NE (mix, nullptr) << name;
        EXPECT_FLOAT_EQ (mix->getValueAdapter()->getNormalisedValue(), 0.25f) << name;
        mix->getValueAdapter()->setNormalisedValue (0.75f);
        EXPECT_FLOAT_EQ (middleMix.m_value, 0.75f) << name;
        EXPECT_EQ (lowMix.m_value, lowBefore) << name << ": the hidden band's parameter moved";
        if (auto* drive = dynamic_cast<DriveWarpelUi*> (panel.get()))
        {
            ASSERT_NE (drive->getDisplay(), nullptr);
            EXPECT_TRUE (middle->isParentOf (drive->getDisplay())) << "the display is the shown strip's";
            EXPECT_TRUE (middle->isParentOf (drive->getSectionSlider()));
        }

        closePanel();
        EXPECT_EQ (middle, nullptr) << name;
        EXPECT_EQ (low, nullptr) << name << ": a hidden strip goes with the module panel";
        EXPECT_EQ (timers.size(), idle) << name;
    }
}
} // namespace wr::test
