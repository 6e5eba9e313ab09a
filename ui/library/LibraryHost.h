#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace wr
{
class CallbackPopupMenu;
class LibraryContext;

/** What the preset library's view asks of the screen it shows over: the rack it takes the place of, the
   header its chooser joins, the main menu its entries join, and the editor's UI context. The editor's main
   screen implements it, so the library never includes the editor. Message thread. */
class LibraryHost
{
public:
    /** The main menu's sections that the library adds to: "PRESET", "PRESET LIBRARY" and "ADMIN: PACKS". */
    enum class MenuSection
    {
        preset,
        presetLibrary,
        adminPacks
    };
    using MenuBuilder = std::function<void (CallbackPopupMenu&)>;

    virtual ~LibraryHost() = default;

    /** The screen the library shows in place of (hidden while the library shows, disabled while a sync
        starts). */
    virtual juce::Component& getRack() = 0;
    /** Where header items go. */
    virtual juce::Component& getHeaderParent() const = 0;
    /** Appends a builder to one of the main menu's sections. */
    virtual void addMenuEntries (MenuSection section, MenuBuilder builder) = 0;
    /** Registers the "PRESET" section's program-file entries, which follow the library's own. */
    virtual void addFxpMenuEntriesToPresetMenuSection() = 0;
    /** The editor's UI context, as the library uses it. */
    virtual LibraryContext& getLibraryContext() const = 0;
};
} // namespace wr
