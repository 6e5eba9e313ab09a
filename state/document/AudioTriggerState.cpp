/*
 * Describes the audio trigger's settings so that generic document code can reach each one by name.
 * Starting values come from the member initialisers in the class, and PluginState's constructor
 * then overrides several of them for a new document.
 */
#include "state/document/AudioTriggerState.h"

#include "state/schema/base/SchemaDescriptors.h"

namespace wr
{
AudioTriggerState::AudioTriggerState() = default;

AudioTriggerState::~AudioTriggerState() = default;

const TypeDescriptor& AudioTriggerState::getStaticTypeDescriptor()
{
    using D = ComplexStateModelDescriptor<AudioTriggerState>;
    using S = AudioTriggerState;
    static const auto descriptor = buildDescriptor<S, D> (
        "AudioTriggerState",
        [] (auto& builder)
        {
            // Each name is tied to its field through a member pointer, so one description serves
            // all instances. The flag list is given for "setupIsVisible" alone.
            builder.member ("active", &S::active)
                .member ("useSidechain", &S::useSidechain)
                .member ("hpCutoff", &S::hpCutoff)
                .member ("lpCutoff", &S::lpCutoff)
                .member ("threshold", &S::threshold)
                .member ("detail", &S::detail)
                .member ("delay", &S::delay)
                .member ("algorithm", &S::algorithm)
                .member ("midiOutNote", &S::midiOutNote)
                .member ("setupIsVisible", &S::setupIsVisible, {&TransientFlag::instance()});
        });
    return *descriptor;
}
} // namespace wr
