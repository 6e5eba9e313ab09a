#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace wr
{
class BinaryObject;
class CallbackPopupMenu;
class MainScreen;
class ProductEditorUiContext;
class SvgSourceCache;

/** A menu item's icon drawn from layers, one above the other: each an embedded SVG or a ready drawable. The
    look-and-feel reads the composite's name: "%" (the icon replaces the tick), "!" (the icon may use the
   whole item), then the `juce::Justification` flags that place it. */
struct MenuIconParameters
{
    static constexpr int maxLayers = 8;

    bool replacesTick = false;
    bool wholeItem = false;
    int justification = juce::Justification::topLeft;
    /** Space around every layer, in pixels. */
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    std::array<const BinaryObject*, maxLayers> pictures{};
    std::array<const juce::Drawable*, maxLayers> drawables{};
};

/** The main menu's "HELP" section: the help entry, the tutorials page, the update entry and "System
    Information". Built anew each time the menu opens, so it shows the update news known at that moment.
    Message thread. */
namespace HelpMenuSection
{
    /** Adds the section's entries for the editor whose main screen this is. */
    void build (CallbackPopupMenu& menu, MainScreen& screen);

    /** The "UI" section of the system information: the editor's scale, the host's scale, each display (the
       one holding the editor's centre marked " (current)") and the editor's area relative to that display. */
    juce::ValueTree uiSection (const juce::Component& editor, int scalePercent, float hostScale,
                               const juce::Array<juce::Rectangle<int>>& displayAreas,
                               const juce::Array<juce::Rectangle<int>>& userAreas);

    /** Opens the system-information dialog over the dialog layer. */
    void openSystemInformation (MainScreen& screen);

    /** The composite icon of the layers (each keeps its index as child index; empty placeholders fill the
       gaps), bounded by the union of the layers as placed; none when no layer is present. */
    std::unique_ptr<juce::DrawableComposite> createMenuIcon (const MenuIconParameters& parameters,
                                                             SvgSourceCache& cache);

    /** The update entry: with `news`, "Update Available" after the update marker (shifted right by spaces
       past the icon), opening the "New Update" dialog; without, "Check for Updates (3.5.2)" opening the
       update page. */
    void addUpdateEntry (CallbackPopupMenu& menu, ProductEditorUiContext& context, const juce::String& news);
} // namespace HelpMenuSection
} // namespace wr
