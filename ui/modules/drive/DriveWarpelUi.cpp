/*
 * Builds the Drive strip for one band, with its transfer curve display, and keeps two things
 * current as the state changes: the look of the "Push" slider, and whether the band counts as
 * active. createControls creates the controls from left to right, then registers listeners and
 * runs each refresh once by hand. The listeners capture their own strip's controls instead of the
 * panel's members, so a strip set aside goes on following its band. controlsKept and
 * controlsShownAgain carry the two member pointers out of and back into the panel.
 */
#include "ui/modules/drive/DriveWarpelUi.h"

#include "modules/drive/DriveWarpelProcessor.h"
#include "plugin/registry/ValueFormatters.h"
#include "state/document/PluginState.h"
#include "state/schema/modules/DriveWarpelState.h"
#include "state/schema/modules/ModuleStateEnums.h"
#include "texts/Texts.h"
#include "ui/panels/WarpelStrip.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/menus/MenuBuilder.h"
#include "ui/visualisers/DriveTransferCurveDisplay.h"

namespace wr
{
namespace
{
    // Styles from this index on use the push value: 5 to 11 do, 0 to 4 do not. A style inserted
    // below this point shifts the boundary, so both constants depend on the order of the styles.
    constexpr int firstPushedStyle = 5;
    constexpr int numStyles = 12;

    bool pushShapes (const DriveWarpelBandState& band)
    {
        return static_cast<int> (band.style.m_value) >= firstPushedStyle;
    }

    /** The styles in one column, under their group headers; item id = style + 1. */
    juce::PopupMenu createStyleMenu (const UicCarrier& carrier)
    {
        MenuBuilder builder (carrier);
        juce::String group;
        for (int style = 0; style < numStyles; ++style)
        {
            // A header is added when the group name differs from that of the style before, so the
            // styles of a group must have consecutive indices; a split group would get its header
            // twice.
            if (const auto name = ModuleStateTexts::driveStyleGroup (style); name != group)
                builder.addHeader (group = name);
            // The shift by one keeps style 0 off item id 0, which a JUCE popup menu returns when
            // it is dismissed without a choice. The ids therefore run from 1 to 12.
            builder.addItem (ModuleStateTexts::driveStyle (style), style + 1);
        }
        builder.closeColumn();
        return builder.takeMenu();
    }

    // Registers one listener object with several nodes, so a change in any of them calls the same
    // function. The nodes get a plain pointer; ownership passes to `listeners` after the last
    // registration, and until then the unique_ptr holds it.
    template <class F>
    void listenTo (std::initializer_list<StateModel*> nodes, F function,
                   WarpelUiBandSplitted::ListenerArray& listeners)
    {
        auto listener = std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
        for (auto* node : nodes)
            node->addListener (listener.get());
        listeners.add (listener.release());
    }

    /** The wave's level at its start and whether it moves at all; a wave without points is flat at the
        bottom. */
    std::pair<float, bool> waveShape (const WaveStateModel& wave)
    {
        const auto& points = wave.getPoints();
        if (points.empty())
            return {-1.0f, false};
        // The comparison with the first point is exact. Points at -1 and -1 give {-1, false},
        // points at 0.3 and 0.3 give {0.3, false}, and points at -1 and 0.5 give {-1, true}.
        const float first = points.front()->y;
        const bool varies = std::any_of (points.begin(), points.end(),
                                         [first] (const auto& point) { return point->y != first; });
        return {first, varies};
    }

