/*
 * Builds one component that shows several displays side by side, each over data written by hand.
 * The host owns both the feeds and the views: for each display its constructor fills the feed,
 * creates the view on it and places the view at fixed bounds through one helper. Nothing is laid
 * out again later, since the host does not override resized(). The oscilloscope alone is also
 * ticked by hand once it has its bounds. The drive curves need no feed and are drawn directly in
 * paint().
 */
#include "VisualiserTrees.h"

#include "plugin/framework/VectorScope.h"
#include "state/context/DisplayData.h"
#include "state/model/EnumState.h"
#include "state/schema/base/WarpelStateBase.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/views/VectorScopeView.h"
#include "ui/visualisers/DriveTransferCurves.h"
#include "ui/visualisers/FilterTransferFunctionDisplay.h"
#include "ui/visualisers/OscilloscopeView.h"
#include "ui/visualisers/SpectrumUi.h"
#include "ui/visualisers/TraceView.h"

#include <cmath>

namespace wr::snapshot
{
namespace
{
    /** The drive curves of "Soft Clip": the band between no drive and half drive, and the curve at half. */
    class DriveCurves : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xff141418u));
            const DriveTransferCurves::Settings settings{0.2f, 0.0f, 0.5f};
            const auto colour = juce::Colour (0xffe0a040u);
            // The band is filled before the curve is stroked, so the opaque line lies over the
            // translucent area of the same colour and stays visible along its edge.
            DriveTransferCurves::fill (g, 0, getLocalBounds(), colour.withMultipliedAlpha (0.4f), -1.0f, 1.0f,
                                       0.0f, 0.5f, settings);
            DriveTransferCurves::stroke (g, 0, getLocalBounds(), colour, -1.0f, 1.0f, 1.5f, 0.5f, settings);
        }
    };

    class VisualisersHost : public juce::Component
    {
    public:
        explicit VisualisersHost (const UicCarrier& carrier)
        {
            set (m_module.split.lowFrequencyParameter, 0.3f);
            set (m_module.split.highFrequencyParameter, 0.6f);
            set (m_module.split.lowSlope, CrossoverFilterSlope::SecondOrder);
            m_spectrum.setSampleRate (48000.0f);
            // A floor that falls with the bin number: 0.02 at bin 0, 0.01 at bin 50 and about
            // 0.001 at bin 1023.
            for (int b = 0; b < 1024; ++b)
                m_spectrum.set (b, 0.02f / (1.0f + 0.02f * static_cast<float> (b)));
            // The line is written after the floor, which would otherwise overwrite it. With 1024
            // bins up to 24 kHz a bin is about 23.4 Hz wide, so the peak at bin 43 lies near 1008
            // Hz; its neighbours get half its value.
            m_spectrum.set (42, 0.125f);
            m_spectrum.set (43, 0.25f);
            m_spectrum.set (44, 0.125f);
            add (std::make_unique<SpectrumUi> (&carrier, m_module, static_cast<int> (WarpelId::Volume),
                                               &m_spectrum, nullptr),
                 {10, 10, 340, 102});

            // All four traces are initialised, as all four become layers, but trace 1 alone gets a
            // curve. The initialisation comes first so that it cannot touch the samples written
            // below.
            for (auto& trace : m_traces)
                initOscilloscopeTrace (trace);
            for (int k = 0; k < OscilloscopeLayerData::capacity; ++k)
            {
                // One sine period takes about 126 elements. Each element is a pair with the lower
                // value first: at k = 31, v is about 0.6, which gives {0.5, 0.7} in the first
                // array and the mirrored, narrower {-0.65, -0.55} in the second.
                const float v = 0.6f * std::sin (static_cast<float> (k) * 0.05f);
                m_traces[1].m_first[static_cast<std::size_t> (k)] = {v - 0.1f, v + 0.1f};
                m_traces[1].m_second[static_cast<std::size_t> (k)] = {-v - 0.05f, -v + 0.05f};
            }
            auto scope = std::make_unique<OscilloscopeView> (&carrier, StyleWrapper());
            for (auto& trace : m_traces)
                scope->addLayer (trace, {});
            // With styles of another type the cast gives null and the view keeps the default
            // StyleWrapper it was built with.
            if (auto* styles = dynamic_cast<const ProductStyles*> (carrier.getUiContext()->getStyles()))
                styles->styleWaveOscilloscope (*scope, WarpelId::Volume, Defs::Band::Mid);
            // The scope pointer is empty after the move, so the view is reached through the
            // pointer that add() returns; the cast back is valid because this very object was
            // passed in.
            auto* view = add (std::move (scope), {360, 10, 350, 102});
            m_traces[1].m_resetPending.store (0);
            // Called directly, so the view takes in the trace without waiting for a timer; the
            // bounds are set and the pending reset is cleared by then.
            static_cast<OscilloscopeView*> (view)->timerCallback();

            const TraceViewCommand segments[]{
                {TraceViewCommand::segment, 0.0f, 0.2f, 0.1f, 0.3f, 1.0f / 48000.0f},
                {TraceViewCommand::segment, 0.2f, 0.45f, 0.5f, 0.7f, 1.0f / 48000.0f}};
            m_commands.write (segments, 2);
            add (std::make_unique<TraceViewWithThreshold> (
                     &carrier, &m_commands, false, &m_threshold,
                     StyleWrapper (&ProductStyles::traceViewStyle,
                                   std::make_tuple (WarpelId::Volume, Defs::Band::Mid))),
                 {10, 122, 340, 90});

            // A cloud of marks around column 100: the sine keeps the columns within 70 to 130,
            // while the rows run from 20 to 79 and start again every 60 marks. For example, k = 1
            // marks column 125, row 21.
            for (int k = 0; k < 400; ++k)
                m_grid.mark (100 + static_cast<int> (30.0f * std::sin (static_cast<float> (k))), 20 + k % 60);
            add (std::make_unique<VectorScopeView> (
                     &carrier, m_grid,
                     StyleWrapper (&ProductStyles::vectorScopeStyle,
                                   std::make_tuple (WarpelId::Pan, Defs::Band::Mid))),
                 {360, 122, 2 * 100 - 24, 100});

            m_ranges[0].widen (-0.5f);
            m_ranges[1].widen (0.5f);
            m_ranges[2].widen (-0.4f);
            m_ranges[3].widen (0.4f);
            auto filter = std::make_unique<FilterTransferFunctionDisplay> (&carrier, m_filterType, m_ranges,
                                                                           3.0f, false, false, true, true);
            filter->setStyle (StyleWrapper (&ProductStyles::filterTransferFunctionStyle,
                                            std::make_tuple (WarpelId::Filter, Defs::Band::Mid)));
            add (std::move (filter), {10, 222, 340, 56});
            add (std::make_unique<DriveCurves>(), {546, 122, 102, 102});
        }

    private:
        template <class Node, class Value> static void set (Node& node, Value value)
        {
            node.getSimpleModifier()->setValue (value, StateUpdateContext (0));
        }

        // Places the child, shows it and takes ownership. The returned pointer stays valid as long
        // as the host lives, since a growing vector moves the owning pointers and not the
        // components.
        juce::Component* add (std::unique_ptr<juce::Component> child, juce::Rectangle<int> bounds)
        {
            child->setBounds (bounds);
            addAndMakeVisible (*child);
            m_children.push_back (std::move (child));
            return m_children.back().get();
        }

        // The views hold on to these feeds, so m_children has to stay the last member: it is
        // destroyed first, while the feeds still exist.
        WarpelStateBase m_module;
        SpectrumArray m_spectrum;
        std::array<OscilloscopeLayerData, 4> m_traces;
        CircularFifoStream<TraceViewCommand> m_commands{TraceViewProcessor::numSlots};
        SimpleStateModel<float> m_threshold{0.6f};
        VectorScopeGrid m_grid;
        EnumState<FilterWrapperTypeWithoutByPass> m_filterType{FilterWrapperTypeWithoutByPass::CleanLp12};
        std::array<DisplayRangeCell, 4> m_ranges;
        std::vector<std::unique_ptr<juce::Component>> m_children;
    };
} // namespace

std::unique_ptr<juce::Component> createVisualisersTree (const UicCarrier& carrier)
{
    return std::make_unique<VisualisersHost> (carrier);
}
} // namespace wr::snapshot
