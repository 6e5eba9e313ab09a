/*
 * Checks when the follower trace is visible, when its entries are emptied, which level its
 * threshold gives and which wave panels carry it. Three tests use the view alone and stand in for
 * its data source: send() puts a command into the fixture's stream, and drain() moves what waits
 * there into the view's entries. The LFO rate is an atomic in the fixture that the tests write
 * directly. The last test builds whole module panels on the processor's own trace source instead.
 */
#include "../PanelTestSupport.h"

#include "plugin/registry/WarpelRegistry.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"
#include "state/schema/lfo/WarpelLfoState.h"
#include "ui/panels/WarpelUi.h"
#include "ui/panels/wave/EnvelopeFollowerTraceView.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/toolkit/elements/Box.h"

#include <cmath>
#include <limits>

namespace wr::test
{
namespace
{
    class ShownModulePanel : public WarpelUiBandSplitted
    {
    public:
        explicit ShownModulePanel (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}
    };
} // namespace

/** The trace over a section's wave, fed by hand. */
class FollowerTraceTest : public PanelFixture
{
protected:
    WarpelSectionState& section (SectionId id, int band = 1)
    {
        return *document().getModuleState (id.warpelId)->getBand (band)->getSection (id.localSectionIndex);
    }

    // Selects the section before the view is built. The view gets the addresses of `stream` and
    // `rate`, fixture members that outlive a view held in a test body.
    std::unique_ptr<EnvelopeFollowerTraceView> makeView (SectionId id)
    {
        set (document().selectedSection, id);
        return std::make_unique<EnvelopeFollowerTraceView> (carrier, &stream, document(),
                                                            getSectionConfig (id), 1, &rate, false);
    }

    void send (TraceViewCommand command) { stream.write (&command, 1); }

    // An entry counts as empty when both extremes are exactly zero, so a test segment needs
    // non-zero levels to be noticed.
    static bool anyEntry (const TraceView& view)
    {
        for (int i = 0; i < TraceView::numEntries; ++i)
            if (view.getEntry (i).maximum != 0.0f || view.getEntry (i).minimum != 0.0f)
                return true;
        return false;
    }

