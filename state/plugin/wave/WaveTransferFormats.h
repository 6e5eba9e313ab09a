#pragma once

#include "state/plugin/wave/WaveStateModel.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>

namespace wr
{
/** Limits on wave input from outside (files, the clipboard, embedded resources). A wave of the point limit
    needs a small fraction of these; anything larger is not a wave and is refused before it is parsed or
    decompressed any further. */
namespace WaveTransferLimits
{
    /** Compressed bytes read from a ".wave" stream. */
    constexpr juce::int64 maxCompressedBytes = 1 << 20;

    /** Bytes a ".wave" stream may decompress to. */
    constexpr juce::int64 maxDecompressedBytes = 4 << 20;

    /** Characters of wave JSON text (clipboard and favourite files). */
    constexpr int maxJsonTextLength = 1 << 20;

    /** Bytes of a wave JSON file: the text limit in the widest UTF-8 encoding. */
    constexpr juce::int64 maxJsonFileBytes = 4 * static_cast<juce::int64> (maxJsonTextLength);

    /** Nesting of arrays and objects in wave JSON text (a wave needs 3). Deeper text is refused before it is
        parsed: the parser recurses once per level. */
    constexpr int maxJsonDepth = 32;

    /** Nesting and items (trees, properties, values) of the tree in a ".wave" stream. A wave of the point
       limit needs a depth of 4 and a few thousand items. */
    constexpr int maxTreeDepth = 16;
    constexpr int maxTreeItems = 50000;
} // namespace WaveTransferLimits

/** Reads a ".wave" stream (zlib data of one binary value tree written by the document codec under the
    wave's description) and decodes it into the wave. Input beyond the limits is refused. Returns whether a
    tree was read and decoded; on failure the wave is left as it was. Decoder messages are discarded. */
bool readWaveFromGzipStream (WaveStateModel& wave, juce::InputStream& input);

/** Writes the wave in the ".wave" form (zlib, default level). Returns whether writing succeeded. */
bool writeWaveToGzipStream (const WaveStateModel& wave, juce::OutputStream& output);

/** The wave encoded by the document codec under its description, as the tree a ".wave" file holds. */
juce::ValueTree encodeWave (const WaveStateModel& wave);

/** Decodes a tree written by `encodeWave` into the wave. Returns false when the tree is not a wave. */
bool decodeWave (WaveStateModel& wave, const juce::ValueTree& tree);

/** Whether the JSON text stays within what the library's parser reads safely (nesting no deeper than
    `depthLimit`, numbers no longer than its integers hold, a digit after every minus sign); text outside
    them is refused before parsing. */
bool jsonWithinParserLimits (const juce::String& text, int depthLimit);

/** JSON text from outside (files, the clipboard) parsed by the library's parser, which is reached this way
    only: nothing when the text is outside `jsonWithinParserLimits (text, depthLimit)` or does not parse. */
std::optional<juce::var> parseJsonFromOutside (const juce::String& text, int depthLimit);

/** The text of a JSON file's bytes: UTF-8 (a byte-order mark is skipped), or UTF-16 behind its byte-order
    mark. Bytes that are neither (not well-formed UTF-8) are no text: nothing. */
std::optional<juce::String> jsonTextFromFileBytes (const void* data, size_t size);

/** The text of a JSON file of at most `maxBytes`: nothing when the file is missing, larger, unreadable or
    not text (`jsonTextFromFileBytes`). */
std::optional<juce::String> readJsonTextFile (const juce::File& file, juce::int64 maxBytes);

/** { "version": 1, "waveSize": 8192, "points": [ { "x", "y", "f" } ... ] } */
juce::var waveToJson (const WaveStateModel& wave);

/** The JSON text of a wave as it is written to files (indented, "\r\n" line ends). */
juce::String waveToJsonString (const WaveStateModel& wave);

/** Replaces the file's content with the wave's JSON text (UTF-8, no byte-order mark). */
bool writeWaveJsonFile (const WaveStateModel& wave, const juce::File& file);

/** Reads a wave JSON file (the clipboard, a favourite). No wave when the file is missing, larger than any
    wave JSON text can be, is not text, or does not hold a valid wave. */
std::unique_ptr<WaveStateModel> readWaveJsonFile (const juce::File& file);

/** The wave of a wave JSON file's bytes, read as `readWaveJsonFile` reads them once they are in memory. */
std::unique_ptr<WaveStateModel> waveFromJsonFileBytes (const void* data, size_t size);

/** No wave when the text is too long, nested too deeply, does not parse, or is not a wave JSON object. */
std::unique_ptr<WaveStateModel> waveFromJsonString (const juce::String& text);

/** A new wave from a parsed wave JSON object, or no wave. At most the first 500 array elements are looked
    at; elements that fail the checks are skipped. */
std::unique_ptr<WaveStateModel> waveFromJson (const juce::var& json);

/** A copy whose y span is mapped onto low .. high (limited to -1 .. 1); no wave when there is nothing to
    rescale (no span, or the wave already spans exactly that range). */
std::unique_ptr<WaveStateModel> createRescaledWave (const WaveStateModel& wave, float low, float high);

/** A primitive value node of the document format: type name, "id" (when the member name is not empty) and
    "value". */
juce::ValueTree createValueNode (const juce::String& typeName, const juce::String& memberName,
                                 const juce::var& value);
} // namespace wr
