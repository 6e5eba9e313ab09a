#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <vector>

namespace wr
{
class ServiceProvider;
class ValueTreeAccessor;

/** One point of a built-in wave: position (8192 units per period), level and factor. */
struct LegacyWavePoint
{
    int x = 0;
    float y = 0.0f;
    int factor = 0;
};

/** The built-in waves that legacy programs select by number, one list per wave group. They are the product's
    factory waves, which live above the state layer; the owner of the state transmitter provides them. */
class LegacyBuiltInWaves
{
public:
    virtual ~LegacyBuiltInWaves() = default;

    /** The points of entry `entry` of built-in group `group`; false when the group has no such entry. */
    virtual bool getWave (int group, int entry, std::vector<LegacyWavePoint>& points) const = 0;
};

/** A legacy program while it is turned into a document: its metadata, its format word and its record in the
    newest legacy format (13), which starts with its own format word and the program name. */
class LegacyBankState
{
public:
    static constexpr int recordSize = 104536;

    /** Empty metadata, format 13 and the default record: all zero but the nine user-wave target words, which
        are -1 (no target). */
    LegacyBankState();

    /** Empty metadata and the given format, with a converted record taken over as it stands: a load that has
        its record already does not make and fill the default one first. */
    LegacyBankState (std::vector<uint8_t> convertedRecord, int32_t recordFormat);

    /** The program name stored in the record: up to 24 ISO 8859-1 characters, ended by a zero byte. */
    juce::String getRecordName() const;

    /** Brings every stored value into the range of what it sets: the normalised parameters into 0 to 1, the
        levels of wave points into -1 to 1; a value that is no number becomes the low end. A record read from
        outside may hold anything in its bytes; the conversion itself takes values over as stored. */
    void limitStoredValues();

    /** What in the record no version of the product ever wrote, as a sentence; empty when every parameter is
        a finite number within 0 to 1, every point in use (factor 1 or more) has a level within -1 to 1, a
        position within -8192 to 8192 and a factor of 1 to 3, and every link flag is 0 or 1. Parameters and
        levels get one margin for the rounding of the format steps, taken where the program stored them:
        `storedFormat` is the format the record was converted from, and format 0 kept its levels within 0 to
        1, as its parameters, which its step maps by 2y - 1 (twice the margin in the record). A point out of
        use is never read and holds whatever it held: only a level there that is no number of a level's size
        (not finite, or beyond -1000 to 1000) refuses the program. A value outside those is what bytes that
        were never a program hold, not something worth loading in part: `limitStoredValues` only evens out
        that margin. */
    juce::String findValueNoVersionWrote (int32_t storedFormat) const;

    juce::String version;
    juce::String productName;
    juce::String productVersion;
    int32_t format = 13;
    std::vector<uint8_t> record;
    bool converted = false;
    /** Whether the conversion gives "parameters" a node per entry, as a stored document holds it, or one
        node whose entries the upgrade steps reach through a provider over the record's values
        (`ValueTreeAccessor::createParameterList`): the same document after the upgrades, without building
        and releasing 7800 nodes. */
    bool parameterNodes = true;
    /** Whether the conversion builds the points of "waves" and "userWaves" as nodes, or each wave holds them
        as values until a step edits them, the decoder reading the others as held
        (`DocumentUpgrade::createHeldWave`): the same document after the upgrades and the decoding, without
        building the points of the waves that the upgrades replace or leave alone. */
    bool waveNodes = true;
};

/** Appends the seven members of a version-"14" document built from the bank's record to the accessor's node
    (after whatever it holds): "metaData", "parameters" (7800, as nodes or through a provider: see
    `LegacyBankState::parameterNodes`), "waves" (39, their points as nodes or held: see
    `LegacyBankState::waveNodes`), "userWaves" (9, likewise), "linkLfos" (13 rows), "linkMixes" (10
    rows) and "selectedWaveGroups". A stored document of that version also lists the noise and reverb files
    ("noises", "reverbs"), which step "23" to "24" removes unread: they are left out. Nothing when the
    accessor's node is invalid. */
void convertLegacyBankState (const LegacyBankState* source, ValueTreeAccessor& document,
                             ServiceProvider* services);

/** A user-wave node from one 1204-byte user-wave block: its used points (factor 1 or more), as nodes or held
    by the wave (`DocumentUpgrade::createHeldWave`), and its target. */
juce::ValueTree createLegacyUserWaveNode (const uint8_t* block, bool pointNodes);

/** A legacy chunk turned into a version-"14" document tree (stamped "version" "14"), or the reason why not.
 */
struct LegacyDocument
{
    LegacyDocument() = default;
    LegacyDocument (LegacyDocument&&) = default;
    LegacyDocument& operator= (LegacyDocument&&) = default;
    LegacyDocument (const LegacyDocument&) = default;
    LegacyDocument& operator= (const LegacyDocument&) = default;
    /** Releases the tree from its leaves up where nothing else holds it (see `releaseFromTheLeaves`). */
    ~LegacyDocument();

    /** Why no tree was made: the data is of no legacy format or size, a legacy chunk holds what no version
        wrote, or more bytes follow it than any stored program carries. */
    enum class Refusal
    {
        none,
        unknownKind,
        damaged,
        tooLong
    };

    juce::ValueTree tree;
    Refusal refusal = Refusal::none;
    juce::String recordName;
    juce::StringArray errors;
    juce::StringArray warnings;
};

/** Empties the tree from its leaves up, leaving alone (but detached) every node that something else still
    holds, and the whole tree when its root is held elsewhere. The library tells every node below a released
    child that its parent changed, so a deep tree released from its root is walked once per level; a tree of
    thousands of nodes released this way costs a fraction of that. Childless nodes are not removed one by one:
    they go with their parent. */
void releaseFromTheLeaves (juce::ValueTree& tree);

class VersionedTypeDescriptor;

/** The most bytes that may follow a bare legacy chunk: more than a whole program of the largest format is no
    stored chunk. */
constexpr size_t maxBytesAfterLegacyChunk = LegacyBankState::recordSize + 4;

/** Reads a legacy chunk (a first 32-bit word below 14) into a version-"14" document tree through the
    description's "Legacy" version: a record (a format word, then the chunk, whose own word must repeat it) or
    a bare chunk of at least its format's size, converted to format 13, its values limited to their ranges
    (`LegacyBankState::limitStoredValues`), its "parameters" held by their provider rather than as nodes
    (`LegacyBankState::parameterNodes`) and the points of its "waves" held by each wave
    (`LegacyBankState::waveNodes`). Anything else, and a description
    without that version, gives no tree and the error "Legacy document not supported."; nothing is read
    beyond `size` bytes. */
LegacyDocument readLegacyDocument (const void* data, int32_t size, const juce::String& productFolderName,
                                   const LegacyBuiltInWaves* waves,
                                   const VersionedTypeDescriptor& description);
} // namespace wr
