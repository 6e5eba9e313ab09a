/*
 * Builds two component trees around wave displays, each over state that its host owns. The larger
 * host fills three waves and the grid settings in its constructor, then adds the layers from back
 * to front, some to itself and some to two nested containers. Its resized() gives them their
 * bounds, so nothing has a place until the caller sizes the host. The smaller host shows a time
 * background and an offset strip, which reads atomics of the host and a computed trace. Both share
 * the background colour and the band used for styles.
 */
#include "WaveDisplayTree.h"

#include "state/document/WaveSettingsState.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/wave/display/WaveAxisLabels.h"
#include "ui/wave/display/WaveCurve.h"
#include "ui/wave/display/WaveGrid.h"
#include "ui/wave/display/WaveGridUtil.h"
#include "ui/wave/display/WaveGuiUtil.h"
#include "ui/wave/display/WavePhaseSlider.h"
#include "ui/wave/display/WaveStack.h"
#include "ui/wave/display/WaveTimeDisplays.h"
#include "ui/wave/display/ZeroBreakpointMarkerLine.h"

#include <cmath>

namespace wr::snapshot
{
namespace
{
    constexpr WarpelId module = WarpelId::Filter;
    constexpr Defs::Band band = Defs::Band::Mid;
    /** The module panel's dark ground, which the layers are drawn for. */
    const juce::Colour panelGround (0xff1c1d1f);

    // Copies each point into a shared immutable object, in the order given; nothing is sorted
    // here, so callers list the points by ascending position.
    WavePointList pointsOf (std::initializer_list<WavePoint> points)
    {
        WavePointList list;
        for (const auto& p : points)
            list.push_back (std::make_shared<const WavePoint> (p));
        return list;
    }

    // Binds a ProductStyles method that takes a module and a band to the given module and the
    // fixed band above, so the layers differ in method and module but never in band.
    StyleWrapper bandStyle (AttributeList (ProductStyles::*style) (WarpelId, Defs::Band) const, WarpelId id)
    {
        return StyleWrapper (style, std::make_tuple (id, band));
    }

    class WaveDisplayHost : public juce::Component
    {
    public:
        explicit WaveDisplayHost (const UicCarrier& carrier) : m_carrier (carrier)
        {
            m_wave.setPoints (pointsOf ({{0, -1.0f, 3},
                                         {1024, -1.0f, 3},
                                         {2600, 0.9f, 1},
                                         {4096, 0.2f, 2},
                                         {5400, -0.6f, 1},
                                         {7000, 0.5f, 3}}));
            m_other.setPoints (pointsOf ({{0, 0.0f, 1}, {2048, 0.8f, 1}, {6144, -0.8f, 1}}));
            m_third.setPoints (pointsOf ({{0, -0.5f, 3}, {4096, 0.5f, 3}}));
            // The grid helper was built on m_settings, so the triplet option and the musical
            // length are both set before update() is called.
            m_settings.showTripletGrid.setValue (1);
            m_gridUtil.setMusicalLength (true);
            m_gridUtil.update();

            m_yLabels = &addChild (
                std::make_unique<WaveYLabels> (&m_carrier, StyleWrapper (&ProductStyles::waveYLabelStyle)));
            m_yLabels->setLabels ({"1", "0.5", "0", "-0.5", "-1"});
            // Added after the value labels and therefore in front of them: the labels are 47 wide
            // but the box starts at 42, so the two overlap by 5 pixels.
            addAndMakeVisible (m_box);

            m_stack = &addChild (std::make_unique<WaveStack> (m_carrier), &m_box);
            // Both waves are added under their numbers before a length ratio or a style is set for
            // those numbers.
            m_stack->addWave (1, m_other);
            m_stack->addWave (2, m_third);
            m_stack->setLengthRatio (1, 0.5f);
            m_stack->setLengthRatio (2, 1.0f);
            m_stack->createOrGetWaveCurve (1)->setStyle (
                bandStyle (&ProductStyles::otherSectionWaveStyle, module));
            m_stack->createOrGetWaveCurve (2)->setStyle (
                bandStyle (&ProductStyles::otherModuleWaveStyle, WarpelId::Volume));

            // Added after the stack, so the grid and the edited wave inside m_control are painted
            // over the background waves. The time labels, marker and slider follow as later
            // children of the box and lie in front of both.
            m_box.addAndMakeVisible (m_control);
            m_geometry.setWaveInsets ({16, 12, 11, 13});
            m_grid = &addChild (std::make_unique<WaveGrid> (&m_carrier, m_gridUtil), &m_control);
            m_grid->setStyle (StyleWrapper (&ProductStyles::waveGridStyle));
            m_curve = &addChild (std::make_unique<WaveCurve> (&m_carrier, 0, m_wave), &m_control);
            m_curve->setStyle (bandStyle (&ProductStyles::editedWaveStyle, module));
            m_curve->setDrawMarginParts (false);
            // The curve is given the addresses of the host's atomics, which therefore have to
            // outlive it.
            m_curve->setPlaySource (&m_position, &m_rate);

            m_xLabels = &addChild (
                std::make_unique<WaveXLabels> (&m_carrier, StyleWrapper (&ProductStyles::waveXLabelStyle)),
                &m_box);
            m_xLabels->setLabels ({"0", "1/4", "2/4", "3/4", "4/4"});
            m_marker = &addChild (std::make_unique<ZeroBreakpointMarkerLine> (
                                      &m_carrier, m_geometry, ZeroBreakpointMarkerLine::Hover{},
                                      bandStyle (&ProductStyles::zeroBreakpointMarkerStyle, module)),
                                  &m_box);
            m_slider = &addChild (
                std::make_unique<WavePhaseSlider> (&m_carrier, std::make_unique<ValueAdapter> (0.8f),
                                                   bandStyle (&ProductStyles::wavePhaseSliderStyle, module)),
                &m_box);
        }

