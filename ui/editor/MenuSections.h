#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <vector>

namespace wr
{
class CallbackPopupMenu;
class MenuFactory;

/** The main menu's eleven numbered sections. Parts of the editor register builders per section; each time the
    menu opens, every non-empty section adds its title (none for section 10), runs its builders in
   registration order and closes with a spacer item. Message thread. */
class MenuSections
{
public:
    using Builder = std::function<void (CallbackPopupMenu&)>;
    static constexpr int numSections = 11;

    enum Section
    {
        midi = 0,
        midiAndAudioTrigger = 1,
        preset = 2,
        presetLibrary = 3,
        noiseAndReverbFiles = 4,
        scaling = 5,
        settings = 6,
        help = 7,
        adminSetup = 8,
        adminPacks = 9,
        untitled = 10
    };

    /** "MIDI", "MIDI & AUDIO TRIGGER", "PRESET", "PRESET LIBRARY", "NOISE & REVERB FILES", "SCALING",
        "SETTINGS", "HELP", "ADMIN: SETUP", "ADMIN: PACKS", and none for 10. */
    static const juce::String& getTitle (int section);

    /** Appends a builder to a section (indices outside 0 .. 10 are ignored). */
    void add (int section, Builder builder);

    /** Composes the menu from the sections, as it opens. */
    void build (CallbackPopupMenu& menu, const MenuFactory& factory) const;

    bool isEmpty (int section) const;

    /** The number of builders of every section together. */
    int getNumBuilders() const;

private:
    std::array<std::vector<Builder>, numSections> m_builders;
};
} // namespace wr
