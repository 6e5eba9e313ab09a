#pragma once

#include "state/model/SimpleStateModel.h"
#include "state/types/DiverseTypeDescriptor.h"

#include <juce_core/juce_core.h>

namespace wr
{
/** Which group of library presets is chosen: all, the user's own, one pack, or one category of packs
    (the part of pack names before their "@"). */
struct PackFilter
{
    enum Kind : int32_t
    {
        ALL = 0,
        USER = 1,
        NORMAL = 2,
        CATEGORY = 3
    };

    Kind kind = ALL;
    /** The pack's full name for NORMAL, the category for CATEGORY, a display label otherwise. */
    juce::String name;

    /** The kind's word as the program tag writes it ("ALL", "USER", "NORMAL", "CATEGORY"). */
    static const juce::String& getKindName (Kind kind);
    /** The kind a word names; any other text gives ALL. */
    static Kind getKindFromName (const juce::String& word);

    /** Names count only for the kinds that select by name (NORMAL, CATEGORY). */
    bool operator== (const PackFilter& other) const
    {
        return kind == other.kind && (kind < NORMAL || name == other.name);
    }

    bool operator!= (const PackFilter& other) const { return !operator== (other); }
};

/** A two-valued setting kept beside the pack filter by the search control; no list condition depends on
    it, but its changes reload the lists. */
enum class PresetSelectionFilter : int
{
    all = 0,
    selection = 1,
    count = 2
};

/** A pack filter lives only while the library runs: its node stores nothing in documents. */
template <> struct SimpleStateModelDescriptorProvider<PackFilter>
{
    static const TypeDescriptor& get()
    {
        static const EmptyTypeDescriptor descriptor ("PackFilter");
        return descriptor;
    }
};
} // namespace wr
