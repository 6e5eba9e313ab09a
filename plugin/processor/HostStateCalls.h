#pragma once

// What the corrected copies of JUCE's LV2, VST3 and Standalone wrappers (cmake/Lv2ClientFix.cmake,
// cmake/Vst3ClientFix.cmake, cmake/StandaloneClientFix.cmake) call where they hand the plug-in a host's
// state. JUCE's setStateInformation
// returns nothing, so the wrappers answered success for a state the plug-in refused, and a state the VST3
// wrapper refused itself was never named to the user. Kept apart from HostState.h so that the wrappers
// include nothing else of the plug-in's.

namespace juce
{
class AudioProcessor;
class String;
} // namespace juce

namespace wr
{
/** Why a wrapper refused a host's state without handing it to the plug-in. */
enum class HostStateRefusal
{
    /** The host's stream could not be read from its start. */
    unseekable,
    /** A read of the host's stream reported a number of bytes outside what it was asked for, before any
        bytes were read. */
    miscounted,
    /** The host's stream went on past the most a state holds. */
    tooLarge
};

/** Hands a host's state to the plug-in, as its setStateInformation does (any thread): whether the plug-in
    loaded it. */
bool loadHostState (juce::AudioProcessor& processor, const void* data, int size);

/** What the Standalone does with a last session it could not restore, or restored with errors: keeps it
    aside, since what was not read would be lost at the next save. */
class LastSessionKeeper
{
public:
    virtual ~LastSessionKeeper() = default;
    /** Keeps the session aside (message thread, before the user is told) and answers, as report markup in
        the user's words, where, or why it could not (nothing: nothing to say); `restored`: with errors. */
    virtual juce::String keepAside (bool restored) = 0;
};

/** Hands the plug-in the state the Standalone saved at the end of its last session (message thread), as a
    host's state is handed: whether it loaded. A state it refuses is told as a session that could not be
    restored, with what the Standalone starts with instead, not as a preset that could not be loaded; one
    refused or restored with errors is first handed to `keeper` (none: nothing is kept). */
bool restoreLastSession (juce::AudioProcessor& processor, const void* data, int size,
                         LastSessionKeeper* keeper = nullptr);

/** Tells the plug-in that its wrapper refused a host's state, so that it says what was wrong, as it does of a
    state it refuses itself (any thread). */
void refuseHostState (juce::AudioProcessor& processor, HostStateRefusal refusal);
} // namespace wr