        void paint (juce::Graphics& g) override { g.fillAll (panelGround); }

        void resized() override
        {
            // The 42 pixels on the left stay free for the value labels. At 1040 × 305 the box is
            // 998 wide and 305 high.
            const int width = getWidth() - 42, height = getHeight();
            m_yLabels->setBounds (0, 0, 47, height);
            m_box.setBounds (42, 0, width, height);
            // These numbers repeat the wave insets set in the constructor: 12 left, 16 top, 12 +
            // 13 = 25 across and 16 + 11 = 27 down. Change both together, or the background waves
            // no longer line up with the edited one. At 1040 × 305 this gives 973 × 278.
            m_stack->setBounds (12, 16, width - 25, height - 27);
            m_control.setBounds (0, 0, width, height);
            const auto& insets = m_geometry.getWaveInsets();
            // The grid spans the full width and takes the side insets as its own, while the top
            // and bottom insets are taken off its bounds. It is one pixel higher than the stack:
            // 305 - 11 - 16 + 1 = 279.
            m_grid->setInsets ({0, insets.getLeft(), 0, insets.getRight()});
            m_grid->setBounds (0, insets.getTop(), width, height - insets.getBottom() - insets.getTop() + 1);
            m_curve->setBounds (0, 0, width, height);
            m_curve->setMargins (insets);
            m_curve->timerCallback(); // places the light
            m_xLabels->setBounds (0, 4, width, 10);
            // Fills exactly the bottom inset of 11 pixels, below the wave area.
            m_marker->setBounds (0, height - 11, width, 11);
            // m_control lies at the origin of the box, which is also the slider's parent, so its
            // bounds can be used here unchanged; they must be set first. At 1040 × 305 the slider
            // gets x 12, y 3, width 981 and height 299.
            m_slider->setBounds (m_control.getBounds()
                                     .withTrimmedTop (3)
                                     .withTrimmedLeft (12)
                                     .withTrimmedBottom (3)
                                     .withTrimmedRight (5));
        }

    private:
        // Shows the child in the given parent, or in the host itself for null, and keeps ownership
        // in m_owned. The typed reference is taken before release() empties the pointer and stays
        // valid until the destructor.
        template <class T> T& addChild (std::unique_ptr<T> child, juce::Component* parent = nullptr)
        {
            auto& added = *child;
            (parent != nullptr ? *parent : static_cast<juce::Component&> (*this)).addAndMakeVisible (added);
            m_owned.push_back (std::unique_ptr<juce::Component> (child.release()));
            return added;
        }

