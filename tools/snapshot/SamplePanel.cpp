/*
 * Assembles a panel of buttons, bars, icons and a text with links from the toolkit's own elements.
 * SamplePanelStyles holds the look and the functions here hold the positions; the two meet in
 * StyleWrapper, which names a style method for each element. For that to work the carrier must
 * belong to a context whose sheet is SamplePanelStyles, such as the one from
 * createSamplePanelContext. Buttons and bars are controls with elements inside them, whereas icons
 * and text sit directly on the panel.
 */
#include "SamplePanel.h"
#include "Snapshot.h"

#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/elements/TextElement.h"

namespace wr::snapshot
{
namespace
{
    const char* const kIconText = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24">
  <circle cx="12" cy="12" r="10" fill="#000000"/>
  <path d="M7 12 L11 16 L17 8" fill="none" stroke="#000001" stroke-width="2"/>
</svg>)svg";

    /** The icon as an embedded resource would be: bytes behind a plain key byte. */
    const BinaryObject& iconResource()
    {
        // The name is more than a label: createSamplePanel derives the icon's colour space from
        // it, so renaming the resource can change how the icon is coloured.
        return embedText ("sample_check.8.svg", kIconText);
    }

    const juce::Colour kPanel (0xff202024), kAccent (0xffec7811);

    /** A button: its background and its caption, lit while the mouse is over it. */
    void addButton (juce::Component& panel, const UicCarrier& carrier, int index, juce::Rectangle<int> bounds)
    {
        // A button shows no value and so gets no adapter, unlike the bars below.
        auto button = std::make_unique<ReactiveControl> (&carrier, nullptr);
        button->setBounds (bounds);
        // Shades repeat every three buttons, so buttons 0, 3, 6 and 9 share the darkest one.
        auto back = std::make_unique<BackgroundElement> (
            &carrier, StyleWrapper (&SamplePanelStyles::pairBack, std::tuple<int> (index % 3)));
        auto label =
            std::make_unique<LabelElement> (&carrier, LabelText ("Button " + juce::String (index + 1)),
                                            StyleWrapper (&SamplePanelStyles::pairLabel));
        // The casts give both pointers one common type, without which the braced list in the loop
        // wouldn't compile.
        for (ControlElement* part :
             {static_cast<ControlElement*> (back.get()), static_cast<ControlElement*> (label.get())})
        {
            part->setBounds (button->getLocalBounds());
            // The parts ignore the mouse, so hovering counts for the whole button and not for
            // whichever part lies on top.
            part->setInterceptsMouseClicks (false, false);
            part->setParentControl (button.get());
        }
        // The background is added before the caption, which therefore lies above it.
        button->addAndMakeVisible (back.release());
        button->addAndMakeVisible (label.release());
        panel.addAndMakeVisible (button.release());
    }

    void addBar (juce::Component& panel, const UicCarrier& carrier, float value, juce::Rectangle<int> bounds)
    {
        auto control = std::make_unique<ReactiveControl> (&carrier, std::make_unique<ValueAdapter> (value));
        control->setBounds (bounds);
        auto bar = std::make_unique<BarElement> (&carrier, BarElement::vertical (false),
                                                 StyleWrapper (&SamplePanelStyles::bar));
        bar->setBounds (control->getLocalBounds());
        bar->setInterceptsMouseClicks (false, false);
        bar->setParentControl (control.get());
        control->addAndMakeVisible (bar.release());
        panel.addAndMakeVisible (control.release());
    }
} // namespace

AttributeList SamplePanelStyles::panel() const
{
    AttributeList list;
    list.set (Box::BACK, kPanel);
    list.set (Box::CORNERS, Corners{12.0f});
    return list;
}

AttributeList SamplePanelStyles::pairBack (int index) const
{
    AttributeList list;
    // Index 0 keeps the base colour, because brightening by 0 changes nothing; 1 and 2 brighten it
    // by 0.1 and 0.2. The hover colour below is the same for all three.
    list.set (BackgroundElement::NORMAL, juce::Colour (0xff2c2c32).brighter (0.1f * (float)index));
    list.set (BackgroundElement::OVER, juce::Colour (0xff44444c));
    list.set (BackgroundElement::CORNERS, Corners{4.0f});
    return list;
}

