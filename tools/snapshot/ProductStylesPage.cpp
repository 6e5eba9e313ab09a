/*
 * Lays out one fixed-size page that shows every named colour of two palettes and, below them, two
 * rows of sample controls styled by ProductStyles. createProductStylesPage stacks the blocks from
 * top to bottom with a running y position and stores the tops of the two sample rows in the page,
 * which paints their titles itself. The swatches are painted directly, whereas each sample is a
 * real control with one or two elements laid over each other. The style methods are named through
 * StyleWrapper, so the carrier's context has to provide the product style sheet.
 */
#include "ProductStylesPage.h"

#include "ui/styles/ProductStyles.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/CurveElements.h"
#include "ui/toolkit/elements/LabelElement.h"

namespace wr::snapshot
{
namespace
{
    // The grid fills the page's width: 14 columns of 70 make 980, and a margin of 10 on both sides
    // gives the 1000 of kProductStylesPageWidth. Changing one of these means changing the others.
    constexpr int kColumns = 14, kCellWidth = 70, kCellHeight = 32, kMargin = 10, kTitleHeight = 18;

    /** The swatches of one palette: a colour chip over its name, on a checker so that alpha shows. */
    class SwatchGrid : public juce::Component
    {
    public:
        SwatchGrid (const char* title, std::unique_ptr<Colours> palette)
            : m_title (title), m_palette (std::move (palette))
        {
        }

        // Rounds up to whole rows below the title. 14 colours give (14 + 13) / 14 = 1 row and a
        // height of 50; 15 give 2 rows and 82; none leaves the 18 of the title.
        static int heightFor (std::size_t count)
        {
            return kTitleHeight + (int)((count + kColumns - 1) / kColumns) * kCellHeight;
        }

        void paint (juce::Graphics& g) override
        {
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font ("Verdana", 13.0f, juce::Font::bold));
            g.drawText (m_title, 0, 0, getWidth(), kTitleHeight, juce::Justification::centredLeft);
            g.setFont (juce::Font ("Verdana", 9.0f, juce::Font::plain));
            const auto& colours = Colours::namedColours();
            for (std::size_t i = 0; i < colours.size(); ++i)
            {
                // Fills row by row. Colour 15 lands in column 1 of row 1, at x = 70 and y = 18 +
                // 32 = 50. The chip is 66 by 18, so its name starts at y = 68 and, being 12 high,
                // ends two pixels above the next row at 82.
                const juce::Rectangle<int> chip (((int)i % kColumns) * kCellWidth,
                                                 kTitleHeight + ((int)i / kColumns) * kCellHeight,
                                                 kCellWidth - 4, kCellHeight - 14);
                // The checker goes down first; an opaque colour then hides it, and a translucent
                // one lets it show through.
                g.fillCheckerBoard (chip.toFloat(), 6.0f, 6.0f, juce::Colour (0xff606060u),
                                    juce::Colour (0xff909090u));
                // Each entry holds a pointer to a member of Colours, so one list of names serves
                // both grids and only the palette object differs.
                g.setColour ((*m_palette).*(colours[i].member));
                g.fillRect (chip);
                g.setColour (juce::Colour (0xffb0b0b0u));
                g.drawText (colours[i].name, chip.getX(), chip.getBottom(), kCellWidth - 2, 12,
                            juce::Justification::centredLeft, true);
            }
        }

    private:
        juce::String m_title;
        std::unique_ptr<Colours> m_palette;
    };

    /** One control of the sample row: its parts stacked over its whole area, styled by the product sheet. */
    void addSample (juce::Component& row, const UicCarrier& carrier, juce::Rectangle<int> bounds, float value,
                    std::vector<std::unique_ptr<ControlElement>> parts)
    {
        auto control = std::make_unique<ReactiveControl> (&carrier, std::make_unique<ValueAdapter> (value));
        control->setBounds (bounds);
        // Parts are added in list order, so the first one lies at the bottom: a background must
        // come before its label.
        for (auto& part : parts)
        {
            part->setBounds (control->getLocalBounds());
            // With clicks switched off on the parts, the mouse reaches the control underneath as
            // one area.
            part->setInterceptsMouseClicks (false, false);
            part->setParentControl (control.get());
            control->addAndMakeVisible (part.release());
        }
        row.addAndMakeVisible (control.release());
    }

