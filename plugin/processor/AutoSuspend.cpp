/*
 * Decides for each chunk whether the rack runs, waits or is suspended. update asks compute for the
 * level and writes it to the document, whose listeners lead back to levelChanged, where the
 * counter of the new level restarts. Between updates, countOutput and countPending feed the two
 * sample counters that compute compares with one second of samples.
 */
#include "plugin/processor/AutoSuspend.h"

#include "plugin/context/ProductBaseContext.h"
#include "plugin/framework/AllPorts.h"
#include "plugin/framework/TriggerEvent.h"
#include "plugin/framework/WarpelProcessor.h"
#include "plugin/processor/ModuleStates.h"
#include "state/document/PluginState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wr
{
namespace
{
    // These are linear amplitudes, about -180 dB for inputs and -240 dB for the output, so the
    // output has to decay much further than an input before it counts as silent.
    constexpr float inputSilence = 1e-9f;
    constexpr float outputSilence = 1e-12f;

    /** Whether every one of `count` samples of both channels of a varying block is at most `limit` in size.
     */
    bool isSilent (const float* left, const float* right, int count, float limit)
    {
        for (const float* samples : {left, right})
            for (int i = 0; i < count; ++i)
                if (std::abs (samples[i]) > limit)
                    return false;
        return true;
    }

    bool isSilent (const StereoBlock& block, int count, float limit)
    {
        return isSilent (block.channel (0), block.channel (1), count, limit);
    }

    std::uint32_t saturatingAdd (std::uint32_t a, int b)
    {
        // Adding in 64 bits and capping keeps a long silence from wrapping round to a small count,
        // which would make the rack run again. For example, 4294967290 + 512 gives 4294967295; a
        // negative count adds nothing.
        const auto sum = static_cast<std::uint64_t> (a) + static_cast<std::uint64_t> (std::max (0, b));
        return static_cast<std::uint32_t> (
            std::min<std::uint64_t> (sum, std::numeric_limits<std::uint32_t>::max()));
    }
} // namespace

void AutoSuspend::flattenIfSilent (StereoBlock& port, int count) noexcept
{
    // Ports that are already constant are left alone, whatever their value.
    if (count > 0 && port.perSample && isSilent (port, count, inputSilence))
        port.setConstant (0.0f, 0.0f);
}

bool AutoSuspend::isInputSilent (const float* left, const float* right, int count) noexcept
{
    return count > 0 && isSilent (left, right, count, inputSilence);
}

AutoSuspend::Level AutoSuspend::update (PluginState& document, const WarpelOrder& rack,
                                        const TriggerEventList& events, bool inputsVary)
{
    const auto computed = compute (document, rack, events, inputsVary);
    auto& level = document.autoSuspendLevel;
    // Written only on a real change, so listeners do not run for every chunk. They run inside
    // setValue, hence the level is read again for the return value.
    if (level.m_value != computed)
        level.getSimpleModifier()->setValue (computed, level.getDefaultContext());
    return level.m_value;
}

void AutoSuspend::countPending (int count) noexcept
{
    m_pending = saturatingAdd (m_pending, count);
}

void AutoSuspend::countOutput (const StereoBlock& output, int count) noexcept
{
    countOutput (output.channel (0), output.channel (1), count);
}

void AutoSuspend::countOutput (const float* left, const float* right, int count) noexcept
{
    // One sample above the limit restarts the count, even if the rest of the chunk is silent; so
    // does an empty chunk.
    if (count == 0 || !isSilent (left, right, count, outputSilence))
        m_outputSilence = 0;
    else
        m_outputSilence = saturatingAdd (m_outputSilence, count);
}

// Restarting the silence count on Running means a full second of silent output must pass before
// the rack can leave that level again. Suspended touches neither counter.
bool AutoSuspend::levelChanged (Level level) noexcept
{
    if (level == Level::Pending)
    {
        m_pending = 0;
        return false;
    }
    if (level != Level::Running)
        return false;
    m_outputSilence = 0;
    return true;
}

void AutoSuspend::moduleActivated (WarpelId id, bool running) noexcept
{
    if (running)
        m_idleCheck.add (id);
    else
        m_idleCheck.remove (id);
}

AutoSuspend::Level AutoSuspend::compute (PluginState& document, const WarpelOrder& rack,
                                         const TriggerEventList& events, bool inputsVary) const
{
    // The cheapest tests come first, and each alone is enough to keep running. At 48000 Hz, a
    // silence count of 47999 still returns Running, while 48000 goes on to the checks below.
    if (document.metaData.editorOpen.m_value || inputsVary ||
        m_outputSilence < static_cast<std::uint32_t> (m_audioMath.getSampleRate()))
        return Level::Running;
    for (auto id : m_idleCheck)
        if (auto* processor = m_processors.find (id); processor != nullptr && !processor->isIdle())
            return Level::Running;

    // Gathers flags over the existing bands of every rack module, whether or not it is switched
    // on.
    bool keepsRunning = false, smoothes = false, midiPlayable = false;
    for (auto id : rack)
    {
        auto& module = *document.getModuleState (id);
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            if (!moduleStates::bandExists (module, b))
                continue;
            for (auto* section : module.getBand (b)->m_sections)
            {
                const auto& lfo = section->lfo;
                const int timing = static_cast<int> (lfo.timingMode.m_value);
                const int trigger = static_cast<int> (lfo.triggerMode.m_value);
                const int source = static_cast<int> (lfo.triggerSource.m_value);
                // The oscillators of this build never finish a one-shot run by themselves.
                if (timing == 1 || trigger != 0 || timing == 2)
                    keepsRunning = true;
                if (lfo.smoothing.m_value > 0.2f)
                    smoothes = true;
                if (timing == 2 || (trigger != 0 && source == 0))
                    midiPlayable = true;
            }
        }
    }
    // Returned before m_pending is looked at, so this wait lasts as long as the settings behind
    // it.
    if (keepsRunning || smoothes)
        return Level::Pending;

    // A user wave matters only if it has a target section; the search stops at the first one
    // found.
    bool wavesViaMidi = false;
    if (document.fireWavesViaMidi.m_value)
        for (int i = 0; i < 9 && !wavesViaMidi; ++i)
            if (auto* wave = document.getUserWave (i))
                wavesViaMidi = wave->targetWave.m_value.localSectionIndex >= 0;
    if (midiPlayable || wavesViaMidi)
        for (const auto& event : events)
            if ((midiPlayable && event.type == TriggerEvent::noteOn) ||
                (wavesViaMidi && event.type == TriggerEvent::fireWave))
                return Level::Pending;

    // Lets a pending stretch begun by an event last a second. With chunks of 512 at 48000 Hz, 93
    // pending chunks (47616 samples) still wait and the 94th (48128) allows suspension. A rack
    // that was not pending is suspended straight away.
    if (document.autoSuspendLevel.m_value == Level::Pending &&
        m_pending < static_cast<std::uint32_t> (m_audioMath.getSampleRate()))
        return Level::Pending;
    return Level::Suspended;
}
} // namespace wr
