#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace wr
{
class CallbackPopupMenu;
class MainScreen;

/** The main menu's "HELP" section: the help entry, the tutorials page, the update entry and "System
    Information". Built anew each time the menu opens, so it shows the update news known at that moment.
    Message thread. */
namespace HelpMenuSection
{
/** Adds the section's entries for the editor whose main screen this is. */
void build (CallbackPopupMenu& menu, MainScreen& screen);

/** The "UI" section of the system information: the editor's scale, the host's scale, each display (the one
    holding the editor's centre marked " (current)") and the editor's area relative to that display. */
juce::ValueTree uiSection (const juce::Component& editor, int scalePercent, float hostScale,
                           const juce::Array<juce::Rectangle<int>>& displayAreas,
                           const juce::Array<juce::Rectangle<int>>& userAreas);

/** Opens the system-information dialog over the dialog layer. */
void openSystemInformation (MainScreen& screen);
} // namespace HelpMenuSection
} // namespace wr