    // Args is deduced from the style method and from the tuple, and the two must agree exactly or
    // the call doesn't compile. That is why callers spell out types such as std::tuple<WarpelId,
    // Defs::Band, bool>.
    template <class... Args>
    std::unique_ptr<ControlElement> label (const UicCarrier& carrier, const juce::String& text,
                                           AttributeList (ProductStyles::*style) (Args...) const,
                                           std::tuple<Args...> arguments)
    {
        return std::make_unique<LabelElement> (&carrier, LabelText (text), StyleWrapper (style, arguments));
    }

    // Builds the vector by hand because the elements of a braced initialiser list are const, and a
    // unique_ptr can't be moved out of one. `a` ends up beneath `b`; an empty `b` is left out, so
    // no null part reaches addSample.
    std::vector<std::unique_ptr<ControlElement>> parts (std::unique_ptr<ControlElement> a,
                                                        std::unique_ptr<ControlElement> b = {})
    {
        std::vector<std::unique_ptr<ControlElement>> list;
        list.push_back (std::move (a));
        if (b != nullptr)
            list.push_back (std::move (b));
        return list;
    }

    // `top` is where Page::paint draws the row's title; the samples start kTitleHeight below it.
    // They stand 170 apart, and the last one ends at 10 + 850 + 120 = 980, inside the right
    // margin.
    void addSampleRow (juce::Component& page, const UicCarrier& carrier, int top)
    {
        using S = ProductStyles;
        const auto time = WarpelId::Time;
        const auto low = Defs::Band::Low;
        // Takes any style method together with its arguments as a tuple. Styles without arguments
        // are wrapped directly, as in the first sample.
        auto back = [&carrier] (auto style, auto arguments)
        { return std::make_unique<BackgroundElement> (&carrier, StyleWrapper (style, arguments)); };
        const int y = top + kTitleHeight;
        addSample (
            page, carrier, {kMargin, y, 150, 34}, 0.0f,
            parts (std::make_unique<BackgroundElement> (&carrier, StyleWrapper (&S::iconButtonBackStyle)),
                   std::make_unique<LabelElement> (&carrier, LabelText ("Notification"),
                                                   StyleWrapper (&S::notificationLabelStyle))));
        addSample (page, carrier, {kMargin + 170, y, 150, 34}, 0.0f,
                   parts (back (&S::controlBackStyle, std::tuple<bool> (true)),
                          label (carrier, "0.50 s", &S::sliderValueStyle,
                                 std::tuple<WarpelId, Defs::Band, bool> (time, low, true))));
        addSample (
            page, carrier, {kMargin + 340, y, 150, 34}, 0.0f,
            parts (back (&S::controlBackStyle, std::tuple<bool> (false)),
                   label (carrier, "Drive", &S::sliderCaptionStyle,
                          std::tuple<WarpelId, Defs::Band, bool> (WarpelId::Drive, Defs::Band::Mid, true))));
        addSample (page, carrier, {kMargin + 510, y, 150, 34}, 0.0f,
                   parts (label (carrier, "inactive", &S::sliderValueStyle,
                                 std::tuple<WarpelId, Defs::Band, bool> (time, low, false))));
        // The slot is 10 high and set 12 down, which centres it in the row's height of 34. Its
        // control carries the value 0.6; the other samples in this row have 0.
        addSample (page, carrier, {kMargin + 680, y + 12, 150, 10}, 0.6f,
                   parts (back (&S::sliderSlotStyle, std::tuple<bool, bool> (true, true)),
                          std::make_unique<BarElement> (
                              &carrier, BarElement::horizontal (false),
                              StyleWrapper (&S::sliderBarStyle,
                                            std::tuple<WarpelId, Defs::Band, bool> (time, low, true)))));
        addSample (
            page, carrier, {kMargin + 850, y, 120, 34}, 0.0f,
            parts (label (carrier, "Master", &S::masterSliderValueStyle,
                          std::tuple<WarpelId, Defs::Band, bool> (WarpelId::None, Defs::Band::Mid, true))));
    }

