#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace wr
{
/** Names under which composite controls keep their parts; a part is found by an identifier of the same text,
    so two identifier objects with equal text name the same part. */
namespace ElementNames
{
    /** The background of a dialog's text field (input and preset-name dialogs). */
    inline const juce::Identifier BACK_ELEMENT{"BACK_ELEMENT"};
    /** The placeholder of an editor control, shown while it is empty and unfocused. */
    inline const juce::Identifier EMPTY_ELEMENT{"EMPTY_ELEMENT"};
    /** The tip view's text and the two fades at its ends. */
    inline const juce::Identifier TEXT_ELEMENT{"TEXT_ELEMENT"};
    inline const juce::Identifier LEFT_GRADIENT_ELEMENT{"LEFT_GRADIENT_ELEMENT"};
    inline const juce::Identifier RIGHT_GRADIENT_ELEMENT{"RIGHT_GRADIENT_ELEMENT"};
    /** The module button's icon and its move icon. */
    inline const juce::Identifier WARPEL_ICON{"WARPEL_ICON"};
    inline const juce::Identifier MOVE_ICON{"MOVE_ICON"};
    /** The parts of a preset table row. */
    inline const juce::Identifier BACK{"BACK"};
    inline const juce::Identifier MENU{"MENU"};
    inline const juce::Identifier NAME{"NAME"};
    inline const juce::Identifier TAGS{"TAGS"};
} // namespace ElementNames

/** The tip view's own name for its background part: another identifier object with the dialogs' text. */
namespace TipViewNames
{
    inline const juce::Identifier BACK_ELEMENT{"BACK_ELEMENT"};
} // namespace TipViewNames

namespace UiTexts
{
    /** Type of a clickable region of a dialog text that opens its value as a URL. */
    inline const juce::String link{"link"};
    /** A gain of exactly 0 in the level formatter and the level label lists. */
    inline const juce::String minusInfinity{"-Inf"};
    /** The lowest mark of a decibel scale: minus and the infinity sign. */
    inline const juce::String minusInfinitySign =
        juce::String ("-") + juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x9e"));
    /** Suffixes of a group of queued library commands: opening, inside and closing command. */
    inline const juce::String groupBegin{"__begin"};
    inline const juce::String groupPart{"__part"};
    inline const juce::String groupEnd{"__end"};
} // namespace UiTexts

namespace UiColours
{
    /** The product's accent and the style sheet's second colour. */
    inline const juce::Colour accent{0xffec7811};
    inline const juce::Colour secondary{0xffffffff};
    /** The near-black that some styles mix with a module colour. */
    inline const juce::Colour nearBlack{0xff0f0f12};

    /** Fall-backs of the wave grid's line colours: white at the alphas of the narrow, medium, wide and note
     * lines. */
    inline const juce::Colour gridBase{0xffffffff};
    inline const juce::Colour gridNarrow = gridBase.withAlpha ((juce::uint8)8);
    inline const juce::Colour gridMedium = gridBase.withAlpha ((juce::uint8)13);
    inline const juce::Colour gridWide = gridBase.withAlpha ((juce::uint8)20);
    inline const juce::Colour gridNoteLines = gridBase.withAlpha ((juce::uint8)43);
    inline const juce::Colour gridCentre{0x00000000};
} // namespace UiColours

/** Insets in the order top, left, bottom, right. */
namespace UiInsets
{
    /** The wave area inside a module's wave panel. */
    inline const juce::BorderSize<int> waveArea{16, 12, 11, 13};
    /** The second inset set of the common wave panel's wave control. */
    inline const juce::BorderSize<int> waveControlExtra{0, 0, 0, 0};
    /** How far the wave control's crosshair reaches beyond the wave area. */
    inline const juce::BorderSize<int> crosshairOverhang{8, 8, 8, 8};
    /** A wave panel's overlay inside the wave control. */
    inline const juce::BorderSize<int> waveOverlay{3, 12, 3, 5};
    /** The band-split panels' spectrum inside its box, and the inner box beside it. */
    inline const juce::BorderSize<int> bandSplitSpectrum{10, 10, 10, 10};
    inline const juce::BorderSize<int> bandSplitInnerBox{10, 0, 10, 10};
} // namespace UiInsets

/** Scales an image to a wanted size (x: width, y: height). */
using ImageScaler = std::function<juce::Image (const juce::Image&, const juce::Point<int>&)>;

/** High-quality resize; an image that already has the size comes back as the same image, an invalid one stays
    invalid. */
juce::Image scaleImage (const juce::Image& image, const juce::Point<int>& size);

inline const ImageScaler defaultImageScaler{&scaleImage};
} // namespace wr
