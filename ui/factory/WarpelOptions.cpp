/*
 * Builds menus, on/off options, set buttons and icon toggles, and styles them for the module and
 * band held by the factory. The usual path is to create the control with its adapter, keep a raw
 * pointer, add the named parts and give ownership to a parent through addOwned; the pointer
 * returned does not own anything. The style methods find parts by name, so the parts have to be
 * added first. createMenuStepButton and createIconToggle hand ownership to their caller instead.
 * Bounds come from WarpelControlLayouts where a layout is passed.
 */
#include "ui/factory/FactoryParts.h"
#include "ui/factory/WarpelControlLayouts.h"

#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/FrameElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
using namespace factoryparts;

// The returned pointer lasts only as long as m_parent keeps the menu, which belongs to it from
// addOwned on.
SelectControl* WarpelControlFactory::addMenu (juce::Rectangle<int> bounds, const ControlLook& look,
                                              LimitedIntState& state, const juce::String& caption,
                                              const juce::String& tip) const
{
    const auto& corners = look.corners;
    const bool compact = look.compact, active = look.active;
    auto menuOwned = std::make_unique<SelectControl> (
        this, std::make_unique<ValueAdapter> (state, ValueAdapter::IntText()),
        WarpelControlLayouts::createMenuLayout (m_menuStepButtons));
    // Taken before the move: menuOwned is empty after addOwned, while the dot, the style and the
    // return value still need the menu.
    auto* menu = menuOwned.get();
    addBackPart (*menu, corners, compact);
    addLabelPart (*menu, caption, false);
    auto* value =
        &menu->addElement ("VALUE", std::make_unique<LabelElement> (this, LabelText(), StyleWrapper()));
    value->resetAttributes();
    // The flag also chose the layout above, and the two have to agree: createMenuLayout places
    // LEFT and RIGHT only when it is set.
    if (m_menuStepButtons)
    {
        menu->addElement ("LEFT", createMenuStepButton (true, compact));
        menu->addElement ("RIGHT", createMenuStepButton (false, compact));
    }
    // Drawn while the menu holds the keys, where the arrows step it.
    auto* focus = &menu->addElement (
        SelectControl::focusPartName,
        std::make_unique<FrameElement> (this, StyleWrapper (&ProductStyles::menuFocusFrameStyle)));
    // The frame takes the same corners as the back part, so that both have one outline.
    setOnEveryKind (*focus, FrameElement::CORNERS, corners);
    focus->setVisible (false);
    menu->setTip (tip);
    menu->resetAttributes();
    addOwned (m_parent, std::move (menuOwned), Bounds (bounds));
    addParameterDot (menu, nullptr, TopLeft (2, 2));
    // Needs VALUE, CAPTION and the step buttons in place, because it looks them up by name.
    setMenuStyle (*menu, active);
    return menu;
}

// The button has neither an adapter nor a layout of its own. The 1 or 0 passed to the constructor
// tells previous from next. The caller owns the result and adds it to the menu as LEFT or RIGHT.
std::unique_ptr<FlipControl> WarpelControlFactory::createMenuStepButton (bool previous, bool compact) const
{
    auto buttonOwned = std::make_unique<FlipControl> (this, nullptr, nullptr, previous ? 1 : 0, false);
    auto* button = buttonOwned.get();
    addBackPart (*button, ControlCorners::all, compact);
    // A default juce::Colour is transparent, so the button's back paints nothing in its normal and
    // disabled looks and the menu's own back shows through. The other colours of the back are left
    // as addBackPart made them.
    if (auto* back = button->findElement ("BACK"))
    {
        setOnEveryKind (*back, BackgroundElement::NORMAL, juce::Colour());
        setOnEveryKind (*back, BackgroundElement::DISABLED, juce::Colour());
    }
    button->addElement (
        "FRONT",
        std::make_unique<SvgElement> (
            this, handlePicture (previous ? "icon_menu_value_prev.1a.svg" : "icon_menu_value_next.1a.svg"),
            StyleWrapper()));
    button->setToggleable (false);
    button->updateControlState();
    return buttonOwned;
}

