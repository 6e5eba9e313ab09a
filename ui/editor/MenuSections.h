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

    /** Keeps a place at the end of a section for the builders that `addAtPlace` adds later (the library's,
        once it has opened): they run there, in the order they came, as if added when the place was kept.
        Until the first of them comes, `meanwhile` runs in their place. One place per section. */
    void keepPlace (int section, Builder meanwhile);

    /** Adds a builder at the section's kept place (after those added there before), or at its end where no
        place was kept. */
    void addAtPlace (int section, Builder builder);

    /** No builder will come to the section's kept place: what ran meanwhile goes (a section left with no
        builder shows nothing, not even its title). */
    void giveUpPlace (int section);

    /** Composes the menu from the sections, as it opens. */
    void build (CallbackPopupMenu& menu, const MenuFactory& factory) const;

    bool isEmpty (int section) const;

    /** The number of builders of every section together. */
    int getNumBuilders() const;

private:
    /** A section's kept place: where its builders go among the section's, how many came, whether the
        meanwhile builder still stands there. */
    struct Place
    {
        int at = -1;
        int added = 0;
        bool meanwhile = false;
    };

    std::array<std::vector<Builder>, numSections> m_builders;
    std::array<Place, numSections> m_places;
};
} // namespace wr