    /** Marks a strip's display active or neutral and picks its section slider's value text. */
    void refreshDriveActivity (const DriveWarpelBandState& band, DriveTransferCurveDisplay* display,
                               MoveControl* sectionSlider, bool& offAtZero)
    {
        const bool settings = DriveWarpelUi::settingsActive (band);
        const bool follower = band.drive.envelopeFollower.active.m_value;
        const auto [first, varies] = waveShape (band.drive.lfo.wave);
        if (display != nullptr)
        {
            // A flat wave above the bottom counts here but not for offAtZero below. With neutral
            // settings, no follower and a wave flat at 0.3, the display is active while the
            // slider's text may still read "Off" at 0.
            display->setActive (settings || follower || first > -1.0f || varies);
            display->repaint();
        }
        // Written before the repaint, because the slider's formatter reads the same flag when the
        // text is made.
        offAtZero = !(settings || varies || follower);
        if (sectionSlider != nullptr)
            sectionSlider->repaint();
    }
} // namespace

/** The panel's parts of a strip kept for another band. */
struct DriveWarpelUi::Strip : StripParts
{
    // Neither pointer owns its control; they just let the panel find the strip's controls again.
    DriveTransferCurveDisplay* display = nullptr;
    MoveControl* sectionSlider = nullptr;
};

DriveWarpelUi::DriveWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}

DriveWarpelUi::~DriveWarpelUi() = default;

bool DriveWarpelUi::settingsActive (const DriveWarpelBandState& band)
{
    // Push counts for the styles that use it: a push of 0.4 is active with style 5 but not with
    // style 3. The neutral input gain is 0.5, not 0, and is compared exactly, so the slightest
    // offset counts as active.
    return band.grip.m_value > 0.0f || (band.push.m_value > 0.0f && pushShapes (band)) ||
           band.inputGain.m_value != 0.5f;
}