// Touches named parts only, so it also fits a menu that is already built when its active flag
// changes. Module and band are copied into the styles at the call; after either changes, the menu
// keeps its old look until this runs again.
void WarpelControlFactory::setMenuStyle (CompositeControl& control, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    mergeInto (control, "VALUE", StyleWrapper (&ProductStyles::menuValueStyle, std::make_tuple (active)));
    mergeInto (control, "CAPTION",
               StyleWrapper (&ProductStyles::sliderCaptionStyle, std::make_tuple (module, band, active)));
    // The arrow picture is a part of the step button, not of the menu, so the button has to be
    // found first. A null from findElement stays null through the cast, which is how a menu
    // without step buttons is passed over.
    for (auto* side : {"LEFT", "RIGHT"})
        if (auto* button = dynamic_cast<CompositeControl*> (control.findElement (side)))
            mergeInto (*button, "FRONT",
                       StyleWrapper (&ProductStyles::menuArrowStyle, std::make_tuple (active)));
    // The module look-and-feels, re-coloured for the displayed module and band, come with the product's UI
    // factory; until then every menu's popup is drawn by the editor's own.
    if (auto* context = getUiContext())
        control.setLookAndFeel (context->getLookAndFeel());
}

FlipControl* WarpelControlFactory::addBoolOption (juce::Rectangle<int> bounds, const ControlLook& look,
                                                  LimitedIntState& state, bool largeFont,
                                                  const juce::String& text, const juce::String& tip) const
{
    const auto& corners = look.corners;
    const bool compact = look.compact, active = look.active;
    auto optionOwned = std::make_unique<FlipControl> (
        this, std::make_unique<ValueAdapter> (state, ValueAdapter::IntText()), nullptr, 0, true);
    auto* option = optionOwned.get();
    addBackPart (*option, corners, compact);
    auto* label = &option->addElement (
        "LABEL", std::make_unique<LabelElement> (this, LabelText (text), StyleWrapper()));
    // The font size is settled here and is not passed to styleOptionLabel, so a later restyling
    // does not need to know largeFont.
    setOnEveryKind (*label, LabelElement::FONT, makeFont (largeFont ? 4 : 1));
    setOnEveryKind (*label, LabelElement::JUSTIFICATION, juce::Justification (36));
    addParameterDot (option, nullptr, TopLeft (2, 2));
    styleOptionLabel (*option, active);
    option->setTip (tip);
    addOwned (m_parent, std::move (optionOwned), Bounds (bounds));
    return option;
}

void WarpelControlFactory::styleOptionLabel (CompositeControl& control, bool active) const
{
    mergeInto (
        control, "LABEL",
        StyleWrapper (moduleOptionLabelStyle, std::make_tuple (static_cast<WarpelId> (m_warpelId),
                                                               static_cast<Defs::Band> (m_band), active)));
    // Makes an option that is already on screen show the new label style; JUCE only marks the area
    // here and draws it later.
    control.repaint();
}

FlipControl* WarpelControlFactory::addIconBoolOption (juce::Rectangle<int> bounds, const ControlLook& look,
                                                      const BinaryObject* offPicture,
                                                      const BinaryObject* onPicture, LimitedIntState& state,
                                                      const juce::String& caption,
                                                      const juce::String& tip) const
{
    const auto& corners = look.corners;
    const bool compact = look.compact, active = look.active;
    // Turns an optional resource into a picture, with a named built-in one when the pointer is
    // null.
    auto pictureOf = [] (const BinaryObject* resource, const char* fallback)
    { return resource != nullptr ? makeSvgSource (*resource) : picture (fallback); };
    const auto off = pictureOf (offPicture, "icon_warpel_power.1a.svg");
    // A null on picture repeats the off picture, fallback included, so two null pointers give the
    // power icon in every state.
    const auto on = onPicture != nullptr ? makeSvgSource (*onPicture) : off;
    // Compares addresses: the same resource passed twice counts as one picture, as does a null on
    // picture. A null off picture with an on picture given counts as two, since the fallback then
    // stands for off.
    const bool twoPictures = onPicture != nullptr && onPicture != offPicture;

    auto optionOwned =
        std::make_unique<FlipControl> (this, std::make_unique<ValueAdapter> (state, ValueAdapter::IntText()),
                                       WarpelControlLayouts::createIconOptionLayout(), 0, true);

    auto* option = optionOwned.get();
    addBackPart (*option, corners, compact);
    addLabelPart (*option, caption, compact);
    SvgStates states;
    // Every state starts with the off picture, so a state not named in the loop below keeps it and
    // none is left without a picture.
    states.fill (off);
    for (auto state : {ControlState::ON, ControlState::ON_OVER, ControlState::ON_DOWN})
        states[static_cast<size_t> (state)] = on;
    option->addElement ("FRONT", std::make_unique<SvgElement> (this, states, StyleWrapper()));
    addParameterDot (option, nullptr, TopLeft (2, 2));
    styleIconBoolOption (*option, twoPictures, active);
    option->setTip (tip);
    addOwned (m_parent, std::move (optionOwned), Bounds (bounds));
    return option;
}

