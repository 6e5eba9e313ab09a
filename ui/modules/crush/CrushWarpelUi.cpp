#include "ui/modules/crush/CrushWarpelUi.h"

#include "plugin/registry/ValueFormatters.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/panels/factory/WarpelControlFactory.h"
#include "ui/toolkit/layout/ControlLayouts.h"

namespace wr
{
namespace
{
    /** A section's companions: a slider over an option, in a 60-wide column. */
    struct Column
    {
        GestureFloatState& slider;
        const char* caption;
        WarpelControlFactory::Formatter formatter;
        const juce::String& sliderTip;
        LimitedIntState& option;
        const char* optionText;
        const juce::String& optionTip;
    };

    /** The column right of the section slider (the anchor), joined to it: the slider on top, a thin box, the
        option at the bottom, their outer corners rounded so that slider and column read as one block. */
    void addColumn (WarpelControlFactory& factory, AttachLayout& layout, const Column& column)
    {
        constexpr int width = 60;
        layout.gap = false;
        factory.createHorizontalSlider (layout.rightOf (width, 46),
                                        ControlLook (ControlCorners::topRight).withCompact(), column.slider,
                                        false, column.formatter, column.caption, column.sliderTip);
        factory.addPanelBox (layout.below (width, 10), ControlCorners::none, true);
        factory.addBoolOption (layout.below (width, 46),
                               ControlLook (ControlCorners::bottomRight).withCompact(), column.option, false,
                               column.optionText, column.optionTip);
    }

    /** A new group: a gap right of the anchor, at the top of the strip. */
    juce::Rectangle<int> nextGroup (AttachLayout& layout, int width, int height)
    {
        layout.gap = true;
        const auto area = layout.rightOf (width, height).withY (layout.startY);
        layout.gap = false;
        return area;
    }
} // namespace

CrushWarpelUi::CrushWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}

CrushWarpelUi::~CrushWarpelUi() = default;

void CrushWarpelUi::createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                                    ListenerArray&)
{
    auto* band = getDocument().crush.getTypedBand (getBand());
    if (band == nullptr)
        return;
    const auto& texts = Texts::get();
    const int height = container->getHeight();

    layout.gap = false;
    addSectionSlider (layout.rightOf (77, height), ControlCorners::left, 0, false,
                      ValueFormatters::formatBitDepth, ValueFormatters::formatBitDepthValue,
                      texts.warpelRackCrushSectionBits.text);
    addColumn (factory, layout,
               {band->bitsDcOffset, "Push", ValueFormatters::formatThreeDigits,
                texts.warpelRackCrushBitsDcOffset.text, band->dither, "Dither",
                texts.warpelRackCrushDither.text});

    addSectionSlider (nextGroup (layout, 77, height), ControlCorners::left, 1, false,
                      ValueFormatters::formatResampleRate, {}, texts.warpelRackCrushSectionDecimate.text);
    addColumn (factory, layout,
               {band->jitter, "Jitter", ValueFormatters::formatPercent, texts.warpelRackCrushJitter.text,
                band->damp, "Pre\nFilter", texts.warpelRackCrushDamp.text});

    factory.createHorizontalSlider (nextGroup (layout, 74, 46), ControlCorners::all, band->treble, false,
                                    ValueFormatters::formatPercent, "Treble",
                                    texts.warpelRackCrushTreble.text);
}
} // namespace wr
