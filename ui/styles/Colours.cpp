/*
 * Holds the interface's colour table for two schemes, standard and high contrast. Both tag
 * constructors end in the one that takes a Scheme, whose members are fixed ARGB values, values
 * passed through `tone`, blends, copies or variants of other members, and functions that alter a
 * colour given to them. C++ initialises members in the order the class declares them, so a source
 * such as `sectionBack` must be declared before `inactiveOverlay`, which reads it. `namedColours`
 * lists the plain colours by name.
 */
#include "ui/styles/Colours.h"

#include <cmath>

namespace wr
{
namespace
{
    // Shared by `scopeAccentFrozen` and `logoNormal`. It is set during static initialisation, so a
    // Colours object built by another file's static initialiser could read it too early.
    const juce::Colour accentColour{Colours::accentArgb};
}

// Delegates so that the values of both schemes stand in one initialiser list. With the standard
// scheme `tone` hands back its ARGB argument unchanged and the brightness beside it goes unused.
Colours::Colours (Default) : Colours (Scheme::standard) {}

// Here `tone` applies the brightness, and `scopeTraceFrozen`, `scopeAccentFrozen` and `logoNormal`
// take their other branch. Members written as a bare juce::Colour, such as `background`, are equal
// in both schemes, and so are plain copies of them such as `darkBack`.
Colours::Colours (HighContrast) : Colours (Scheme::highContrast) {}

// The brightness, 0 .. 1, has to be passed in because it does not follow from the standard value
// alone: 0xff3f3f43 gets 0.622 as `iconNormal` but 0.346 as `tileBackOn`.
juce::Colour Colours::tone (Scheme scheme, juce::uint32 standard, float highContrastBrightness)
{
    const juce::Colour colour (standard);
    // Only the HSB brightness is replaced; hue, saturation and alpha stay, so the greys keep their
    // slight blue cast. 0xffafafb2 has brightness 178/255 = 0.70 and rises to 0.97 for `text`,
    // while 0xff1e1e22 has 34/255 = 0.13 and drops to 0.106 for `insetBack`, which widens the
    // distance between them. A red such as 0xffff4040 is at 1.0 already and hardly moves at
    // 0.9993.
    return scheme == Scheme::highContrast ? colour.withBrightness (highContrastBrightness) : colour;
}

// Mixes each channel from light blue towards `target` by k/256: k = 0 gives light blue, k = 256
// the target's own channels. Keep k within 0 .. 256, where every result lies between the two ends
// and so fits a byte. The target's alpha is ignored in favour of `alpha`.
juce::Colour Colours::blendFromLightBlue (juce::Colour target, int k, juce::uint8 alpha)
{
    const juce::Colour start = juce::Colours::lightblue;
    // Integer floor (not truncation): channels moving down must not stop one short of the blend.
    auto channel = [k] (int from, int to)
    {
        const int step = (to - from) * k;
        // C++ integer division drops the fraction towards zero, so a negative step is negated,
        // rounded up and negated back. Green from 216 to 186 with k = 165 has the step -30 * 165 =
        // -4950: (4950 + 255) / 256 = 20 gives -20, where plain division would give -19. Exact
        // multiples are not moved: -512 gives -2.
        const int floored = step >= 0 ? step / 256 : -((-step + 255) / 256);
        // Light blue is 173, 216, 230. Blended towards 0xffbababe (186, 186, 190) with k = 165,
        // red gains 2145 / 256 = 8 and ends at 181, green loses 20 and ends at 196, blue loses 26
        // and ends at 204.
        return static_cast<juce::uint8> (from + floored);
    };
    // A byte alpha picks JUCE's constructor with alpha 0 .. 255, not the float one with 0 .. 1:
    // 0xdc in the standard `scopeTraceFrozen` is 220/255, about 86 % opaque.
    return juce::Colour (channel (start.getRed(), target.getRed()),
                         channel (start.getGreen(), target.getGreen()),
                         channel (start.getBlue(), target.getBlue()), alpha);
}

// The resulting function lifts a colour towards white and keeps its alpha. JUCE divides each
// channel's distance to 255 by 1 + amount: with 0.2 a channel of 100 becomes 255 - 155 / 1.2,
// about 125, and with 0.4 about 144. Zero changes nothing, and `amount` must not be negative.
Colours::Transform Colours::brighterBy (float amount)
{
    // Captured by value because the function is kept in members such as `onOverTransform` and runs
    // after this call has returned; a captured reference would dangle.
    return [amount] (juce::Colour c) { return c.brighter (amount); };
}

// The resulting function replaces the alpha and does not multiply it: 0x80000000 put through the
// 0x4c transform comes out as 0x4c000000, and even a fully transparent colour becomes visible. The
// juce::uint8 type selects the byte version of `withAlpha`, so 0x40 means 64/255, about 25 %.
Colours::Transform Colours::withAlphaByte (juce::uint8 alpha)
{
    return [alpha] (juce::Colour c) { return c.withAlpha (alpha); };
}

// In high contrast, `iconNormal` is lighter and `buttonBack` and `tileBack` are darker than the plain move
// of brightness: the favourite star on the preset field, the accent bar on a button's back and the module
// names and icons on their tiles each stand out by at least 4.5:1.
Colours::Colours (Scheme scheme)
    : background (juce::Colour (0xff141418u)), darkButtonOver (tone (scheme, 0xff202024u, 0.11738845f)),
      darkButtonDown (tone (scheme, 0xff2a2a2eu, 0.1813108f)),
      darkButtonDisabled (juce::Colour (0xff141418u)),
      meterBackOver (tone (scheme, 0xff1c1c1fu, 0.08985985f)),
      meterBackDown (tone (scheme, 0xff232327u, 0.1353723f)),
      alertOver (tone (scheme, 0xffff4040u, 0.9993293f)), alertDown (tone (scheme, 0xffff8c8cu, 0.9993293f)),
      iconNormal (tone (scheme, 0xff3f3f43u, 0.62214833f)), iconOver (tone (scheme, 0xffafafb2u, 0.9701196f)),
      iconDown (tone (scheme, 0xffd2d2d6u, 0.99417186f)), iconOn (tone (scheme, 0xffff4040u, 0.9993293f)),
      iconOnOver (tone (scheme, 0xffff6666u, 0.9993293f)),
      iconOnDown (tone (scheme, 0xffff8c8cu, 0.9993293f)), iconDisabled (iconNormal),
      accentText (tone (scheme, 0xffec7913u, 0.99810207f)),
      accentTextOver (tone (scheme, 0xffffa733u, 0.9993293f)),
      accentTextDown (tone (scheme, 0xffffc783u, 0.9993293f)), buttonBack (tone (scheme, 0xff46464au, 0.17f)),
      buttonBackOver (tone (scheme, 0xff555559u, 0.5380709f)),
      buttonBackDown (tone (scheme, 0xff616165u, 0.6382453f)), buttonBackDisabled (buttonBack),
      toggleBack (tone (scheme, 0xff28282cu, 0.16764233f)),
      toggleBackOver (tone (scheme, 0xff555559u, 0.5380709f)),
      toggleBackDown (tone (scheme, 0xff616165u, 0.6382453f)),
      toggleBackDisabled (tone (scheme, 0xff28282cu, 0.16764233f)),
      listBack (tone (scheme, 0xff28282cu, 0.16764233f)),
      listBackOver (tone (scheme, 0xff404044u, 0.3544406f)),
      listBackDown (tone (scheme, 0xff4d4d51u, 0.46810883f)),
      listBackDisabled (tone (scheme, 0xff28282cu, 0.16764233f)),
      brightText (tone (scheme, 0xfff2f2f2u, 0.99862385f)), panelBack (juce::Colour (0xff141418u)),
      panelBackOver (tone (scheme, 0xff252529u, 0.14794478f)),
      panelBackDown (tone (scheme, 0xff1a1a1eu, 0.084735096f)), panelBackDisabled (panelBack),
      displayBack (tone (scheme, 0xff1e1e22u, 0.10600227f)),
      displayBackOver (tone (scheme, 0xff252529u, 0.14794478f)),
      displayBackDown (tone (scheme, 0xff1a1a1eu, 0.084735096f)), displayBackDisabled (displayBack),
      moduleButtonBack (juce::Colour (0xff141418u)),
      moduleButtonBackOver (tone (scheme, 0xff2e2e32u, 0.20986158f)),
      moduleButtonBackDrag (tone (scheme, 0xff3f3f43u, 0.3458862f)),
      moduleButtonBackOn (tone (scheme, 0xff2e2e32u, 0.20986158f)),
      moduleButtonBackDisabled (moduleButtonBack), hoverTint (juce::Colour (0x0dffffffu)),
      pressTint (juce::Colour (0x1affffffu)), markerBack (tone (scheme, 0xff38383bu, 0.2793344f)),
      markerBackOver (tone (scheme, 0xff505054u, 0.49449205f)),
      markerBackDown (tone (scheme, 0xff6e6e72u, 0.73481303f)),
      markerBackOnOver (tone (scheme, 0xff5a5a5eu, 0.5807658f)), markerBackDisabled (markerBack),
      text (tone (scheme, 0xffafafb2u, 0.9701196f)), textOver (tone (scheme, 0xffd2d2d2u, 0.9929225f)),
      textDown (tone (scheme, 0xffffffffu, 0.9993293f)), onNormalTransform (identity),
      onOverTransform (brighterBy (0.2f)), onDownTransform (brighterBy (0.4f)), textDisabled (text),
      warningText (tone (scheme, 0xffeb6762u, 0.9979989f)), paleText (tone (scheme, 0xffb9b9bdu, 0.9813566f)),
      nearBlack (juce::Colour (0xff0f0f12u)), nearBlackOver (juce::Colour (0xff000000u)),
      nearBlackDown (juce::Colour (0xff000000u)), dimText (tone (scheme, 0xff38383bu, 0.2793344f)),
      dimTextOver (tone (scheme, 0xff505054u, 0.49449205f)),
      dimTextDown (tone (scheme, 0xff6e6e72u, 0.73481303f)),
      dimTextOnOver (tone (scheme, 0xff5a5a5eu, 0.5807658f)), dimTextDisabled (dimText),
      secondaryTextOn (tone (scheme, 0xfff2f2f2u, 0.99862385f)),
      secondaryText (tone (scheme, 0xff636366u, 0.6461843f)),
      secondaryTextOver (tone (scheme, 0xff737377u, 0.7676362f)),
      secondaryTextDown (tone (scheme, 0xff828286u, 0.8500272f)),
      sectionBack (tone (scheme, 0xff2e2e32u, 0.20986158f)),
      inactiveOverlay (sectionBack.withAlpha ((juce::uint8)0xb2)), screenBack (juce::Colour (0xff141418u)),
      insetBack (tone (scheme, 0xff1e1e22u, 0.10600227f)),
      tileBack (tone (scheme, 0xff1e1e22u, 0.084735096f)),
      tileBackOver (tone (scheme, 0xff37373bu, 0.2793344f)),
      tileBackOn (tone (scheme, 0xff3f3f43u, 0.3458862f)), tileBackOnOver (screenBack),
      dimmedTransform (withAlphaByte (0x4c)), white (juce::Colour (0xffffffffu)),
      addButtonBack (insetBack.brighter (0.6f).withAlpha ((juce::uint8)0x33)),
      highlightText (juce::Colour (0xffffffffu)), softWhite (juce::Colour (0xb2ffffffu)),
      faintWhite (juce::Colour (0x66ffffffu)), dialogBack (tone (scheme, 0xff19191cu, 0.074878745f)),
      dialogText (tone (scheme, 0xffbababeu, 0.9821614f)),
      overlayGrey (tone (scheme, 0xff38383bu, 0.2793344f)),
      bypassOverlay (overlayGrey.withAlpha ((juce::uint8)0xb2)), black (juce::Colour (0xff000000u)),
      darkBack (background), captionText (tone (scheme, 0xff7e7e82u, 0.83044183f)),
      captionTextOver (tone (scheme, 0xffafafb2u, 0.9701196f)), captionTransform (identity),
      tabTextOff (tone (scheme, 0xff38383bu, 0.2793344f)),
      tabTextActive (tone (scheme, 0xffafafb2u, 0.9701196f)),
      tabText (tone (scheme, 0xff919194u, 0.90556437f)), tabTextOver (tone (scheme, 0xffafafb2u, 0.9701196f)),
      tabTextDisabled (captionText), gridText (tone (scheme, 0xff3d3d41u, 0.32891482f)),
      blackSpare (juce::Colour (0xff000000u)), overlayTransform (withAlphaByte (0xb2)),
      halfBlack (juce::Colour (0x80000000u)), selectorBack (nearBlack),
      transparentWhite (juce::Colour (0x00ffffffu)), selectorFadeTransform (withAlphaByte (0x40)),
      selectorTransform (identity), selectorOnTransform (identity), bandHover (juce::Colour (0x0dffffffu)),
      fillOver (juce::Colour (0x12ffffffu)), faintTransform (withAlphaByte (0x0d)),
      whiteAlpha99 (juce::Colour (0x99ffffffu)), outlineBlack (juce::Colour (0xff000000u)),
      tileIcon (tone (scheme, 0xff5f5f63u, 0.62214833f)),
      scopeTrace (tone (scheme, 0xffbababeu, 0.9821614f).withAlpha ((juce::uint8)0xcc)),
      scopeTraceFrozen (scheme == Scheme::highContrast
                            ? blendFromLightBlue (tone (scheme, 0xffbababeu, 0.9821614f), 112, 0xe6)
                            : blendFromLightBlue (juce::Colour (0xffbababeu), 165, 0xdc)),
      scopeAccent (juce::Colour (0xccec7811u)),
      scopeAccentFrozen (scheme == Scheme::highContrast ? blendFromLightBlue (accentColour, 208, 0xd4)
                                                        : blendFromLightBlue (accentColour, 238, 0xcf)),
      axisText (captionText), clipping (tone (scheme, 0xffff4040u, 0.9993293f)),
      shadow (juce::Colour (0x990f0f12u)),
      logoNormal (scheme == Scheme::highContrast ? accentColour : accentColour.withAlpha ((juce::uint8)0xb2))
{
}

// Pairs each name with a pointer to member instead of a value, so one table serves any Colours
// object in either scheme. Members that are functions, such as `faintTransform`, are not listed. A
// new colour needs its entry added by hand: the compiler rejects a member that does not exist, but
// notices neither a missing entry nor a name that differs from its member.
const std::vector<Colours::NamedColour>& Colours::namedColours()
{
    // Built on the first call, which C++ makes thread-safe, and kept until the program ends, so
    // the returned reference stays valid. The entries follow the order of the constructor's
    // initialiser list, which helps when comparing the two. Names are unique but values are not:
    // `background` and `darkBack` hold the same colour.
    static const std::vector<NamedColour> colours{
        {"background", &Colours::background},
        {"darkButtonOver", &Colours::darkButtonOver},
        {"darkButtonDown", &Colours::darkButtonDown},
        {"darkButtonDisabled", &Colours::darkButtonDisabled},
        {"meterBackOver", &Colours::meterBackOver},
        {"meterBackDown", &Colours::meterBackDown},
        {"alertOver", &Colours::alertOver},
        {"alertDown", &Colours::alertDown},
        {"iconNormal", &Colours::iconNormal},
        {"iconOver", &Colours::iconOver},
        {"iconDown", &Colours::iconDown},
        {"iconOn", &Colours::iconOn},
        {"iconOnOver", &Colours::iconOnOver},
        {"iconOnDown", &Colours::iconOnDown},
        {"iconDisabled", &Colours::iconDisabled},
        {"accentText", &Colours::accentText},
        {"accentTextOver", &Colours::accentTextOver},
        {"accentTextDown", &Colours::accentTextDown},
        {"buttonBack", &Colours::buttonBack},
        {"buttonBackOver", &Colours::buttonBackOver},
        {"buttonBackDown", &Colours::buttonBackDown},
        {"buttonBackDisabled", &Colours::buttonBackDisabled},
        {"toggleBack", &Colours::toggleBack},
        {"toggleBackOver", &Colours::toggleBackOver},
        {"toggleBackDown", &Colours::toggleBackDown},
        {"toggleBackDisabled", &Colours::toggleBackDisabled},
        {"listBack", &Colours::listBack},
        {"listBackOver", &Colours::listBackOver},
        {"listBackDown", &Colours::listBackDown},
        {"listBackDisabled", &Colours::listBackDisabled},
        {"brightText", &Colours::brightText},
        {"panelBack", &Colours::panelBack},
        {"panelBackOver", &Colours::panelBackOver},
        {"panelBackDown", &Colours::panelBackDown},
        {"panelBackDisabled", &Colours::panelBackDisabled},
        {"displayBack", &Colours::displayBack},
        {"displayBackOver", &Colours::displayBackOver},
        {"displayBackDown", &Colours::displayBackDown},
        {"displayBackDisabled", &Colours::displayBackDisabled},
        {"moduleButtonBack", &Colours::moduleButtonBack},
        {"moduleButtonBackOver", &Colours::moduleButtonBackOver},
        {"moduleButtonBackDrag", &Colours::moduleButtonBackDrag},
        {"moduleButtonBackOn", &Colours::moduleButtonBackOn},
        {"moduleButtonBackDisabled", &Colours::moduleButtonBackDisabled},
        {"hoverTint", &Colours::hoverTint},
        {"pressTint", &Colours::pressTint},
        {"markerBack", &Colours::markerBack},
        {"markerBackOver", &Colours::markerBackOver},
        {"markerBackDown", &Colours::markerBackDown},
        {"markerBackOnOver", &Colours::markerBackOnOver},
        {"markerBackDisabled", &Colours::markerBackDisabled},
        {"text", &Colours::text},
        {"textOver", &Colours::textOver},
        {"textDown", &Colours::textDown},
        {"textDisabled", &Colours::textDisabled},
        {"warningText", &Colours::warningText},
        {"paleText", &Colours::paleText},
        {"nearBlack", &Colours::nearBlack},
        {"nearBlackOver", &Colours::nearBlackOver},
        {"nearBlackDown", &Colours::nearBlackDown},
        {"dimText", &Colours::dimText},
        {"dimTextOver", &Colours::dimTextOver},
        {"dimTextDown", &Colours::dimTextDown},
        {"dimTextOnOver", &Colours::dimTextOnOver},
        {"dimTextDisabled", &Colours::dimTextDisabled},
        {"secondaryTextOn", &Colours::secondaryTextOn},
        {"secondaryText", &Colours::secondaryText},
        {"secondaryTextOver", &Colours::secondaryTextOver},
        {"secondaryTextDown", &Colours::secondaryTextDown},
        {"sectionBack", &Colours::sectionBack},
        {"inactiveOverlay", &Colours::inactiveOverlay},
        {"screenBack", &Colours::screenBack},
        {"insetBack", &Colours::insetBack},
        {"tileBack", &Colours::tileBack},
        {"tileBackOver", &Colours::tileBackOver},
        {"tileBackOn", &Colours::tileBackOn},
        {"tileBackOnOver", &Colours::tileBackOnOver},
        {"white", &Colours::white},
        {"addButtonBack", &Colours::addButtonBack},
        {"highlightText", &Colours::highlightText},
        {"softWhite", &Colours::softWhite},
        {"faintWhite", &Colours::faintWhite},
        {"dialogBack", &Colours::dialogBack},
        {"dialogText", &Colours::dialogText},
        {"overlayGrey", &Colours::overlayGrey},
        {"bypassOverlay", &Colours::bypassOverlay},
        {"black", &Colours::black},
        {"darkBack", &Colours::darkBack},
        {"captionText", &Colours::captionText},
        {"captionTextOver", &Colours::captionTextOver},
        {"tabTextOff", &Colours::tabTextOff},
        {"tabTextActive", &Colours::tabTextActive},
        {"tabText", &Colours::tabText},
        {"tabTextOver", &Colours::tabTextOver},
        {"tabTextDisabled", &Colours::tabTextDisabled},
        {"gridText", &Colours::gridText},
        {"blackSpare", &Colours::blackSpare},
        {"halfBlack", &Colours::halfBlack},
        {"selectorBack", &Colours::selectorBack},
        {"transparentWhite", &Colours::transparentWhite},
        {"bandHover", &Colours::bandHover},
        {"fillOver", &Colours::fillOver},
        {"whiteAlpha99", &Colours::whiteAlpha99},
        {"outlineBlack", &Colours::outlineBlack},
        {"tileIcon", &Colours::tileIcon},
        {"scopeTrace", &Colours::scopeTrace},
        {"scopeTraceFrozen", &Colours::scopeTraceFrozen},
        {"scopeAccent", &Colours::scopeAccent},
        {"scopeAccentFrozen", &Colours::scopeAccentFrozen},
        {"axisText", &Colours::axisText},
        {"clipping", &Colours::clipping},
        {"shadow", &Colours::shadow},
        {"logoNormal", &Colours::logoNormal},
    };
    return colours;
}
} // namespace wr