// The number of pictures is not read back from the control, so a later restyling has to pass the
// same twoPictures value that addIconBoolOption worked out.
void WarpelControlFactory::styleIconBoolOption (CompositeControl& control, bool twoPictures,
                                                bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    mergeInto (control, "CAPTION",
               StyleWrapper (&ProductStyles::sliderCaptionStyle, std::make_tuple (module, band, active)));
    // With two pictures the change of picture already shows the state. With one, the same drawing
    // serves on and off, and it is left to the style to tell them apart.
    replaceIn (control, "FRONT",
               twoPictures ? StyleWrapper (&ProductStyles::iconOptionNeutralFrontStyle,
                                           std::make_tuple (module, band, active))
                           : StyleWrapper (&ProductStyles::iconOptionFrontStyle,
                                           std::make_tuple (module, band, active)));
}

// The adapter is only compared, not handed on: the button is built without one. In a debug build
// the check stops when the parent is a control with a different adapter; it passes for a null
// adapter and for a parent that is a plain component.
SetControl* WarpelControlFactory::addSetOption (juce::Component& parent, const Placement& placement,
                                                ValueAdapter* adapter, int index, const juce::String& text,
                                                const juce::String& tip, bool active) const
{
    // A set option works on its parent control's adapter (a row of them is one group of radio buttons).
    jassert (adapter == nullptr || dynamic_cast<ControlElement*> (&parent) == nullptr ||
             dynamic_cast<ControlElement*> (&parent)->getValueAdapter() == adapter);
    // A set option has looks of its own: a back that shows no colour while chosen, and a text with room
    // around it, so that options placed one after another at their default sizes never run together.
    auto* option = addSetButton (parent, placement, nullptr, index, text, tip,
                                 StyleWrapper (&ProductStyles::setOptionBackStyle),
                                 StyleWrapper (&ProductStyles::setOptionLabelStyle,
                                               std::make_tuple (static_cast<WarpelId> (m_warpelId),
                                                                static_cast<Defs::Band> (m_band), active)));
    // Gives the option its way to the value. A plain component has no adapter to offer, so no link
    // is made for one.
    if (auto* control = dynamic_cast<ControlElement*> (&parent))
        option->setParentControl (control);
    return option;
}

// Unlike addSetOption, the button owns its adapter and does not depend on what its parent is.
// Buttons that share a state each need an adapter of their own, as addEnvOptionRow shows.
SetControl* WarpelControlFactory::addTextSetButton (juce::Component& parent, const Placement& placement,
                                                    std::unique_ptr<ValueAdapter> adapter, int index,
                                                    const juce::String& text, const juce::String& tip,
                                                    bool active) const
{
    return addSetButton (
        parent, placement, std::move (adapter), index, text, tip,
        StyleWrapper (&ProductStyles::setStateColours),
        StyleWrapper (moduleOptionLabelStyle, std::make_tuple (static_cast<WarpelId> (m_warpelId),
                                                               static_cast<Defs::Band> (m_band), active)));
}

// Common end of addSetOption and addTextSetButton, which differ in the adapter and the two styles
// they pass. The adapter may be null; index is the value that the button stands for.
SetControl* WarpelControlFactory::addSetButton (juce::Component& parent, const Placement& placement,
                                                std::unique_ptr<ValueAdapter> adapter, int index,
                                                const juce::String& text, const juce::String& tip,
                                                const StyleWrapper& backStyle,
                                                const StyleWrapper& textStyle) const
{
    auto optionOwned = std::make_unique<SetControl> (this, std::move (adapter), nullptr, index);
    auto* option = optionOwned.get();
    option->addElement ("BACK", std::make_unique<BackgroundElement> (this, backStyle));
    option->addElement ("FRONT", std::make_unique<LabelElement> (this, LabelText (text), textStyle));
    option->setTip (tip);
    // addEnvOptionRow reads the button's width as soon as this returns, so the button must have
    // its size by then.
    addOwned (parent, std::move (optionOwned), placement);
    return option;
}