    /** The wave button bar, the band-split editor's value box and selector, and the smoothing slider. */
    void addWaveAndBandsplitRow (juce::Component& page, const UicCarrier& carrier, int top)
    {
        using S = ProductStyles;
        using ModuleBand = std::tuple<WarpelId, Defs::Band>;
        using ModuleBandFlag = std::tuple<WarpelId, Defs::Band, bool>;
        const ModuleBand time (WarpelId::Time, Defs::Band::Low);
        auto back = [&carrier] (auto style)
        { return std::make_unique<BackgroundElement> (&carrier, StyleWrapper (style)); };
        const int y = top + kTitleHeight;

        // The wave button bar's own background behind the wave button, the badges and the set options.
        auto bar = std::make_unique<Box> (carrier, StyleWrapper (&S::waveButtonsBoxStyle));
        // Runs from x = 6 to 342 and so encloses the samples from the wave button at 10 to the
        // last set option, which ends at 340. It is added before them, as later children are drawn
        // on top.
        bar->setBounds (kMargin - 4, y, 336, 34);
        page.addAndMakeVisible (bar.release());

        auto wave = std::make_unique<WaveElement> (&carrier, StyleWrapper (&S::waveButtonWaveStyle, time));
        // The plain pointer is taken before the move, since `wave` is null afterwards. It stays
        // valid because addSample passes the same object on to the control.
        auto* waveElement = wave.get();
        addSample (page, carrier, {kMargin, y, 60, 34}, 0.0f,
                   parts (back (&S::waveButtonBackStyle), std::move (wave)));
        std::array<float, 64> sine{};
        // One full period in 64 points: index 16 holds 1 and index 48 holds -1. The last point is
        // 63/64 of the way round, so the starting value isn't repeated at the end.
        for (std::size_t i = 0; i < sine.size(); ++i)
            sine[i] = std::sin (juce::MathConstants<float>::twoPi * (float)i / (float)sine.size());
        waveElement->setWave (sine.data(), (int)sine.size());

        addSample (page, carrier, {kMargin + 80, y + 10, 30, 14}, 0.0f,
                   parts (std::make_unique<BackgroundElement> (
                              &carrier, StyleWrapper (&S::waveNoteBadgeBack1Style, time)),
                          label (carrier, "C3", &S::waveNoteBadgeLabel1Style, time)));
        addSample (page, carrier, {kMargin + 120, y + 10, 30, 14}, 0.0f,
                   parts (std::make_unique<BackgroundElement> (
                              &carrier, StyleWrapper (&S::waveNoteBadgeBackStyle, time)),
                          label (carrier, "D#2", &S::waveNoteBadgeLabelStyle,
                                 ModuleBand (WarpelId::None, Defs::Band::Mid))));
        addSample (page, carrier, {kMargin + 170, y + 6, 90, 22}, 0.0f,
                   parts (back (&S::setOptionBackStyle),
                          label (carrier, "Factory", &S::setOptionLabelStyle,
                                 ModuleBandFlag (WarpelId::Time, Defs::Band::Low, true))));
        addSample (page, carrier, {kMargin + 270, y + 6, 60, 22}, 0.0f,
                   parts (label (carrier, "Band", &S::smallSetOptionLabelStyle,
                                 ModuleBandFlag (WarpelId::Time, Defs::Band::Low, false))));
        // The empty tuple is required: it makes Args empty, which fits a style method without
        // parameters.
        addSample (page, carrier, {kMargin + 350, y + 8, 80, 18}, 0.0f,
                   parts (back (&S::bandsplitValueBoxBackStyle),
                          label (carrier, "1.20 kHz", &S::bandsplitValueBoxLabelStyle, std::tuple<>())));
        addSample (page, carrier, {kMargin + 450, y + 6, 80, 22}, 0.0f,
                   parts (back (&S::bandsplitMenuBackStyle),
                          label (carrier, "12dB", &S::bandsplitMenuLabelStyle, std::tuple<>())));
        // The smoothing slider is shown as three separate controls on the same background style:
        // the curve here, then the caption and the value.
        addSample (page, carrier, {kMargin + 550, y, 50, 34}, 0.5f,
                   parts (back (&S::smoothingSliderBackStyle),
                          std::make_unique<SmoothingCurveElement> (
                              &carrier, StyleWrapper (&S::smoothingGraphStyle,
                                                      ModuleBand (WarpelId::Drive, Defs::Band::Mid)))));
        addSample (page, carrier, {kMargin + 620, y, 120, 34}, 0.0f,
                   parts (back (&S::smoothingSliderBackStyle),
                          label (carrier, "Smooth", &S::smoothingCaptionStyle,
                                 ModuleBand (WarpelId::Drive, Defs::Band::Mid))));
        addSample (page, carrier, {kMargin + 760, y, 120, 34}, 0.0f,
                   parts (back (&S::smoothingSliderBackStyle),
                          label (carrier, "25 %", &S::smoothingValueLabelStyle, std::tuple<>())));
    }

