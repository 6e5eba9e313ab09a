// The editor's periodic work, as ratios to a baseline in the same process (counter "ratio"):
// - one timer pass over 200 idle slaves against 200 empty virtual calls (bound: at most 3);
// - one frame of a scrolling tip (the layout stepped by one pixel, the tip line painted) against filling the
//   tip line with one colour (reported).

#include "BenchTiming.h"

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/GradientElement.h"
#include "ui/toolkit/elements/TextElement.h"
#include "ui/toolkit/tips/TipView.h"

#include <benchmark/benchmark.h>

namespace wr
{
/** The baseline's object: outside the anonymous namespace and not inlined, so that its calls stay virtual
    calls (as the timer's slaves, defined in other files, are). */
struct BenchIdle
{
    // Virtual because the baseline's objects are deleted through std::unique_ptr<BenchIdle>, while
    // each one is a BenchIdleImpl.
    virtual ~BenchIdle() = default;
    virtual void tick();
};

struct BenchIdleImpl : BenchIdle
{
    void tick() override;
};

__attribute__ ((noinline)) void BenchIdle::tick() {}
__attribute__ ((noinline)) void BenchIdleImpl::tick() {}

namespace
{
    // Sizes both the slave list and the baseline's, so the ratio of the two passes is also the
    // ratio per call.
    constexpr int slaveCount = 200;

    // Each method builds a fresh list when called. The tip's elements name these methods by member
    // pointer through StyleWrapper, so a changed signature must still suit that.
    class BenchStyles : public BaseStyles
    {
    public:
        AttributeList text() const
        {
            AttributeList list;
            list.set (TextElement::FONT, std::optional<juce::Font> (juce::Font (14.0f)));
            list.set (TextElement::COLOUR, juce::Colours::white);
            return list;
        }

        AttributeList back() const
        {
            AttributeList list;
            list.set (BackgroundElement::NORMAL, juce::Colour (0xff202020));
            return list;
        }

        // Both ends share the RGB of back() and differ only in alpha, ff against 00, so the fade
        // runs from the background colour to fully transparent without a change of tint.
        AttributeList fade() const
        {
            AttributeList list;
            list.set (GradientElement::A_COLOURS.NORMAL, juce::Colour (0xff202020));
            list.set (GradientElement::B_COLOURS.NORMAL, juce::Colour (0x00202020));
            return list;
        }
    };

    // Hands the context the same style class whose member pointers the tip's elements are given;
    // the two must stay in step.
    struct BenchData : UiContextData
    {
        std::unique_ptr<BaseStyles> createStyles() override { return std::make_unique<BenchStyles>(); }
    };

    // The callback is empty, so a timed pass holds only the cost of walking the list and making
    // the calls.
    struct IdleSlave : TimerSlave
    {
        using TimerSlave::TimerSlave;
        void timerCallback() override {}
    };

    void BM_TimerPassOverIdleSlaves (benchmark::State& state)
    {
        // Declared first so that it is destroyed last: the context, carrier and slaves below are
        // torn down while JUCE is still initialised.
        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context (std::make_unique<BenchData>());
        const UicCarrier carrier (nullptr, &context);
        std::vector<std::unique_ptr<IdleSlave>> slaves;
        std::vector<std::unique_ptr<BenchIdle>> plain;
        for (int i = 0; i < slaveCount; ++i)
        {
            slaves.push_back (std::make_unique<IdleSlave> (&carrier));
            plain.push_back (std::make_unique<BenchIdleImpl>());
        }
        auto& list = context.getData().getTimerSlaves();

        auto ours = [&] { list.runPass(); };
        auto baseline = [&]
        {
            for (auto& idle : plain)
            {
                // Makes the pointer visible to the optimiser as used elsewhere, so it cannot work
                // out the object's type and turn the next call into a direct one.
                benchmark::DoNotOptimize (idle.get());
                idle->tick();
            }
        };
        for (auto _ : state)
            ours();
        // Timed apart from the loop above, which yields only the absolute time of our pass.
        state.counters["ratio"] = bench::bestTimeOf (10000, ours) / bench::bestTimeOf (10000, baseline);
    }

    void BM_ScrollingTipFrame (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context (std::make_unique<BenchData>());
        const UicCarrier carrier (nullptr, &context);
        // Time in milliseconds, moved by hand. The view's lambda captures it by reference, so
        // every step below is seen at once and no frame depends on real time.
        juce::int64 clock = 0;
        TipView view (&carrier, {}, [&] { return clock; });
        view.addElement (juce::Identifier ("BACK_ELEMENT"),
                         std::make_unique<BackgroundElement> (&carrier, StyleWrapper (&BenchStyles::back)));
        view.addElement (juce::Identifier ("TEXT_ELEMENT"),
                         std::make_unique<TextElement> (&carrier, StyleWrapper (&BenchStyles::text)));
        view.addElement (juce::Identifier ("LEFT_GRADIENT_ELEMENT"),
                         std::make_unique<GradientElement> (&carrier, GradientElement::toRight(),
                                                            StyleWrapper (&BenchStyles::fade)));
        view.addElement (juce::Identifier ("RIGHT_GRADIENT_ELEMENT"),
                         std::make_unique<GradientElement> (&carrier, GradientElement::toLeft(),
                                                            StyleWrapper (&BenchStyles::fade)));
        // JUCE components start out hidden, and painting a parent skips its hidden children.
        for (auto* part : view.getParts())
            part->setVisible (true);
        // The cast is unchecked: it relies on this identifier having been added above with a
        // TextElement.
        static_cast<TextElement*> (view.findElement (juce::Identifier ("TEXT_ELEMENT")))
            ->setText ("A tip much longer than the line it is shown in, so that it scrolls back and forth "
                       "with fades at both ends");
        view.setBounds (0, 0, 400, 20);
        view.setVisible (true);

        juce::Image image (juce::Image::ARGB, 400, 20, true);
        auto& layout = view.getTipLayout();
        // Into the scrolling phase: every frame then moves the text by one pixel.
        clock += 1500 + 2 * 255 + 17;
        // Called directly, as no message loop runs here; the clock then stands at 1500 + 510 + 17
        // = 2027 ms.
        layout.timerCallback();

        auto ours = [&]
        {
            // The clock must move before the callback, and the callback come before the paint, or
            // the frame would show the previous position. The clock is never reset, so the scroll
            // carries on from the loop into the timing of the ratio.
            clock += layout.getMillisecondsPerPixel();
            layout.timerCallback();
            juce::Graphics g (image);
            view.paintEntireComponent (g, false);
        };
        auto baseline = [&]
        {
            // A Graphics is made per call here as in our frame, so its set-up cost weighs on both
            // sides. The fill covers the same 400 x 20 = 8000 pixels.
            juce::Graphics g (image);
            g.fillAll (juce::Colour (0xff202020));
        };
        for (auto _ : state)
            ours();
        state.counters["ratio"] = bench::bestTimeOf (100, ours) / bench::bestTimeOf (100, baseline);
    }
} // namespace

BENCHMARK (BM_TimerPassOverIdleSlaves);
BENCHMARK (BM_ScrollingTipFrame);
} // namespace wr