AttributeList SamplePanelStyles::pairLabel() const
{
    AttributeList list;
    list.set (LabelElement::FONT, makeVerdanaFont (2));
    list.set (LabelElement::COLOURS.NORMAL, juce::Colour (0xb2ffffff));
    list.set (LabelElement::COLOURS.OVER, juce::Colours::white);
    list.set (LabelElement::BORDERS, juce::BorderSize<float> (0.0f, 8.0f, 0.0f, 8.0f));
    list.set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft));
    return list;
}

AttributeList SamplePanelStyles::bar() const
{
    AttributeList list;
    list.set (BarElement::COLOURS.NORMAL, kAccent);
    list.set (BarElement::CORNERS, Corners{Corners::halfOfSmallerSide});
    list.set (BarElement::BORDERS, juce::BorderSize<float> (2.0f));
    return list;
}

AttributeList SamplePanelStyles::icon() const
{
    AttributeList list;
    // Two entries, indices 0 and 1, for the two colours the icon's SVG uses: the disc and the
    // tick.
    list.set (SvgBox::PALETTE, SvgColours{{0, kAccent}, {1, juce::Colours::white}});
    return list;
}

AttributeList SamplePanelStyles::text() const
{
    AttributeList list;
    list.set (TextElement::FONT, makeVerdanaFont (4));
    list.set (TextElement::COLOUR, juce::Colour (0xccffffff));
    list.set (TextElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft));
    list.set (TextElement::BORDERS, juce::BorderSize<float> (4.0f));
    return list;
}

// The order of the returned pair matters: the resting look first, the hover look second. Both use
// the same font, so hovering changes the colour and leaves the text's width alone.
AttributeListSet SamplePanelStyles::link() const
{
    AttributeList rest, hover;
    rest.set (TextElementKind::KIND_COLOUR, kAccent);
    rest.set (TextElementKind::KIND_FONT, makeVerdanaFont (4));
    hover.set (TextElementKind::KIND_COLOUR, juce::Colours::white);
    hover.set (TextElementKind::KIND_FONT, makeVerdanaFont (4));
    return {rest, hover};
}

juce::Colour samplePanelBackground()
{
    // The same constant fills the panel itself, so a surface painted with this colour blends into
    // the panel's rounded corners.
    return kPanel;
}

std::unique_ptr<juce::Component> createSamplePanel (const UicCarrier& carrier)
{
    auto panel = std::make_unique<Box> (carrier, StyleWrapper (&SamplePanelStyles::panel));
    panel->setBounds (0, 0, 1040, 517);
    // Four to a row, 200 apart across and 50 down: button 6 is in column 2 of row 1, at (440, 90).
    // The last column ends at 820, clear of the bars that start at 860.
    for (int i = 0; i < 12; ++i)
        addButton (*panel, carrier, i, {40 + (i % 4) * 200, 40 + (i / 4) * 50, 180, 36});
    // Values rise in steps of 0.2 from 0.2 to 0.8, and the last bar ends at x = 1004, inside the
    // panel's 1040.
    for (int i = 0; i < 4; ++i)
        addBar (*panel, carrier, 0.2f + 0.2f * (float)i, {860 + i * 40, 40, 24, 160});

    SvgSource icon{&iconResource(), Svg::IndexedColourSpace::fromFileName (iconResource().name)};
    for (int i = 0; i < 4; ++i)
    {
        auto box = std::make_unique<SvgBox> (&carrier, icon, StyleWrapper (&SamplePanelStyles::icon));
        box->setBounds (40 + i * 48, 230, 32, 32);
        panel->addAndMakeVisible (box.release());
    }

    auto text = std::make_unique<TextElement> (&carrier, StyleWrapper (&SamplePanelStyles::text));
    // The link style is resolved through the context's styles cache, so it is registered only if
    // there is a context. "link" must match the middle field of the bracketed passages in the text
    // below, and it is registered before that text is set.
    if (auto* context = carrier.getUiContext())
        text->setMarkupStyle ("link", StyleWrapper (&SamplePanelStyles::link) (context->getStylesCache()));
    text->setText ("Each warpel shapes one property of the sound along a drawn wave, in time with the host. "
                   "Read the [manual|link|manual] or open the [preset library|link|library] to begin.");
    text->setBounds (40, 290, 760, 180);
    panel->addAndMakeVisible (text.release());
    return panel;
}

std::unique_ptr<UiContextData> createSamplePanelContext()
{
    struct Data : UiContextData
    {
        std::unique_ptr<BaseStyles> createStyles() override { return std::make_unique<SamplePanelStyles>(); }
    };
    return std::make_unique<Data>();
}
} // namespace wr::snapshot