    // Paints only the background and the two row titles; everything else is a child component.
    // Both tops must be set before the first paint, otherwise the titles land at y = 0.
    class Page : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xff141418u));
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font ("Verdana", 13.0f, juce::Font::bold));
            g.drawText ("Style samples (default scheme)", kMargin, m_sampleTop, 400, kTitleHeight,
                        juce::Justification::centredLeft);
            g.drawText ("Wave buttons, band split and smoothing", kMargin, m_secondRowTop, 400, kTitleHeight,
                        juce::Justification::centredLeft);
        }

        int m_sampleTop = 0;
        int m_secondRowTop = 0;
    };
} // namespace

std::unique_ptr<juce::Component> createProductStylesPage (const UicCarrier& carrier)
{
    auto page = std::make_unique<Page>();
    // The page height is fixed while the content grows with the number of colours. With nine
    // swatch rows per palette the last samples end at y = 756, ten above the bottom edge. One more
    // row in each grid moves them down by 64 and off the page, so kProductStylesPageHeight has to
    // follow.
    page->setBounds (0, 0, kProductStylesPageWidth, kProductStylesPageHeight);
    // Both grids list the same named colours, so one height fits both.
    const int gridHeight = SwatchGrid::heightFor (Colours::namedColours().size());
    int top = kMargin;
    for (auto [title, mode] :
         {std::pair{"Default palette", "default"}, std::pair{"High-contrast palette", "highContrast"}})
    {
        auto grid = std::make_unique<SwatchGrid> (title, makePalette (mode));
        grid->setBounds (kMargin, top, kColumns * kCellWidth, gridHeight);
        page->addAndMakeVisible (grid.release());
        top += gridHeight + kMargin;
    }
    page->m_sampleTop = top;
    addSampleRow (*page, carrier, top);
    // Leaves room for the first row's title, its 34 pixel high samples and a margin: 18 + 34 + 10
    // = 62 below the first top.
    page->m_secondRowTop = top + kTitleHeight + 34 + kMargin;
    addWaveAndBandsplitRow (*page, carrier, page->m_secondRowTop);
    return page;
}

std::unique_ptr<UiContextData> createProductStylesPageContext()
{
    return std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); });
}
} // namespace wr::snapshot
