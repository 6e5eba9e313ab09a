#pragma once

#include "dsp/ir/ThreadedImpulseResponseLoader.h"

#include <juce_core/juce_core.h>

namespace wr
{
class ProductBaseContext;
class WarpelRackFilePathProvider;

/** The product's services of one document (the user copy): names and helpers shared by the product context's
    listeners and loaders. */
namespace DocumentServices
{
    /** The impulse response a hidden Reverb module falls back to. */
    inline constexpr const char* offResponse = "01 HALL/00 Standard/00 Off 0.generated";
    /** The built-in standard hall, played from the embedded "ir_standard_hall_1.wav". */
    inline constexpr const char* standardResponse = "01 HALL/00 Standard/00 Standard Hall 1 0.generated";

    /** Delay rings of the Time and Reverb modules, in frames. */
    inline constexpr std::int32_t timeRingFrames = 2097152;
    inline constexpr std::int32_t reverbRingFrames = 524288;

    /** What an impulse-response reference names: no response (kind 0: the "Off" response and any other
        generated name), the built-in hall (kind 3, an opened reader), a user file (kind 2) or a library file
        (kind 1). File references resolve only inside their folders (`file` is the shared state that resolves
        them through the file path manager). */
    ThreadedImpulseResponseLoader::Source resolveImpulseResponse (const juce::String& reference,
                                                                  FileStateModel& file,
                                                                  const WarpelRackFilePathProvider& provider);
} // namespace DocumentServices
} // namespace wr
