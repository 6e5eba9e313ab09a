#pragma once

#include <cstdint>

namespace wr
{
// The wave button a section's LFO last took its wave from: a collection (group) and a position in it.
//   group -1      none (the default; localIndex 0)
//   group 0       the nine user waves, localIndex 0..8
//   group g >= 1  factory wave group g - 1 of the module
//   group 1000    the nine favourite waves, localIndex 0..8
// A negative group or a negative localIndex means that no button is selected.
struct SelectedWaveId
{
    static constexpr int32_t kNoGroup = -1;
    static constexpr int32_t kUserWaveGroup = 0;
    static constexpr int32_t kFavouriteGroup = 1000;
    static constexpr int32_t kNumUserWaves = 9;
    static constexpr int32_t kNumFavourites = 9;

    int32_t group = kNoGroup;
    int32_t localIndex = 0;

    bool operator== (const SelectedWaveId& other) const
    {
        return group == other.group && localIndex == other.localIndex;
    }

    bool operator!= (const SelectedWaveId& other) const { return !(*this == other); }

    // Whether this names a button at all (both fields 0 or more).
    bool isSelection() const { return group >= 0 && localIndex >= 0; }

    bool isFavourite() const { return group == kFavouriteGroup && localIndex >= 0; }

    bool isUserWave() const { return group == kUserWaveGroup && localIndex >= 0; }

    // The code the wave-button bar uses to find the selected button.
    int32_t getButtonCode() const;

    // A document value held to what a selection names, so that later look-ups stay in range: a group
    // above the favourites or below -1 becomes -1 (none); an index past the nine user waves or favourites,
    // or below -1, becomes -1 (none). Only the field at fault changes.
    SelectedWaveId sanitised() const;
};

// The host-automatable user-wave number that mirrors a selection: i + 1 for user wave i, 0 otherwise.
int32_t automatedWaveButtonFor (const SelectedWaveId& id);

// The selection that an automatable user-wave number stands for: user wave n - 1 for 1..9, none for 0
// (and for any number outside 0..9).
SelectedWaveId selectedWaveIdForAutomatedButton (int32_t automatedWaveButton);
} // namespace wr

//==============================================================================
// The document form: a "SelectedWaveId" record with the "int" members "group" and "localIndex".

#include "state/model/SimpleStateModel.h"
#include "state/types/ComplexTypeDescriptor.h"
#include "state/types/DiverseTypeDescriptor.h"

namespace wr
{
template <> struct TypeDescriptorBindingProvider<SelectedWaveId>
{
    /** The record description of the value (it creates values holding (-1, 0)). */
    static const TypeDescriptor& getTypeDescriptorBinding();
};

/** The description of a node holding a `SelectedWaveId`: the record above, read into a temporary that
    starts at the empty selection (never at the node's previous value) and is checked before it is stored. */
class SelectedWaveIdNodeDescriptor final : public DiverseTypeDescriptor
{
public:
    SelectedWaveIdNodeDescriptor();

    void* create() const override;
    void visitContent (ValueVisitor& visitor, void* value) const override;
    void visitContentType (TypeVisitor& visitor, void* value) const override;

    static const SelectedWaveIdNodeDescriptor& getInstance();

private:
    const TypeDescriptor* m_valueType;
};

template <> struct SimpleStateModelDescriptorProvider<SelectedWaveId>
{
    static const TypeDescriptor& get() { return SelectedWaveIdNodeDescriptor::getInstance(); }
};
} // namespace wr

#include "state/model/SimpleStateModel.h"

namespace wr
{
/** A selection travels between the two documents as one word (group in the high half, index in the low half),
    so that the audio side writes it, when a host automates a wave button, without allocating a record. */
template <> struct SimpleValueForm<SelectedWaveId>
{
    static constexpr bool isInteger = false;
    static constexpr bool isFloat = false;
    static constexpr bool travels = true;

    static SimpleValue toSimple (const SelectedWaveId& value)
    {
        return SimpleValue::fromWord (
            (static_cast<std::uint64_t> (static_cast<std::uint32_t> (value.group)) << 32) |
            static_cast<std::uint32_t> (value.localIndex));
    }

    static SelectedWaveId fromSimple (const SimpleValue& value)
    {
        const auto word = value.getWord();
        return SelectedWaveId{static_cast<int32_t> (static_cast<std::uint32_t> (word >> 32)),
                              static_cast<int32_t> (static_cast<std::uint32_t> (word & 0xffffffffu))};
    }
};
} // namespace wr
