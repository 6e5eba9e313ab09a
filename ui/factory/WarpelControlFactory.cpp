/*
 * Builds the parts that the panel controls share and picks the function that turns a value into
 * text. The part builders register elements under fixed names, mostly with an empty style, and set
 * their geometry; applySliderStyles later finds the parts by those names and merges in the
 * colours. It must therefore run after the parts are added, and a renamed part would silently stay
 * unstyled. The factory keeps only references and ids, while the elements go to the control and
 * the boxes to the parent.
 */
#include "ui/factory/WarpelControlFactory.h"
#include "ui/factory/FactoryParts.h"
#include "ui/factory/PanelDocument.h"

#include "ui/visualisers/ParameterDot.h"
#include "plugin/params/ValueReadings.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/plugin/SectionBandId.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"

namespace wr
{
using namespace factoryparts;

WarpelControlFactory::Formatter WarpelControlFactory::readingOf (const UicCarrier& carrier, int warpelId,
                                                                 const StateModel& node, Formatter own)
{
    // One reading per value: its module's description's, which a load's report reads the value by too.
    auto* document = findUserDocument (carrier);
    // The id noModule has to leave here, before the cast below treats the number as a module with
    // a description.
    if (document == nullptr || warpelId == noModule)
        return own;
    const auto described = ValueReadings::of (static_cast<WarpelId> (warpelId), *document, node);
    if (!described)
        return own;
    // A reading that depends on the value alone needs no access to the document's settings.
    if (!described.followsSettings())
        return described.getUnit();
    // The settings it follows, as they stand whenever the control shows the value.
    auto beside =
        std::make_shared<ValueReadings::SettingsAt> (*document, ValueReadings::pathOf (*document, node));
    // Copies of this formatter share one SettingsAt through the shared pointer, and the last copy
    // frees it.
    return [described, beside] (float x) { return described.read (x, *beside); };
}

// The parent is held by reference, so it must outlive the factory.
WarpelControlFactory::WarpelControlFactory (const UicCarrier& carrier, int warpelId, int band,
                                            juce::Component& parent, bool menuStepButtons)
    : UicCarrier (carrier), m_warpelId (warpelId), m_band (band), m_parent (parent),
      m_menuStepButtons (menuStepButtons)
{
}

WarpelControlFactory::~WarpelControlFactory() = default;

void WarpelControlFactory::addBackPart (CompositeControl& control, const Corners& corners, bool compact) const
{
    // This part gets its complete style here, because applySliderStyles has no entry for "BACK".
    auto* back = &control.addElement (
        "BACK", std::make_unique<BackgroundElement> (
                    this, StyleWrapper (&ProductStyles::controlBackStyle, std::make_tuple (compact))));
    setOnEveryKind (*back, BackgroundElement::CORNERS, corners);
}

void WarpelControlFactory::addBackgroundPart (CompositeControl& control) const
{
    control.addElement ("SLOT", std::make_unique<BackgroundElement> (this, StyleWrapper()));
}

void WarpelControlFactory::addBarPart (CompositeControl& control, SliderAxis axis, bool bipolar,
                                       bool compact) const
{
    const bool vertical = axis == SliderAxis::vertical;
    auto* bar = &control.addElement (
        "BAR", std::make_unique<BarElement> (
                   this, vertical ? BarElement::vertical (bipolar) : BarElement::horizontal (bipolar),
                   StyleWrapper()));
    // Only the full-size vertical bar takes the 4.5 inset; compact and horizontal bars take 4.
    const float inset = vertical && !compact ? 4.5f : 4.0f;
    setOnEveryKind (*bar, BarElement::IN_BORDERS,
                    vertical ? borders (inset, 0, inset, 0) : borders (0, inset, 0, inset));
    // A one-sided bar gets the inset a second time at the end where it starts: a full-size
    // vertical one has 4.5 at top and bottom here above, plus 4.5 more at the bottom. A bipolar
    // bar starts in the middle and gets none.
    setOnEveryKind (*bar, BarElement::IN_ADD_BORDERS,
                    bipolar ? borders (0, 0, 0, 0)
                            : (vertical ? borders (0, 0, inset, 0) : borders (0, inset, 0, 0)));
    setOnEveryKind (*bar, BarElement::CORNERS,
                    Corners{vertical && !compact ? 2.5f : 2.0f, true, true, true, true});
}

void WarpelControlFactory::addValuePart (CompositeControl& control, bool vertical) const
{
    auto* value =
        &control.addElement ("VALUE", std::make_unique<LabelElement> (this, LabelText(), StyleWrapper()));
    // JUCE justification flags: 20 is bottom (16) plus horizontally centred (4), 18 is bottom (16)
    // plus right (2).
    setOnEveryKind (*value, LabelElement::JUSTIFICATION, juce::Justification (vertical ? 20 : 18));
}

void WarpelControlFactory::addLabelPart (CompositeControl& control, const juce::String& caption,
                                         bool vertical) const
{
    auto* label = &control.addElement (
        "CAPTION", std::make_unique<LabelElement> (this, LabelText (caption), StyleWrapper()));
    // Flags again: 12 is top (8) plus horizontally centred (4), 9 is top (8) plus left (1), so
    // caption and value keep to opposite edges.
    setOnEveryKind (*label, LabelElement::JUSTIFICATION, juce::Justification (vertical ? 12 : 9));
}

void WarpelControlFactory::addHandlePart (CompositeControl& control, SliderAxis axis, bool compact,
                                          bool large) const
{
    const bool vertical = axis == SliderAxis::vertical;
    // `large` wins over `compact`; without it, a compact vertical slider and every horizontal one
    // get the smaller picture.
    const bool larger = large || (vertical && !compact);
    control.addElement (
        "HANDLE", std::make_unique<SvgElement> (
                      this, handlePicture (larger ? "slider_handle_9.8a.svg" : "slider_handle_8.8a.svg"),
                      StyleWrapper()));
    control.setRelayoutOnValueChange (true);
    control.setRelayoutOnStateChange (false);
}

// Styles are added to what each part has, since the corners, insets and justification set by the
// part builders are not supplied again here. The slot's style depends on size and `active`, the
// handle's on `active` alone, and the others also on module and band.
void WarpelControlFactory::applySliderStyles (CompositeControl& control, bool compact, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    auto merge = [&control] (const char* name, const StyleWrapper& style)
    {
        // Controls may lack some of these parts, so a missing name is skipped and one pass serves
        // them all.
        if (auto* part = control.findElement (name))
            part->addStyle (style);
    };
    merge ("SLOT", StyleWrapper (&ProductStyles::sliderSlotStyle, std::make_tuple (compact, active)));
    merge ("BAR", StyleWrapper (&ProductStyles::sliderBarStyle, std::make_tuple (module, band, active)));
    for (auto* name : {"VALUE", "VALUE1"})
        merge (name, StyleWrapper (&ProductStyles::sliderValueStyle, std::make_tuple (module, band, active)));
    for (auto* name : {"CAPTION", "CAPTION1"})
        merge (name,
               StyleWrapper (&ProductStyles::sliderCaptionStyle, std::make_tuple (module, band, active)));
    merge ("HANDLE", StyleWrapper (&ProductStyles::sliderHandleStyle, std::make_tuple (active)));
}

SvgBox* WarpelControlFactory::addParameterDot (juce::Component* control, const StateModel* state,
                                               const Placement& placement) const
{
    // The `wr::` is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return wr::addParameterDot (*this, control, state, placement, m_warpelId, m_band);
}

Box* WarpelControlFactory::addPanelBox (juce::Rectangle<int> bounds, const Corners& corners,
                                        bool onDisplayBack) const
{
    auto boxOwned = std::make_unique<Box> (
        *this, StyleWrapper (&ProductStyles::panelBoxStyle, std::make_tuple (onDisplayBack)));
    // The raw pointer is taken before the move, as `boxOwned` is empty once the parent has the
    // box.
    auto* box = boxOwned.get();
    setOnEveryKind (*box, Box::CORNERS, corners);
    addOwned (m_parent, std::move (boxOwned),
              Bounds (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight()));
    return box;
}

juce::String WarpelControlFactory::getSectionBandDisplayName (const SectionBandId& section)
{
    // The text is built on a copy of the list name, so the shared configuration stays unchanged. A
    // module with one section gives just list name and band suffix; with two or more, a space and
    // the section's name come between them.
    const auto& config = getWarpelConfig (section.warpelId);
    auto name = config.listName;
    if (config.sections.size() > 1)
        name << " " << getSectionConfig (SectionId{section.warpelId, section.localSectionIndex}).name;
    return name + SectionBandId::getBandSuffix (section.band);
}
} // namespace wr
