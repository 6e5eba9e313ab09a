#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace wr
{
class MenuFactory;
class UicCarrier;

/** The wave context menu: whole-wave commands (select all, snap, flip, copy, paste), the grid options and the
    oscilloscope view. Built from the editor's state at the moment it opens; the chosen item comes back as an
    entry that `WaveEditUtil` carries out. Message thread only. */
namespace WaveControlPopup
{
    /** Item ids; 9 (paste scaled to the current range) is what "Paste wave" becomes with Shift held. */
    enum Entry
    {
        none = 0,
        selectAll = 1,
        snapToGrid = 2,
        flipHorizontal = 3,
        flipVertical = 4,
        tripletGrid = 5,
        snapOnByDefault = 6,
        copy = 7,
        paste = 8,
        pasteInRange = 9,
        viewStereo = 10,
        viewCombined = 11,
        viewMagnitude = 12,
        viewAuto = 13
    };

    /** The editor's state the menu shows. */
    struct Setup
    {
        std::optional<juce::Point<int>> screenPosition;
        int pointCount = 0;
        bool anchoredFirstPoint = false;
        bool selectionActive = false;
        bool clipboardEmpty = true;
        bool tripletGrid = false;
        bool snapOnByDefault = false;
        bool oscilloscopeSection = false;
        int oscilloscopeViewMode = 3;
    };

    juce::PopupMenu build (const Setup& setup, const MenuFactory& factory);

    /** The entry of a chosen item id. */
    int toEntry (int itemId, bool shiftHeld);

    /** Shows the menu for `target` (at the setup's position, else attached to it) and calls `chosen` with the
        entry when it closes (not when `target` has gone meanwhile). */
    void show (const Setup& setup, juce::Component& target, const UicCarrier& carrier,
               std::function<void (int)> chosen);
} // namespace WaveControlPopup
} // namespace wr