        UicCarrier m_carrier;
        WaveStateModel m_wave, m_other, m_third;
        WaveSettingsState m_settings;
        WaveGridUtil m_gridUtil{m_settings, false};
        std::atomic<float> m_position{0.3f}, m_rate{1.0f};
        juce::Component m_box, m_control;
        // Built from the carrier, the edited wave and the control, so it has to be declared after
        // all three.
        WaveGuiUtil m_geometry{m_carrier, m_wave, m_control};
        // Non-owning pointers into m_owned. The constructor sets all of them, so resized() uses
        // them without a check.
        WaveYLabels* m_yLabels = nullptr;
        WaveStack* m_stack = nullptr;
        WaveGrid* m_grid = nullptr;
        WaveCurve* m_curve = nullptr;
        WaveXLabels* m_xLabels = nullptr;
        ZeroBreakpointMarkerLine* m_marker = nullptr;
        WavePhaseSlider* m_slider = nullptr;
        // The children go first, the last added first, while the waves and settings they read still exist.
        std::vector<std::unique_ptr<juce::Component>> m_owned;

    public:
        ~WaveDisplayHost() override
        {
            // Emptied one by one because std::vector does not promise an order for destroying its
            // elements. This runs before any member is destroyed, so m_box and m_control still
            // exist when their children detach from them.
            while (!m_owned.empty())
                m_owned.pop_back();
        }
    };

    /** Offset strip trace: a decaying sine. */
    class SampleTrace : public WaveOffsetTrace
    {
    public:
        bool isActive() const override { return true; }
        bool isUnusable() const override { return false; }
        int size() const override { return 256; }
        // The first argument is ignored. The absolute value keeps the lower bound first: at index
        // 20 the sine is negative, and without it the pair would be {0.5, -0.5} instead of {-0.5,
        // 0.5}. The peaks shrink from about 0.74 at index 8 to below 0.07 at the end.
        std::pair<float, float> peak (int, int index) const override
        {
            const float a =
                0.8f * std::exp (-0.01f * (float)index) * std::abs (std::sin (0.2f * (float)index));
            return {-a, a};
        }
    };

    class WaveTimeHost : public juce::Component
    {
    public:
        explicit WaveTimeHost (const UicCarrier& carrier)
            : m_background (&carrier, StyleWrapper (&ProductStyles::waveTimeBackgroundStyle)),
              m_offset (&carrier, {&m_position, &m_speed, &m_rate, &m_hidden, &m_playing},
                        StyleWrapper (&ProductStyles::waveTimeOffsetStyle))
        {
            m_background.setTimeScale (0.5f);
            m_offset.setTimeScale (1.0f);
            m_offset.setTrace (std::make_unique<SampleTrace>());
            addAndMakeVisible (m_background);
            addAndMakeVisible (m_offset);
        }

        void paint (juce::Graphics& g) override { g.fillAll (panelGround); }

        // Leaves a gap of 6 pixels: the background ends at y = 110 and the strip starts at 116 and
        // ends at 146.
        void resized() override
        {
            m_background.setBounds (10, 10, 400, 100);
            m_offset.setBounds (10, 116, 211, 30);
        }

    private:
        // Declared before m_offset, which keeps their addresses, so they are built before it and
        // destroyed after it.
        std::atomic<float> m_position{0.1f}, m_speed{0.75f}, m_rate{1.0f}, m_hidden{0.0f};
        std::atomic<bool> m_playing{true};
        WaveTimeBackground m_background;
        WaveTimeOffset m_offset;
    };
} // namespace

std::unique_ptr<juce::Component> createWaveDisplayTree (const UicCarrier& carrier)
{
    return std::make_unique<WaveDisplayHost> (carrier);
}

std::unique_ptr<juce::Component> createWaveTimeTree (const UicCarrier& carrier)
{
    return std::make_unique<WaveTimeHost> (carrier);
}
} // namespace wr::snapshot
