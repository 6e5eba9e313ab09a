#pragma once

#include "state/model/ArrayModel.h"
#include "state/model/EnumState.h"
#include "state/schema/base/WarpelId.h"
#include "state/schema/modules/WarpelTables.h"

#include <array>

namespace wr
{
/** The rack order of the document (member "moduleSlots"): one module id per slot, slot 0 first. */
using WarpelSlots = ArrayModel<EnumState<WarpelId>, kNumWarpelIds>;

/** A list of at most fourteen distinct module ids, kept without allocation (the audio thread reads rack
    orders too). */
class WarpelOrder
{
public:
    WarpelOrder() = default;
    WarpelOrder (std::initializer_list<WarpelId> ids);

    int size() const noexcept { return m_size; }
    bool isEmpty() const noexcept { return m_size == 0; }
    bool isFull() const noexcept { return m_size >= kNumWarpelIds; }
    WarpelId operator[] (int index) const noexcept { return m_ids[(size_t)index]; }
    const WarpelId* begin() const noexcept { return m_ids.data(); }
    const WarpelId* end() const noexcept { return m_ids.data() + m_size; }

    /** The position of the id, or -1. */
    int indexOf (WarpelId id) const noexcept;
    bool contains (WarpelId id) const noexcept { return indexOf (id) >= 0; }

    /** Appends the id unless the list holds it already or is full; answers whether it was appended. */
    bool add (WarpelId id) noexcept;

    /** Puts the id at the position (appends when the position is past the end), unless it is held already
        or the list is full. */
    bool insert (int position, WarpelId id) noexcept;

    void remove (WarpelId id) noexcept;

    bool operator== (const WarpelOrder& other) const noexcept;
    bool operator!= (const WarpelOrder& other) const noexcept { return !(*this == other); }

private:
    std::array<WarpelId, kNumWarpelIds> m_ids{};
    int m_size = 0;
};

/** The rules by which the rack order is read from the slots and by which every writer rewrites them.

    The slots of a document may hold any values, repeats included; the program itself only ever writes a
    permutation of the fourteen ids whose visible modules come first. */
class WarpelSlotOrder
{
public:
    static constexpr int kNumDefaultOrderModules = static_cast<int> (WarpelTables::defaultRackOrder.size());

    /** Where the visible modules that no slot names are placed (`WarpelTables::defaultRackOrder`); the
        modules switched off in this build are not in it. */
    static const std::array<WarpelId, kNumDefaultOrderModules>& getDefaultModuleOrder() noexcept;

    /** Whether a module can be in the rack in this build (whether the default order names it). */
    static bool isEnabledInBuild (WarpelId id) noexcept;

    /** Whether a number names a module (0 .. 13). */
    static bool isModuleId (int value) noexcept { return value >= 0 && value < kNumWarpelIds; }

    /** The rack order: the slots' modules in slot order, skipping numbers that name no module, modules that
        cannot be in the rack, invisible modules and repeats; then the visible modules no slot names, in the
        default order. `isVisible (WarpelId)` answers a module's "VISIBLE". */
    template <class IsVisible>
    static WarpelOrder readRackOrder (const WarpelSlots& slots, IsVisible&& isVisible)
    {
        WarpelOrder order;
        for (int i = 0; i < slots.size(); ++i)
        {
            const auto* element = slots.getElement (i);
            if (element == nullptr)
                continue;
            const int value = static_cast<int> (element->m_value);
            if (!isModuleId (value))
                continue;
            const auto id = static_cast<WarpelId> (value);
            if (isEnabledInBuild (id) && isVisible (id))
                order.add (id);
        }
        for (auto id : getDefaultModuleOrder())
            if (isVisible (id))
                order.add (id);
        return order;
    }

    /** The order followed by every id it lacks, in ascending order: fourteen distinct ids. */
    static WarpelOrder complete (WarpelOrder order) noexcept;

    /** Writes a complete order into the fourteen slots, slot 0 first, through each slot's current modifier
        with the slot's default update kind (recorded and sent to the other side on a bound document). */
    static void writeSlots (WarpelSlots& slots, const WarpelOrder& completeOrder);

    /** The same through each slot's direct modifier with the given context. */
    static void writeSlotsDirect (WarpelSlots& slots, const WarpelOrder& completeOrder,
                                  StateUpdateContext context);

    /** The position in the module line at which a module dropped at x lands: the button pitch rounds to the
        nearest place (integer divisions truncating toward zero), clamped to 0 .. count - 1. */
    static int getDropPosition (int x, int leftOffset, int pitch, int count) noexcept;

    /** Moves the module to the position of the visible order (appending past the end). Answers false, and
        leaves the order alone, when the module already stands there. */
    static bool moveModule (WarpelOrder& visibleOrder, WarpelId id, int position) noexcept;

    /** Dropping a module button at a position of the module line: reads the rack order, moves the module and
        writes the completed order through the slots' current modifiers. Writes nothing, and answers false,
        when the module already stands there. */
    template <class IsVisible>
    static bool dropModule (WarpelSlots& slots, IsVisible&& isVisible, WarpelId id, int position)
    {
        auto order = readRackOrder (slots, isVisible);
        if (!moveModule (order, id, position))
            return false;
        writeSlots (slots, complete (order));
        return true;
    }

    /** After a quick preset of module `added` was transferred in: the rack order as it was before, the added
        module appended when it was missing, completed and written through the slots' direct modifiers. */
    static void writeAfterQuickPreset (WarpelSlots& slots, WarpelOrder orderBefore, WarpelId added,
                                       StateUpdateContext context);

    /** Turns the slots read from a document into the permutation the program would have written: the rack
        order, completed. Values are replaced silently, as decoding does; numbers that name no module are
        dropped. */
    template <class IsVisible> static void repairDecoded (WarpelSlots& slots, IsVisible&& isVisible)
    {
        const auto order = complete (readRackOrder (slots, isVisible));
        for (int i = 0; i < slots.size(); ++i)
            if (auto* element = slots.getElement (i))
                element->m_value = i < order.size() ? order[i] : firstWarpelId;
    }
};
} // namespace wr
