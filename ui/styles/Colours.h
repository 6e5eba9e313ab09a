#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace wr
{
/** The product's colour palette: every grey, text, overlay and per-state background the style sheet hands
   out, and the small transforms that derive state colours from a colour the caller supplies (a module's
   colour, white). Two schemes with the same members: the default dark scheme and the high-contrast scheme, in
   which the greys move to other brightnesses while hue, saturation and alpha stay. In high contrast every
   text and control stands out from what it is drawn on by a contrast ratio of at least 4.5:1 (the usual
   readability rule for text), so a few backs there are darker and a few icons lighter than the plain move
   of brightness would give. Filled once, never changed; message thread only. */
class Colours
{
public:
    struct Default
    {
    };
    struct HighContrast
    {
    };

    explicit Colours (Default);
    explicit Colours (HighContrast);

    using Transform = std::function<juce::Colour (juce::Colour)>;

    /** The product accent (a program-wide constant, not the palette's `accentText`). */
    static constexpr juce::uint32 accentArgb = 0xffec7811u;

    juce::Colour background;
    juce::Colour darkButtonOver;
    juce::Colour darkButtonDown;
    juce::Colour darkButtonDisabled;
    juce::Colour meterBackOver;
    juce::Colour meterBackDown;
    juce::Colour alertOver;
    juce::Colour alertDown;
    juce::Colour iconNormal;
    juce::Colour iconOver;
    juce::Colour iconDown;
    juce::Colour iconOn;
    juce::Colour iconOnOver;
    juce::Colour iconOnDown;
    juce::Colour iconDisabled;
    juce::Colour accentText;
    juce::Colour accentTextOver;
    juce::Colour accentTextDown;
    juce::Colour buttonBack;
    juce::Colour buttonBackOver;
    juce::Colour buttonBackDown;
    juce::Colour buttonBackDisabled;
    juce::Colour toggleBack;
    juce::Colour toggleBackOver;
    juce::Colour toggleBackDown;
    juce::Colour toggleBackDisabled;
    juce::Colour listBack;
    juce::Colour listBackOver;
    juce::Colour listBackDown;
    juce::Colour listBackDisabled;
    juce::Colour brightText;
    juce::Colour panelBack;
    juce::Colour panelBackOver;
    juce::Colour panelBackDown;
    juce::Colour panelBackDisabled;
    juce::Colour displayBack;
    juce::Colour displayBackOver;
    juce::Colour displayBackDown;
    juce::Colour displayBackDisabled;
    juce::Colour moduleButtonBack;
    juce::Colour moduleButtonBackOver;
    juce::Colour moduleButtonBackDrag;
    juce::Colour moduleButtonBackOn;
    juce::Colour moduleButtonBackDisabled;
    juce::Colour hoverTint;
    juce::Colour pressTint;
    juce::Colour markerBack;
    juce::Colour markerBackOver;
    juce::Colour markerBackDown;
    juce::Colour markerBackOnOver;
    juce::Colour markerBackDisabled;
    juce::Colour text;
    juce::Colour textOver;
    juce::Colour textDown;
    Transform onNormalTransform;
    Transform onOverTransform;
    Transform onDownTransform;
    juce::Colour textDisabled;
    juce::Colour warningText;
    juce::Colour paleText;
    juce::Colour nearBlack;
    juce::Colour nearBlackOver;
    juce::Colour nearBlackDown;
    juce::Colour dimText;
    juce::Colour dimTextOver;
    juce::Colour dimTextDown;
    juce::Colour dimTextOnOver;
    juce::Colour dimTextDisabled;
    juce::Colour secondaryTextOn;
    juce::Colour secondaryText;
    juce::Colour secondaryTextOver;
    juce::Colour secondaryTextDown;
    juce::Colour sectionBack;
    juce::Colour inactiveOverlay;
    juce::Colour screenBack;
    juce::Colour insetBack;
    juce::Colour tileBack;
    juce::Colour tileBackOver;
    juce::Colour tileBackOn;
    juce::Colour tileBackOnOver;
    Transform dimmedTransform;
    juce::Colour white;
    juce::Colour addButtonBack;
    juce::Colour highlightText;
    juce::Colour softWhite;
    juce::Colour faintWhite;
    juce::Colour dialogBack;
    juce::Colour dialogText;
    juce::Colour overlayGrey;
    juce::Colour bypassOverlay;
    juce::Colour black;
    juce::Colour darkBack;
    juce::Colour captionText;
    juce::Colour captionTextOver;
    Transform captionTransform;
    juce::Colour tabTextOff;
    juce::Colour tabTextActive;
    juce::Colour tabText;
    juce::Colour tabTextOver;
    juce::Colour tabTextDisabled;
    juce::Colour gridText;
    juce::Colour blackSpare;
    Transform overlayTransform;
    juce::Colour halfBlack;
    juce::Colour selectorBack;
    juce::Colour transparentWhite;
    Transform selectorFadeTransform;
    Transform selectorTransform;
    Transform selectorOnTransform;
    juce::Colour bandHover;
    juce::Colour fillOver;
    Transform faintTransform;
    juce::Colour whiteAlpha99;
    juce::Colour outlineBlack;
    juce::Colour tileIcon;
    juce::Colour scopeTrace;
    juce::Colour scopeTraceFrozen;
    juce::Colour scopeAccent;
    juce::Colour scopeAccentFrozen;
    juce::Colour axisText;
    juce::Colour clipping;
    juce::Colour shadow;
    /** The maker logo at rest: the accent faded in the default scheme, opaque in high contrast, where a
        faded accent stands out too little from the header. */
    juce::Colour logoNormal;

private:
    enum class Scheme
    {
        standard,
        highContrast
    };

    explicit Colours (Scheme scheme);

    /** The default value, or in high contrast the same colour at the given brightness. */
    static juce::Colour tone (Scheme scheme, juce::uint32 standard, float highContrastBrightness);
    /** Light blue moved k/256 of the way towards `target` per channel (floored), with a fixed alpha. */
    static juce::Colour blendFromLightBlue (juce::Colour target, int k, juce::uint8 alpha);

    static juce::Colour identity (juce::Colour c) { return c; }
    static Transform brighterBy (float amount);
    static Transform withAlphaByte (juce::uint8 alpha);

public:
    struct NamedColour
    {
        const char* name;
        juce::Colour Colours::*member;
    };
    /** Every colour of the palette (not the transforms) by its name, in declaration order: for swatch pages.
     */
    static const std::vector<NamedColour>& namedColours();
};
} // namespace wr