void DriveWarpelUi::createControls (Box* container, WarpelControlFactory& factory, AttachLayout& layout,
                                    ListenerArray& listeners)
{
    // Null for a missing band as well as for one of another type; the strip then stays empty.
    auto* band = dynamic_cast<DriveWarpelBandState*> (getDocument().drive.getBand (getBand()));
    if (band == nullptr)
        return;
    auto& texts = Texts::get();
    const WarpelStrip strip (layout);

    // Whether the section slider's value text reads "Off" at 0: each strip's own, shared by its formatter
    // and its listener, so that a strip kept for another band goes on following that band.
    auto offAtZero = std::make_shared<bool> (false);
    // Captures the shared pointer by value, so each copy of the formatter reads the same flag and
    // keeps it alive.
    auto sectionText = [offAtZero] (float x)
    { return *offAtZero ? ValueFormatters::formatPercentOrOff (x) : ValueFormatters::formatPercent (x); };
    m_sectionSlider = addSectionSlider ({0, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::all,
                                        0, false, sectionText, {}, texts.warpelRackDriveSectionDrive.text);

    constexpr int sliderWidth = 50;
    auto* grip = factory.createVerticalSlider (
        {m_sectionSlider->getRight() + strip.gap, 0, sliderWidth, strip.height}, ControlCorners::all,
        band->grip, false, {}, "Grip", texts.warpelRackDriveGrip.text);
    auto* push = factory.createVerticalSlider ({grip->getRight() + strip.gap, 0, sliderWidth, strip.height},
                                               ControlCorners::all, band->push, false, {}, "Push",
                                               texts.warpelRackDrivePush.text);

    // The style menu over Accent and Tone side by side.
    constexpr int smallWidth = 64;
    // The menu spans two small sliders and the gap between them. With a gap of 4 that is 2 * 64 +
    // 4 = 132, the same right edge as "Tone" has below, so the next column can start from either.
    auto* style = factory.addMenu (
        {push->getRight() + strip.gap, 0, 2 * smallWidth + strip.gap, WarpelStrip::rowHeight},
        ControlCorners::all, band->style, "Style", texts.warpelRackDriveStyle.text);
    style->setMenu (createStyleMenu (getPanelCarrier()));
    auto* accent = factory.createHorizontalSlider (
        {style->getX(), strip.lowerRowY, smallWidth, WarpelStrip::rowHeight}, ControlCorners::all,
        band->accent, false, {}, "Accent", texts.warpelRackDriveAccent.text);
    factory.createHorizontalSlider (
        {accent->getRight() + strip.gap, strip.lowerRowY, smallWidth, WarpelStrip::rowHeight},
        ControlCorners::all, band->tone, true, {}, "Tone", texts.warpelRackDriveTone.text);

    // Right of the menu, which ends where the pair below it does.
    auto* input = factory.createVerticalSlider ({style->getRight() + strip.gap, 0, sliderWidth, strip.height},
                                                ControlCorners::all, band->inputGain, false, {}, "Input",
                                                texts.warpelRackDriveInputGain.text);

    // The braces set the four pointers to null, and they stay null when the context has no Drive
    // processor. Otherwise they point at peaks inside the processor, which must then outlive the
    // display's use of them.
    DriveTransferCurveDisplay::Peaks peaks{};
    if (auto* drive = dynamic_cast<DriveWarpelProcessor*> (getContext().processor))
        for (int which = 0; which < 4; ++which)
            peaks[static_cast<size_t> (which)] =
                &drive->getPeak (getBand(), static_cast<DriveWarpelProcessor::Peak> (which));
    auto display = std::make_unique<DriveTransferCurveDisplay> (&getPanelCarrier(), *band, peaks);
    // The plain pointer is taken before ownership moves to the container, and it is what the rest
    // of the panel uses.
    m_display = display.get();
    m_display->setStyle (
        StyleWrapper (&ProductStyles::driveTransferCurveStyle,
                      std::make_tuple (WarpelId::Drive, static_cast<Defs::Band> (getBand()))));
    m_display->setTip (texts.warpelRackDriveTransferCurve.text);
    // Has to come before the "Output" slider, whose x is read from the display's right edge once
    // its bounds are set.
    addOwned (*container, std::move (display), Bounds (input->getRight() + strip.gap, 0, 102, strip.height));

    factory.createVerticalSlider ({m_display->getRight() + strip.gap, 0, sliderWidth, strip.height},
                                  ControlCorners::all, band->outputGain, false, {}, "Output",
                                  texts.warpelRackDriveOutputGain.text);

    // The factory is captured by reference and the slider by pointer, so both must exist for as
    // long as this listener can be called.
    listenTo (
        {&band->style},
        [band, push, &factory] (const StateUpdateContext&)
        { factory.applySliderStyles (*push, false, pushShapes (*band)); },
        listeners);
    // Sets the look for the style already chosen, as the listener runs on later changes.
    factory.applySliderStyles (*push, false, pushShapes (*band));

    auto& section = band->drive;
    // These nodes are the inputs that refreshDriveActivity reads, four of them through
    // settingsActive. A new input there has to be listed here too, or the display and the text
    // stay stale until another node changes.
    listenTo (
        {&band->style, &band->inputGain, &band->grip, &band->push, &section.envelopeFollower.active,
         &section.lfo.wave},
        [band, display = m_display, slider = m_sectionSlider, offAtZero] (const StateUpdateContext&)
        { refreshDriveActivity (*band, display, slider, *offAtZero); },
        listeners);
    refreshDriveActivity (*band, m_display, m_sectionSlider, *offAtZero);
}

void DriveWarpelUi::removeControls()
{
    // The pointers are cleared before the base class takes the controls away, so they never point
    // at a deleted control.
    m_display = nullptr;
    m_sectionSlider = nullptr;
    WarpelUiBandSplitted::removeControls();
}

std::unique_ptr<WarpelUiBandSplitted::StripParts> DriveWarpelUi::controlsKept()
{
    auto strip = std::make_unique<Strip>();
    // The exchange leaves the members null, so the panel cannot reach the controls of a strip it
    // has set aside.
    strip->display = std::exchange (m_display, nullptr);
    strip->sectionSlider = std::exchange (m_sectionSlider, nullptr);
    return strip;
}

void DriveWarpelUi::controlsShownAgain (std::unique_ptr<StripParts> parts)
{
    // With null or foreign parts the cast fails and the members stay as they are.
    if (auto* strip = dynamic_cast<Strip*> (parts.get()))
    {
        m_display = strip->display;
        m_sectionSlider = strip->sectionSlider;
    }
}
} // namespace wr