    CircularFifoStream<TraceViewCommand> stream{TraceViewProcessor::numSlots};
    std::atomic<float> rate{1.0f};
};

TEST_F (FollowerTraceTest, ASmoothedLfoShowsOnceItsSmoothingCutoffFallsBelowTwoHundredTimesItsRate)
{
    const SectionId volume{WarpelId::Volume, 0};
    auto view = makeView (volume);
    auto& lfo = section (volume).lfo;
    // At s = 0.51 the cutoff is 2.575 x 2^6.37, about 213 Hz: hidden against 200 Hz at a rate of
    // 1, shown against 400 Hz at a rate of 2. Rates of 0 and NaN stay hidden even at full
    // smoothing, since no cutoff lies below 0 and a comparison with NaN is false.
    struct Case
    {
        float smoothing, rate;
        bool shown;
    };
    // At 1 Hz the cutoff 2.575 Hz x 8192^(1 - s) falls below 200 Hz for s above about 0.517.
    for (auto c : {Case{0.0f, 1.0f, false}, Case{0.51f, 1.0f, false}, Case{0.525f, 1.0f, true},
                   Case{1.0f, 1.0f, true}, Case{0.51f, 2.0f, true}, Case{1.0f, 0.0f, false},
                   Case{1.0f, std::numeric_limits<float>::quiet_NaN(), false}})
    {
        rate = c.rate;
        set (lfo.smoothing, c.smoothing);
        // Storing into the atomic notifies nobody, so the view has to be told to look at the rate
        // again.
        view->updateVisibility();
        EXPECT_EQ (view->isVisible(), c.shown) << c.smoothing << " at " << c.rate << " Hz";
    }
    EXPECT_NEAR (EnvelopeFollowerTraceView::smoothingCutoff (1.0f), 2.5752152883817963, 1e-9);
    EXPECT_NEAR (EnvelopeFollowerTraceView::smoothingCutoff (0.0f), 21096.16, 0.01);
}

TEST_F (FollowerTraceTest, AFollowerShowsWhileOnAndStartsEmptyAfterASectionChangeOrWhenShownAgain)
{
    const SectionId drive{WarpelId::Drive, 0};
    rate = std::numeric_limits<float>::quiet_NaN(); // only the follower decides
    auto view = makeView (drive);
    auto& follower = *section (drive).getEnvelopeFollowerState();
    EXPECT_FALSE (view->isVisible());
    set (follower.active, true);
    EXPECT_TRUE (view->isVisible());

    // ASSERT_TRUE returns from this lambda only; after a failure the test body still goes on.
    auto fill = [&]
    {
        send ({TraceViewCommand::segment, 0.0f, 0.5f, 0.2f, 0.6f, 1.0f / 48000.0f});
        view->drain();
        ASSERT_TRUE (anyEntry (*view));
    };
    fill();
    // The follower stays on here, so it is the change of selection that has to empty the entries.
    set (document().selectedSection, SectionId{WarpelId::Crush, 0});
    EXPECT_FALSE (anyEntry (*view));

    fill();
    // What waits in the stream while the view is hidden is not shown when it comes back.
    set (follower.active, false);
    send ({TraceViewCommand::segment, 0.0f, 0.5f, 0.2f, 0.6f, 1.0f / 48000.0f});
    set (follower.active, true);
    view->drain();
    EXPECT_FALSE (anyEntry (*view));
}

TEST_F (FollowerTraceTest, TheCompressorsThresholdLineIsInDecibels)
{
    struct Case
    {
        SectionId section;
        float level;
    };
    // The same threshold of 0 means a different level in each section: 1/1024 is about -60.2 dB,
    // 0.0001 is -80 dB.
    for (auto c : {Case{{WarpelId::Dynamics, 0}, 1.0f / 1024.0f}, Case{{WarpelId::Drive, 0}, 0.0001f}})
    {
        set (section (c.section).getEnvelopeFollowerState()->threshold, 0.0f);
        auto view = makeView (c.section);
        EXPECT_NEAR (view->getThresholdLevel(), c.level, 1e-7f) << static_cast<int> (c.section.warpelId);
    }
}

TEST_F (FollowerTraceTest, EveryFollowerOrSmoothedSectionsWavePanelCarriesItsTrace)
{
    // The context holds this address, so the value lives outside the loop and outlasts each panel.
    std::atomic<float> liveRate{1.0f};
    struct Case
    {
        SectionId section;
        bool trace;
    };
    for (auto c : {Case{{WarpelId::Volume, 0}, true}, Case{{WarpelId::Drive, 0}, true},
                   Case{{WarpelId::Dynamics, 0}, true}, Case{{WarpelId::Pan, 0}, true},
                   Case{{WarpelId::Time, 0}, false}})
    {
        set (document().selectedSection, c.section);
        WarpelUiContext ui;
        ui.warpelId = static_cast<int> (c.section.warpelId);
        ui.carrier = &carrier;
        ui.traceSource = &processor->getTraceView();
        ui.liveValues[1] = &liveRate;
        ShownModulePanel panel (ui);
        panel.updateIfNeeded();
        auto* wave = dynamic_cast<WarpelWaveUi*> (panel.getWaveUi());
        ASSERT_NE (wave, nullptr);
        auto* trace = wave->getTraceView();
        EXPECT_EQ (trace != nullptr, c.trace) << static_cast<int> (c.section.warpelId);
        if (trace == nullptr)
            continue;
        // Over the whole wave area, the last child there, leaving the clicks to the wave editor.
        EXPECT_EQ (trace->getBounds(), wave->getWaveAreaBox()->getLocalBounds());
        // JUCE paints children in order, so the last one lies in front.
        EXPECT_EQ (wave->getWaveAreaBox()->getChildren().getLast(), trace);
        // Both start as true, so the check passes only if the component really reports false.
        bool self = true, children = true;
        trace->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
    }
}
} // namespace wr::test
