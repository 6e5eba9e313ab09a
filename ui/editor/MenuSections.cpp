/*
 * Keeps one list of builder functions per menu section and plays the lists back, in section order,
 * into a popup menu. `add` appends to a list, while `keepPlace`, `addAtPlace` and `giveUpPlace`
 * work through an index remembered for that list, so builders that arrive late still run before
 * those appended after the place was kept. The index stays right because `add` touches only the
 * end of the list.
 */
#include "ui/editor/MenuSections.h"

#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/toolkit/menus/MenuFactory.h"

namespace wr
{
namespace
{
    /** The height of the space that closes a section. */
    constexpr int closingSpace = 3;
} // namespace

const juce::String& MenuSections::getTitle (int section)
{
    static const std::array<juce::String, numSections> titles{"MIDI",
                                                              "MIDI & AUDIO TRIGGER",
                                                              "PRESET",
                                                              "PRESET LIBRARY",
                                                              "NOISE & REVERB FILES",
                                                              "SCALING",
                                                              "SETTINGS",
                                                              "HELP",
                                                              "ADMIN: SETUP",
                                                              "ADMIN: PACKS",
                                                              ""};
    // Handed out by reference for an index out of range, so it must outlive the call just as the
    // titles do.
    static const juce::String none;
    return section >= 0 && section < numSections ? titles[static_cast<size_t> (section)] : none;
}

void MenuSections::add (int section, Builder builder)
{
    if (section >= 0 && section < numSections && builder)
        m_builders[static_cast<size_t> (section)].push_back (std::move (builder));
}

void MenuSections::keepPlace (int section, Builder meanwhile)
{
    if (section < 0 || section >= numSections)
        return;
    auto& builders = m_builders[static_cast<size_t> (section)];
    auto& place = m_places[static_cast<size_t> (section)];
    // `at` is read before the push below: with two builders registered it is 2, whether or not a
    // meanwhile builder then takes that index.
    place = Place{static_cast<int> (builders.size()), 0, static_cast<bool> (meanwhile)};
    if (place.meanwhile)
        builders.push_back (std::move (meanwhile));
}

void MenuSections::addAtPlace (int section, Builder builder)
{
    if (section < 0 || section >= numSections || !builder)
        return;
    auto& builders = m_builders[static_cast<size_t> (section)];
    auto& place = m_places[static_cast<size_t> (section)];
    if (place.at < 0)
    {
        builders.push_back (std::move (builder));
        return;
    }
    // With a place at 2 and a meanwhile builder there, the first arrival replaces index 2; the
    // second goes in at 2 + 1 = 3, ahead of anything `add` has appended since.
    const auto at = builders.begin() + place.at + place.added;
    if (place.meanwhile)
        *at = std::move (builder);
    else
        builders.insert (at, std::move (builder));
    place.meanwhile = false;
    ++place.added;
}

void MenuSections::giveUpPlace (int section)
{
    if (section < 0 || section >= numSections)
        return;
    auto& place = m_places[static_cast<size_t> (section)];
    // The flag still being set means nothing has arrived, so the element at `at` is the meanwhile
    // builder. The place itself stays kept: a later `addAtPlace` still inserts there.
    if (place.at >= 0 && place.meanwhile)
        m_builders[static_cast<size_t> (section)].erase (m_builders[static_cast<size_t> (section)].begin() +
                                                         place.at);
    place.meanwhile = false;
}

bool MenuSections::isEmpty (int section) const
{
    return section < 0 || section >= numSections || m_builders[static_cast<size_t> (section)].empty();
}

int MenuSections::getNumBuilders() const
{
    size_t count = 0;
    for (const auto& builders : m_builders)
        count += builders.size();
    return static_cast<int> (count);
}

void MenuSections::build (CallbackPopupMenu& menu, const MenuFactory& factory) const
{
    for (int section = 0; section < numSections; ++section)
    {
        const auto& builders = m_builders[static_cast<size_t> (section)];
        if (builders.empty())
            continue;
        // An empty title adds no header, but the section's builders and closing space still
        // follow.
        if (getTitle (section).isNotEmpty())
            menu.addSectionHeader (getTitle (section));
        for (const auto& builder : builders)
            builder (menu);
        factory.addSpacer (menu, closingSpace);
    }
}
} // namespace wr
