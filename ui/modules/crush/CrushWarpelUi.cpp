/*
 * Lays out the Crush strip from left to right for the band the panel shows: two blocks, each a
 * section slider with a narrow column joined to its right edge, then one single slider. Each x
 * position is taken from the right edge of the control before it, so the controls have to be
 * created in this order, and a changed width moves what follows. addColumn builds both columns and
 * returns its lowest control as the anchor for the next block.
 */
#include "ui/modules/crush/CrushWarpelUi.h"

#include "plugin/registry/ValueFormatters.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/panels/WarpelStrip.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/layout/ControlLayouts.h"

namespace wr
{
namespace
{
    /** A section's companions: a slider over an option, in a 60-wide column. */
    struct Column
    {
        // The states, tips and captions are held by reference or pointer, so a Column is meant to
        // live for one addColumn call. It is filled by position: slider, caption, formatter and
        // tip first, then option, text and tip.
        GestureFloatState& slider;
        const char* caption;
        WarpelControlFactory::Formatter formatter;
        const juce::String& sliderTip;
        LimitedIntState& option;
        const char* optionText;
        const juce::String& optionTip;
    };

    /** The column right of `section`, joined to it: the slider on top, a thin box, the option at the bottom,
        their outer corners rounded so that slider and column read as one block. Returns the option, whose
        right edge is the column's. */
    juce::Component* addColumn (WarpelControlFactory& factory, const juce::Component& section,
                                const Column& column)
    {
        constexpr int width = 60;
        // No gap is added here, which is what joins the column to its section slider.
        const int x = section.getRight();
        auto* slider = factory.createHorizontalSlider (
            {x, 0, width, WarpelStrip::rowHeight}, ControlLook (ControlCorners::topRight).withCompact(),
            column.slider, false, column.formatter, column.caption, column.sliderTip);
        // The column's height adds up to two rows plus the 10 of this box, while the section
        // slider takes the strip's height. The lower edges line up as long as these two agree, so
        // change the row height, the box and the strip together.
        auto* box = factory.addPanelBox ({x, slider->getBottom(), width, 10}, ControlCorners::none, true);
        return factory.addBoolOption ({x, box->getBottom(), width, WarpelStrip::rowHeight},
                                      ControlLook (ControlCorners::bottomRight).withCompact(), column.option,
                                      false, column.optionText, column.optionTip);
    }
} // namespace

CrushWarpelUi::CrushWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}

CrushWarpelUi::~CrushWarpelUi() = default;

void CrushWarpelUi::createControls (Box*, WarpelControlFactory& factory, AttachLayout& layout, ListenerArray&)
{
    // Without a band of this type there is no state to bind to, and the strip stays empty.
    auto* band = getDocument().crush.getTypedBand (getBand());
    if (band == nullptr)
        return;
    const auto& texts = Texts::get();
    const WarpelStrip strip (layout);

    auto* bits =
        addSectionSlider ({0, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::left, 0, false,
                          ValueFormatters::formatBitDepth, ValueFormatters::formatBitDepthValue,
                          texts.warpelRackCrushSectionBits.text);
    auto* bitsColumn = addColumn (factory, *bits,
                                  {band->bitsDcOffset,
                                   "Push",
                                   {},
                                   texts.warpelRackCrushBitsDcOffset.text,
                                   band->dither,
                                   "Dither",
                                   texts.warpelRackCrushDither.text});

    // Section 1 starts one gap after the first block. With a section slider 50 wide and a gap of
    // 4, the block ends at 50 + 60 = 110 and this slider starts at 114. Its right corners stay
    // square because the column carries on there.
    auto* decimate = addSectionSlider (
        {bitsColumn->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::left,
        1, false, ValueFormatters::formatResampleRate, {}, texts.warpelRackCrushSectionDecimate.text);
    auto* decimateColumn = addColumn (factory, *decimate,
                                      {band->jitter,
                                       "Jitter",
                                       {},
                                       texts.warpelRackCrushJitter.text,
                                       band->damp,
                                       "Pre\nFilter",
                                       texts.warpelRackCrushDamp.text});

    // Takes the upper row; nothing is placed below it.
    factory.createHorizontalSlider ({decimateColumn->getRight() + strip.gap, 0, 74, WarpelStrip::rowHeight},
                                    ControlCorners::all, band->treble, false, {}, "Treble",
                                    texts.warpelRackCrushTreble.text);
}
} // namespace wr
