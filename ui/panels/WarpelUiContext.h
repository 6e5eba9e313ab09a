#pragma once

#include "state/schema/base/WarpelId.h"
#include "ui/toolkit/core/Observed.h"

#include <array>
#include <atomic>

namespace juce
{
class Component;
}

namespace wr
{
class SpectrumArray;
class TraceViewProcessor;
class UicCarrier;
class VectorScopeGrid;
class WarpelProcessor;

/** The record a module panel is built from. The editor fills one for the module whose panel it shows and
    hands it to that module's panel creator; the panel copies it whole, and its wave panels read it through
    the panel. Plain non-owning references: everything it points to belongs to the editor or the processor
    and outlives the panel. Copies share the pointed-to objects. */
class WarpelUiContext
{
public:
    /** The module of the panel. */
    int warpelId = static_cast<int> (firstWarpelId);

    /** The module's processor: the panel takes its module id from it, the wave panel its section LFOs. */
    Observed<WarpelProcessor> processor = nullptr;

    /** The editor as carrier of the UI context; every component of the panel is built on it. */
    Observed<UicCarrier> carrier = nullptr;

    /** The editor member that serves as the wave control's pen provider. */
    Observed<void> penProvider = nullptr;

    /** The editor's module-panel area: the panel is added to it, and the wave area takes its width. */
    Observed<juce::Component> parent = nullptr;

    /** The plug-in's spectrum data, kept filled by the audio side's analysis (one for all modules). */
    Observed<const SpectrumArray> spectrumSource = nullptr;

    /** Values the audio side keeps up to date for the selected section's LFO (the same four for every
        module); the wave panel reads the first two (phase and rate) for its playhead. Read only through the
        atomics: the panel never touches audio-side objects. */
    std::array<Observed<const std::atomic<float>>, 4> liveValues{};

    /** The host's tempo (beats per minute) and play state as the audio side last saw them, for the position
        texts of tempo-synced waves and the Time module's offset pointer; read only through the atomics. */
    Observed<const std::atomic<float>> hostTempo = nullptr;
    Observed<const std::atomic<bool>> hostPlaying = nullptr;

    /** The source of the envelope-follower traces, handed on to the wave panels' trace view. */
    Observed<TraceViewProcessor> traceSource = nullptr;

    /** The Pan or Width module's vector-scope picture for those two panels; null for every other module. */
    Observed<VectorScopeGrid> vectorScope = nullptr;
};
} // namespace wr
