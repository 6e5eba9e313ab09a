// A 64-item popup menu in two columns (a boxed header and 31 items with icons each) measured and painted into
// an image the way a menu window does it, through the program's look-and-feel, timed alternately with the
// same items (their plain texts, the same icons) through JUCE's LookAndFeel_V4 in the same run: printed as
// milliseconds per menu and as the ratio of the two medians (target: at most 2).

#include "BenchTiming.h"
#include "MenuPage.h"
#include "Snapshot.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/MenuBuilder.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace wr
{
namespace
{
    constexpr const char* iconSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<path d="M2 8 L8 2 L14 8 L8 14 Z" fill="#ffffff"/>
</svg>)svg";

    class MenuStyles : public BaseStyles
    {
    public:
        AttributeList menu() const
        {
            AttributeList list;
            list.set (MenuBuilderKeys::ICON_NORMAL, SvgColours{{0, juce::Colour (0xb2ffffff)}});
            list.set (MenuBuilderKeys::ICON_HOVER, SvgColours{{0, juce::Colour (0xff000000)}});
            return list;
        }
    };

    struct MenuData : UiContextData
    {
        std::unique_ptr<BaseStyles> createStyles() override { return std::make_unique<MenuStyles>(); }
    };

    void paintTwoColumnMenu (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        UiContext context (std::make_unique<MenuData>());
        const UicCarrier carrier (nullptr, &context);

        MenuItemIcon icon;
        icon.icons.emplace();
        makeUniformSvgStates (*icon.icons, snapshot::embedText ("bench_icon.1.svg", iconSvg));

        // Ours: the menu as the builder writes it (marks, icon widths, boxed headers).
        MenuBuilder builder (carrier, StyleWrapper (&MenuStyles::menu));
        // JUCE's: the same items with their plain texts and the same icons.
        juce::PopupMenu plain;
        auto& ourLookAndFeel = *context.getLookAndFeel();

        for (int column = 0; column < 2; ++column)
        {
            const auto header = juce::String ("COLUMN ") + juce::String (column + 1);
            builder.addColumnHeader (header);
            plain.addSectionHeader (header);

            for (int i = 0; i < 31; ++i)
            {
                const auto text = "Item " + juce::String (column * 31 + i + 1);
                builder.addItem (text, icon);
                plain.addItem (column * 31 + i + 1, text, true, false,
                               MenuBuilder::createItemIcon (icon, builder));
            }

            builder.closeColumn().columnBreak();
            juce::PopupMenu::MenuItemIterator last (plain, false);
            juce::PopupMenu::Item* lastItem = nullptr;
            while (last.next())
                lastItem = &last.getItem();
            lastItem->shouldBreakAfter = true;
        }

        const auto ours = builder.takeMenu();
        ourLookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffe0a030));
        ourLookAndFeel.setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xffe0a030));
        juce::LookAndFeel_V4 juceLookAndFeel;
        juce::Image image (juce::Image::ARGB, 400, 700, true);

        const auto paintOurs = [&]
        {
            juce::Graphics g (image);
            snapshot::paintMenu (ourLookAndFeel, ours, g);
        };
        const auto paintJuce = [&]
        {
            juce::Graphics g (image);
            snapshot::paintMenu (juceLookAndFeel, plain, g);
        };
        paintOurs(); // font and glyph caches filled before timing
        paintJuce();

        for (auto _ : state)
        {
            const auto times = bench::alternateMedians (200, paintOurs, paintJuce);
            state.counters["ms_per_menu"] = times.first * 1000.0;
            state.counters["LookAndFeel_V4_ms"] = times.second * 1000.0;
            state.counters["ratio"] = times.ratio();
        }
    }
    BENCHMARK (paintTwoColumnMenu)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace
} // namespace wr