// Works in two rounds: the buttons are created first to learn their widths, then spread over the
// page. The page needs its final width before the call, since the positions are computed once and
// do not follow a later resize.
void WarpelControlFactory::addEnvOptionRow (juce::Component& page, LimitedIntState& state,
                                            const juce::String& tip, const juce::String& caption,
                                            const juce::StringArray& texts, const std::vector<int>& values,
                                            bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    // addOwned returns a reference to the label now held by the page, so it can still be adjusted
    // after ownership has passed.
    auto* label =
        &addOwned (page,
                   std::make_unique<LabelElement> (this, LabelText (caption),
                                                   StyleWrapper (&ProductStyles::sliderCaptionStyle,
                                                                 std::make_tuple (module, band, active))),
                   Bounds (5, 4, 54, 12));
    setOnEveryKind (*label, LabelElement::JUSTIFICATION, juce::Justification (9));

    std::vector<SetControl*> buttons;
    int buttonsWidth = 0;
    for (int i = 0; i < texts.size(); ++i)
    {
        // Where values is shorter than texts, the position in the row stands in: three texts with
        // the values 4 and 8 give 4, 8 and 2.
        const int value = i < static_cast<int> (values.size()) ? values[static_cast<size_t> (i)] : i;
        // All the buttons work on one state, each through its own adapter. The x of 0 is
        // provisional and replaced below.
        auto* button = addTextSetButton (page, TopLeft (0, 15),
                                         std::make_unique<ValueAdapter> (state, ValueAdapter::IntText()),
                                         value, texts[i], tip, active);
        buttons.push_back (button);
        buttonsWidth += button->getWidth();
    }
    // Without texts the page keeps just its caption.
    if (buttons.empty())
        return;
    // The gap between buttons spreads the free width; a single button has no gap to spread it over.
    const int count = static_cast<int> (buttons.size());
    // One pixel stays free at either edge. A page 102 wide with buttons of 20, 30 and 20 has 100 -
    // 70 = 30 to spare, so the gap is 15 and the buttons start at 1, 36 and 81. If the buttons are
    // wider than the page allows, the gap turns negative and they overlap evenly.
    const float gap =
        count > 1 ? static_cast<float> (page.getWidth() - 2 - buttonsWidth) / static_cast<float> (count - 1)
                  : 0.0f;
    float x = 1.0f;
    for (auto* button : buttons)
    {
        // Only the placed position is truncated; x keeps its fraction, so the error of one button
        // is not passed on to the next.
        button->setTopLeftPosition (static_cast<int> (x), 15);
        x += gap + static_cast<float> (button->getWidth());
    }
    // Pins the last button's right edge to one pixel inside the page, because truncation can leave
    // it a pixel short. A single button stays at x 1.
    if (count > 1)
        buttons.back()->setTopLeftPosition (page.getWidth() - 1 - buttons.back()->getWidth(), 15);
}

// The toggle is returned without a parent or bounds, and the caller has to supply both. Its styles
// are built with the active flag fixed to true, whereas addAutoToggle passes on the caller's flag.
std::unique_ptr<FlipControl> WarpelControlFactory::createIconToggle (std::unique_ptr<ValueAdapter> adapter,
                                                                     const juce::String& iconFile,
                                                                     const juce::String& tip) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    auto toggle = std::make_unique<FlipControl> (this, std::move (adapter), nullptr, 0, true);
    toggle->addElement ("BACK", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envToggleBackStyle,
                                                        std::make_tuple (module, band, true))));
    toggle->addElement ("FRONT",
                        std::make_unique<SvgElement> (this, handlePicture (iconFile.toRawUTF8()),
                                                      StyleWrapper (&ProductStyles::envToggleSvgStyle,
                                                                    std::make_tuple (module, band, true))));
    addParameterDot (toggle.get(), nullptr, TopLeft (2, 2));
    toggle->setTip (tip);
    return toggle;
}

// The toggle is owned by the slider, so the returned pointer must not be used after the slider is
// gone.
FlipControl* WarpelControlFactory::addAutoToggle (CompositeControl& slider, LimitedIntState& state,
                                                  const juce::String& tip, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    auto toggleOwned = std::make_unique<FlipControl> (
        this, std::make_unique<ValueAdapter> (state, ValueAdapter::IntText()), nullptr, 0, true);
    auto* toggle = toggleOwned.get();
    toggle->addElement ("BACK", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envToggleBackStyle,
                                                        std::make_tuple (module, band, active))));
    toggle->addElement ("FRONT",
                        std::make_unique<SvgElement> (this, handlePicture ("icon_auto.1a.svg"),
                                                      StyleWrapper (&ProductStyles::envToggleSvgStyle,
                                                                    std::make_tuple (module, band, active))));
    toggle->setTip (tip);
    // The slider needs its width before this call, as the corner is computed once: a width of 60
    // puts the toggle's right edge at 50. In a slider laid out by createEnvSliderLayout the bar
    // starts at width - 7, which leaves three pixels between them.
    addOwned (slider, std::move (toggleOwned), TopRight (slider.getWidth() - 10, 3));
    return toggle;
}
} // namespace wr
