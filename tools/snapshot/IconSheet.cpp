#include "IconSheet.h"

#include "resources/EmbeddedResourceList.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/toolkit/svg/SvgSourceCache.h"

#include <algorithm>

namespace wr::snapshot
{
namespace
{
    constexpr int kLabelHeight = 14;

    std::vector<const BinaryObject*> picturesByName()
    {
        std::vector<const BinaryObject*> pictures (EmbeddedResourceList::svg.begin(),
                                                   EmbeddedResourceList::svg.end());
        std::sort (pictures.begin(), pictures.end(), [] (auto* a, auto* b) { return a->name < b->name; });
        return pictures;
    }

    class IconSheet : public QvComponent
    {
    public:
        explicit IconSheet (const UicCarrier& carrier) : QvComponent (carrier)
        {
            for (auto* resource : picturesByName())
            {
                auto& parsed = getParsedSvgSource (m_cache, *resource);
                auto svg = std::make_unique<Svg> (parsed.getDrawable(), parsed.getBounds());
                svg->setIndexedColourSpace (Svg::IndexedColourSpace::fromFileName (resource->name));
                svg->setColour (0, juce::Colour (0xffd8d8dc));

                if (svg->getIndexedColourSpace()->numIndices() > 1)
                    svg->setColour (1, juce::Colour (0xffec7811));

                m_names.add (resource->name);
                m_pictures.push_back (std::move (svg));
            }
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xff2a2a30));
            g.setFont (juce::Font (10.0f));

            for (size_t i = 0; i < m_pictures.size(); ++i)
            {
                const auto column = static_cast<int> (i) % kIconSheetColumns,
                           row = static_cast<int> (i) / kIconSheetColumns;
                const juce::Rectangle<int> cell (column * kIconSheetCellWidth, row * kIconSheetCellHeight,
                                                 kIconSheetCellWidth, kIconSheetCellHeight);
                g.setColour (juce::Colour (0xff34343a));
                g.drawRect (cell);
                auto area = cell.reduced (4);
                g.setColour (juce::Colours::white.withAlpha (0.7f));
                g.drawFittedText (m_names[static_cast<int> (i)], area.removeFromBottom (kLabelHeight),
                                  juce::Justification::centred, 1, 0.7f);
                const auto& picture = *m_pictures[i];
                const auto size = picture.getContentBounds();

                if (size.getWidth() <= area.getWidth() && size.getHeight() <= area.getHeight())
                    picture.draw (g, 1.0f,
                                  juce::AffineTransform::translation (
                                      (float)(area.getCentreX() - size.getWidth() / 2 - size.getX()),
                                      (float)(area.getCentreY() - size.getHeight() / 2 - size.getY())));
                else
                    picture.drawWithin (g, area.toFloat(), juce::RectanglePlacement::centred, 1.0f);
            }
        }

    private:
        SvgSourceCache m_cache;
        std::vector<std::unique_ptr<Svg>> m_pictures;
        juce::StringArray m_names;
    };
} // namespace

juce::Point<int> iconSheetSize()
{
    const auto rows =
        (static_cast<int> (EmbeddedResourceList::svg.size()) + kIconSheetColumns - 1) / kIconSheetColumns;
    return {kIconSheetColumns * kIconSheetCellWidth, juce::jmax (1, rows) * kIconSheetCellHeight};
}

std::unique_ptr<juce::Component> createIconSheet (const UicCarrier& carrier)
{
    return std::make_unique<IconSheet> (carrier);
}
} // namespace wr::snapshot
