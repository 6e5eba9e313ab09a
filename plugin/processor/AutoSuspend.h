#pragma once

#include "state/document/AutoSuspendLevel.h"
#include "state/document/WarpelSlotOrder.h"

#include <cstdint>

namespace wr
{
class AudioMath;
class PluginState;
struct StereoBlock;
class TriggerEventList;
struct WarpelProcessorTable;

/** Whether the rack's modules are processed at all: they are suspended once the output has been silent for
    a second while nobody watches, no input varies, every running module is idle and nothing could start
    them again by itself. Where a one-shot run, smoothing, or a note or fired wave in the chunk could still
    be heard, suspension waits (pending) instead; a pending stretch suspends after a second of its own.

    Audio side: every chunk works the level out and stores it in the audio document ("autoSuspendLevel"),
    whose listeners run at once; the processor counts the silent output and the pending samples here. */
class AutoSuspend
{
public:
    using Level = Defs::AutoSuspendLevel;

    AutoSuspend (const AudioMath& audioMath, const WarpelProcessorTable& processors) noexcept
        : m_audioMath (audioMath), m_processors (processors)
    {
    }

    /** Works the level of a chunk out and stores it in the document; returns the document's level.
        `inputsVary`: whether the main input or the sidechain varies in the chunk (after `flattenIfSilent`).
     */
    Level update (PluginState& document, const WarpelOrder& rack, const TriggerEventList& events,
                  bool inputsVary);
    /** A chunk of `count` samples ran at the pending level. */
    void countPending (int count) noexcept;
    /** The output of a running chunk of `count` samples, which the silence counter follows. */
    void countOutput (const StereoBlock& output, int count) noexcept;
    /** The same for an output held in two channels of `count` samples each. */
    void countOutput (const float* left, const float* right, int count) noexcept;
    /** The document's level changed: restarts the counter of that level. Returns whether the modules run
        again, so that the caller wakes what was suspended. */
    bool levelChanged (Level level) noexcept;
    /** Both counters start again (a reset of the processor). */
    void resetCounters() noexcept { m_outputSilence = m_pending = 0; }

    /** A running module is checked for idleness before the rack is suspended. */
    void moduleActivated (WarpelId id, bool running) noexcept;
    const WarpelOrder& getIdleCheckList() const noexcept { return m_idleCheck; }
    std::uint32_t getOutputSilenceCount() const noexcept { return m_outputSilence; }

    /** A varying input port whose `count` samples are all close to silence becomes a constant 0, so that it
        no longer keeps the rack running. */
    static void flattenIfSilent (StereoBlock& port, int count) noexcept;
    /** Whether `flattenIfSilent` would make a port holding these two channels constant. */
    static bool isInputSilent (const float* left, const float* right, int count) noexcept;

private:
    Level compute (PluginState& document, const WarpelOrder& rack, const TriggerEventList& events,
                   bool inputsVary) const;

    const AudioMath& m_audioMath;
    const WarpelProcessorTable& m_processors;
    std::uint32_t m_outputSilence = 0;
    std::uint32_t m_pending = 0;
    WarpelOrder m_idleCheck;
};
} // namespace wr
