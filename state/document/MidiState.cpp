/*
 * Describes the MIDI device and channel choice by name, in one description built on the first call
 * and returned by reference on later ones.
 */
#include "state/document/MidiState.h"

#include "state/schema/base/SchemaDescriptors.h"

namespace wr
{
MidiState::MidiState() = default;

MidiState::~MidiState() = default;

const TypeDescriptor& MidiState::getStaticTypeDescriptor()
{
    using D = ComplexStateModelDescriptor<MidiState>;
    static const auto descriptor = buildDescriptor<MidiState, D> (
        "MidiState", [] (auto& builder)
        { builder.member ("inDevice", &MidiState::inDevice).member ("inChannel", &MidiState::inChannel); });
    return *descriptor;
}
} // namespace wr
