// Feeds arbitrary bytes to the readers of program files and legacy program chunks at the byte level: the
// program file's layout, then the conversion of a legacy record or bare chunk into the newest legacy format
// and the limiting of its stored values, as a legacy load does before it builds a document. These are the
// parts that read outside bytes at fixed offsets; each input takes a millisecond or so, where a whole load
// (fuzz_program_file, which builds, upgrades and decodes a document of thousands of nodes per chunk) takes a
// hundred times longer. A conversion must read only within the bytes, give exactly a newest-format record
// when it succeeds and leave the record untouched when it fails; limiting the values of a limited record
// changes nothing.

#include "LegacyInput.h"
#include "state/legacy/DocumentConverter.h"

#include <cstdlib>
#include <vector>

using namespace wr;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const wr::fuzz::RampWaves waves;
    static const LegacyBankState fresh;
    // One bank and one copy of its record serve every input, set back to the fresh bank first: a record is
    // about 100 kB, and allocating two of them per input (fresh pages under the sanitizers' quarantine) took
    // about a quarter of a legacy chunk's time.
    static LegacyBankState bank;
    static std::vector<uint8_t> limited;
    const auto [chunk, chunkSize] = wr::fuzz::programChunk (data, size);
    if (chunkSize < 4)
        return 0;

    // A record (a format word, then a chunk of that format) is converted as a record; anything else as a
    // bare chunk of at least its format's size.
    bank = fresh;
    DocumentConverter::Context context;
    context.waves = &waves;
    const int formatSize =
        getLegacyChunkSize (static_cast<int32_t> (juce::ByteOrder::littleEndianInt (chunk)));
    if (formatSize >= 0 && chunkSize == static_cast<size_t> (formatSize) + 4)
        bank.converted =
            DocumentConverter::convertProgramChunk (chunk, chunkSize, bank.format, bank.record, context);
    else
        bank.converted = DocumentConverter::setProgramChunk (chunk, chunkSize, bank.record, 13, context);

    if (!bank.converted)
    {
        if (bank.record != fresh.record || bank.format != fresh.format)
            std::abort();
        return 0;
    }
    if (bank.record.size() != static_cast<size_t> (LegacyBankState::recordSize) ||
        juce::ByteOrder::littleEndianInt (bank.record.data()) != 13)
        std::abort();

    bank.limitStoredValues();
    limited = bank.record;
    bank.limitStoredValues();
    if (bank.record != limited || bank.getRecordName().length() > 24)
        std::abort();
    return 0;
}
