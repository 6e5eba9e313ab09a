#pragma once

#include "modulation/wave/WarpelFavoriteWaveHandler.h"
#include "modulation/wave/WarpelWaveConfigs.h"

#include <juce_core/juce_core.h>

namespace wr
{
/** The favourite-wave export file: a JSON object with "version" 1 and, per module that is enabled and keeps
    favourite waves (in id order, named as the module), an array of its nine slots, each a wave or null.
    Message thread. */
namespace FavouriteWaveFiles
{
    /** Largest export file that an import reads. */
    constexpr juce::int64 maxFileBytes = 10000000;

    /** The export document of the slots' loaded waves. */
    juce::var createDocument (WarpelFavoriteWaveHandler& handler, const WarpelWaveConfigs& configs);

    /** Writes the export document through a temporary file that then replaces `file`: on failure (false) a
        previous file keeps its content. */
    bool exportToFile (WarpelFavoriteWaveHandler& handler, const WarpelWaveConfigs& configs,
                       const juce::File& file);

    enum class ImportResult
    {
        imported,
        /** Missing, too large, empty, not JSON, not an object or not of "version" 1: nothing was changed. */
        invalidFile,
        /** The waves were taken, but at least one slot's file could not be written or deleted. */
        slotFileFailed
    };

    /** Takes the waves of an export file into the favourite slots. The whole document is checked before any
        slot changes. A module member that is missing or not an array of exactly nine entries leaves that
       module alone; within an array, null clears its slot (file deleted), a wave replaces the slot's wave and
       file, and an entry that is neither leaves its slot as it was. Each changed slot is announced to the
       handler's listeners. */
    ImportResult importFromFile (WarpelFavoriteWaveHandler& handler, const WarpelWaveConfigs& configs,
                                 const juce::File& file);
} // namespace FavouriteWaveFiles
} // namespace wr
