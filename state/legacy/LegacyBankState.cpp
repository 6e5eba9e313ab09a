#include "state/legacy/LegacyBankState.h"

#include "state/codec/DocumentIds.h"
#include "state/codec/ValueTreeAccessor.h"
#include "state/upgrade/UpgradeSupport.h"
#include "state/schema/split/BandSplitEnums.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace wr
{
using namespace DocumentUpgrade;

namespace
{
    constexpr size_t parametersOffset = 28;
    constexpr int numParameters = 7800;
    constexpr size_t wavesOffset = 31228;
    constexpr int numWaves = 39;
    constexpr size_t waveSize = 1600;
    constexpr size_t userWavesOffset = 93628;
    constexpr int numUserWaves = 9;
    constexpr size_t userWaveSize = 1204;
    constexpr size_t targetOffset = 1200;
    constexpr size_t lfoLinksOffset = 104464;
    constexpr int numLfoRows = 13;
    constexpr size_t mixLinksOffset = 104503;
    constexpr int numMixRows = 10;
    constexpr int pointsPerWave = 100;
    constexpr int pointPeriod = 8192;
    constexpr int maxPointFactor = 3;

    int32_t wordAt (const uint8_t* bytes)
    {
        return static_cast<int32_t> (juce::ByteOrder::littleEndianInt (bytes));
    }

    float realAt (const uint8_t* bytes)
    {
        const auto bits = juce::ByteOrder::littleEndianInt (bytes);
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    /** Limits the little-endian float at `bytes` to low .. high; not a number becomes low. */
    void limitRealAt (uint8_t* bytes, float low, float high)
    {
        const float value = realAt (bytes);
        const float limited = value >= low ? std::min (value, high) : low;
        uint32_t bits;
        std::memcpy (&bits, &limited, sizeof (bits));
        const auto stored = juce::ByteOrder::swapIfBigEndian (bits);
        std::memcpy (bytes, &stored, sizeof (stored));
    }

    /** Limits the level of each of the 100 point slots of `stride` bytes. */
    void limitPointLevels (uint8_t* slots, size_t stride)
    {
        for (size_t k = 0; k < pointsPerWave; ++k)
            limitRealAt (slots + stride * k + 4, -1.0f, 1.0f);
    }

    /** The used slots (factor 1 or more) of 100 slots of `stride` bytes: x, y, factor. */
    std::vector<LegacyWavePoint> usedPointsOf (const uint8_t* slots, size_t stride)
    {
        auto factorOf = [slots, stride] (size_t k) { return wordAt (slots + stride * k + 8); };
        // Counted first, so that the list is allocated once at its size instead of growing point by point.
        size_t count = 0;
        for (size_t k = 0; k < pointsPerWave; ++k)
            count += factorOf (k) >= 1 ? 1 : 0;
        std::vector<LegacyWavePoint> used;
        used.reserve (count);
        for (size_t k = 0; k < pointsPerWave; ++k)
            if (const int factor = factorOf (k); factor >= 1)
                used.push_back ({wordAt (slots + stride * k), realAt (slots + stride * k + 4), factor});
        return used;
    }

    /** Whether no step reads the record's wave `w`: steps "20" to "21" and "22" to "23" put empty waves in
       place of waves 3 to 5 and of the last three, and step "23" to "24" builds the sections of the Reverb
       and Delay bands, whose waves are 15 to 20 and 24 to 29, as their LFO link flags alone and drops their
       waves. */
    bool isWaveUnread (size_t w)
    {
        return (w >= 3 && w <= 5) || (w >= 15 && w <= 20) || (w >= 24 && w <= 29) || w >= 36;
    }

    /** "points" with the used slots of 100 slots of `stride` bytes. */
    juce::ValueTree pointsOf (const uint8_t* slots, size_t stride)
    {
        auto points = createMemberNode ("enumeration", key ("points"));
        appendWavePoints (points, usedPointsOf (slots, stride));
        return points;
    }

    /** An "enumeration" of rows of three "bool" nodes from one byte per row and band. */
    juce::ValueTree linkRows (const juce::String& id, const uint8_t* bytes, int rows)
    {
        auto list = createMemberNode ("enumeration", id);
        for (int s = 0; s < rows; ++s)
        {
            auto row = createMemberNode ("enumeration", {});
            for (int b = 0; b < Defs::kNumBands; ++b)
                row.appendChild (boolNode ({}, bytes[3 * s + b] != 0), nullptr);
            list.appendChild (row, nullptr);
        }
        return list;
    }

    /** The parameter entries of a record, read from its bytes once; the upgrade steps then read and rewrite
        them here. */
    class RecordParameters final : public ParameterAccessor::ParameterProvider
    {
    public:
        explicit RecordParameters (const uint8_t* entries) : m_values (numParameters)
        {
            for (size_t i = 0; i < numParameters; ++i)
                m_values[i] = realAt (entries + 4 * i);
        }

        /** A value within double epsilon of the held one is not written: the node form keeps the old value
           then (its property comparison calls them equal), and the upgraded document must not depend on the
           form. */
        void setValue (int index, float value) const override
        {
            if (!contains (index))
                return;
            auto& held = m_values[static_cast<size_t> (index)];
            if (!(std::abs (static_cast<double> (value) - static_cast<double> (held)) <
                  std::numeric_limits<double>::epsilon()))
                held = value;
        }

        float getValue (int index) const override
        {
            return contains (index) ? m_values[static_cast<size_t> (index)] : 0.0f;
        }

        int getCount() const override { return numParameters; }

    private:
        static bool contains (int index) { return index >= 0 && index < numParameters; }

        // The provider interface writes through const accessors, as a tree's nodes do.
        mutable std::vector<float> m_values;
    };

} // namespace

LegacyBankState::LegacyBankState() : record (static_cast<size_t> (recordSize), 0)
{
    for (int u = 0; u < numUserWaves; ++u)
    {
        const auto offset = userWavesOffset + userWaveSize * static_cast<size_t> (u) + targetOffset;
        std::memset (record.data() + offset, 0xff, 4);
    }
}

LegacyBankState::LegacyBankState (std::vector<uint8_t> convertedRecord, int32_t recordFormat)
    : format (recordFormat), record (std::move (convertedRecord)), converted (true)
{
}

void LegacyBankState::limitStoredValues()
{
    if (record.size() < static_cast<size_t> (recordSize))
        return;
    uint8_t* bytes = record.data();
    for (size_t i = 0; i < numParameters; ++i)
        limitRealAt (bytes + parametersOffset + 4 * i, 0.0f, 1.0f);
    for (size_t w = 0; w < numWaves; ++w)
        limitPointLevels (bytes + wavesOffset + waveSize * w, 16);
    for (size_t u = 0; u < numUserWaves; ++u)
        limitPointLevels (bytes + userWavesOffset + userWaveSize * u, 12);
}

juce::String LegacyBankState::findValueNoVersionWrote (int32_t storedFormat) const
{
    if (record.size() < static_cast<size_t> (recordSize))
        return "The legacy program is shorter than its format.";
    // The steps of the older formats round their rescaled values in single precision.
    constexpr float margin = 0.001f;
    // Format 0 stored its levels within 0 to 1, as its parameters, and its step maps them by 2y - 1: the
    // rounding an old version left there is doubled in the record, and so is the margin.
    const float levelMargin = storedFormat == 0 ? 2.0f * margin : margin;
    // What a point out of use holds is never read: a removed point's old level, which nothing limits since.
    // Bytes of noise read as a float are beyond this size nearly half the time; a level never is.
    constexpr float levelSizeOutOfUse = 1000.0f;
    const uint8_t* bytes = record.data();
    for (size_t i = 0; i < numParameters; ++i)
    {
        const float value = realAt (bytes + parametersOffset + 4 * i);
        if (!(value >= -margin && value <= 1.0f + margin))
            return "Legacy parameter " + juce::String (static_cast<int> (i)) + " holds " +
                   juce::String (value) + ", outside 0 to 1.";
    }
    const struct
    {
        size_t first, count, size, stride;
        const char* what;
    } lists[] = {{wavesOffset, numWaves, waveSize, 16, "wave"},
                 {userWavesOffset, numUserWaves, userWaveSize, 12, "user wave"}};
    for (const auto& list : lists)
        for (size_t w = 0; w < list.count; ++w)
            for (size_t k = 0; k < pointsPerWave; ++k)
            {
                const uint8_t* slot = bytes + list.first + list.size * w + list.stride * k;
                const auto point = "A point of legacy " + juce::String (list.what) + " " +
                                   juce::String (static_cast<int> (w)) + " has the ";
                const float level = realAt (slot + 4);
                const int factor = wordAt (slot + 8);
                if (factor < 1)
                {
                    if (!(std::abs (level) <= levelSizeOutOfUse))
                        return point + "level " + juce::String (level) +
                               " in a slot out of use, which is no level at all.";
                    continue;
                }
                // A slot in use (factor 1 or more) holds a level, a whole-number position within a period
                // either side of zero (older versions wrote negative ones) and one of the three curve
                // factors.
                if (!(level >= -1.0f - levelMargin && level <= 1.0f + levelMargin))
                    return point + "level " + juce::String (level) + ", outside -1 to 1.";
                if (factor > maxPointFactor)
                    return point + "factor " + juce::String (factor) + ", outside 1 to " +
                           juce::String (maxPointFactor) + ".";
                const int x = wordAt (slot);
                if (x < -pointPeriod || x > pointPeriod)
                    return point + "position " + juce::String (x) + ", outside " +
                           juce::String (-pointPeriod) + " to " + juce::String (pointPeriod) + ".";
            }
    // Every link flag was written from a bool: a byte other than 0 or 1 there was never a program.
    for (size_t offset = lfoLinksOffset; offset < mixLinksOffset + 3 * numMixRows; ++offset)
        if (bytes[offset] > 1)
            return "The legacy link flag at byte " + juce::String (static_cast<int> (offset)) + " holds " +
                   juce::String (static_cast<int> (bytes[offset])) + ", where a flag is 0 or 1.";
    return {};
}

juce::String LegacyBankState::getRecordName() const
{
    // ISO 8859-1 is the first 256 code points: the name is made in one go, not a text per character.
    juce::juce_wchar characters[25] = {};
    size_t length = 0;
    for (size_t i = 4; i < 28 && i < record.size() && record[i] != 0; ++i)
        characters[length++] = static_cast<juce::juce_wchar> (record[i]);
    return juce::String (juce::CharPointer_UTF32 (characters), length);
}

juce::ValueTree createLegacyUserWaveNode (const uint8_t* block, bool pointNodes)
{
    auto wave = pointNodes ? createMemberNode ("WaveStateModel", {}, {pointsOf (block, 12)})
                           : createHeldWave (usedPointsOf (block, 12));
    wave.setProperty (DocumentIds::id(), key ("waveStateModel"), nullptr);
    return createMemberNode ("WaveUserStateModel", {},
                             {wave, intNode (key ("targetWave"), wordAt (block + targetOffset))});
}

void convertLegacyBankState (const LegacyBankState* source, ValueTreeAccessor& document, ServiceProvider*)
{
    if (source == nullptr || source->record.size() < static_cast<size_t> (LegacyBankState::recordSize))
        return;
    const uint8_t* record = source->record.data();

    auto metaData = createMemberNode ("PluginStateMetaData", key ("metaData"),
                                      {stringNode (key ("version"), source->version),
                                       stringNode (key ("productName"), source->productName),
                                       stringNode (key ("productVersion"), source->productVersion)});

    juce::ValueTree parameters;
    if (source->parameterNodes)
    {
        parameters = createMemberNode ("enumeration", key ("parameters"));
        for (size_t i = 0; i < numParameters; ++i)
            parameters.appendChild (floatNode ({}, realAt (record + parametersOffset + 4 * i)), nullptr);
    }
    else
    {
        parameters = ValueTreeAccessor::createParameterList (
            std::make_shared<const RecordParameters> (record + parametersOffset));
    }

    // A wave that no step reads keeps its place in the list as a node without points or members.
    auto waves = createMemberNode ("enumeration", key ("waves"));
    for (size_t w = 0; w < numWaves; ++w)
    {
        const uint8_t* slots = record + wavesOffset + waveSize * w;
        waves.appendChild (isWaveUnread (w) ? createMemberNode ("WaveStateModel", {})
                           : source->waveNodes
                               ? createMemberNode ("WaveStateModel", {}, {pointsOf (slots, 16)})
                               : createHeldWave (usedPointsOf (slots, 16)),
                           nullptr);
    }

    auto userWaves = createMemberNode ("enumeration", key ("userWaves"));
    for (size_t u = 0; u < numUserWaves; ++u)
        userWaves.appendChild (
            createLegacyUserWaveNode (record + userWavesOffset + userWaveSize * u, source->waveNodes),
            nullptr);

    auto groups = createMemberNode ("enumeration", key ("selectedWaveGroups"));
    for (int k = 0; k < 10; ++k)
        groups.appendChild (intNode ({}, 0), nullptr);

    // Without the lists of noise and reverb files that a stored document of the version holds: step "23" to
    // "24" removes them unread.
    const juce::ValueTree members[] = {
        metaData,
        parameters,
        waves,
        userWaves,
        linkRows (key ("linkLfos"), record + lfoLinksOffset, numLfoRows),
        linkRows (key ("linkMixes"), record + mixLinksOffset, numMixRows),
        groups,
    };
    if (!document.isValid())
        return;
    juce::ValueTree root (document.getTree());
    for (const auto& member : members)
        root.appendChild (member, nullptr);
}
namespace
{
    /** Removes the children of a node that only its parent held that have children of their own, theirs
       first. Childless children stay: the node's own release drops them without telling every node above it,
       as a removal does. */
    void removeChildrenFromTheLeaves (juce::ValueTree& node)
    {
        for (int i = node.getNumChildren(); --i >= 0;)
        {
            auto child = node.getChild (i);
            if (child.getNumChildren() == 0)
                continue;
            // The parent and `child` hold it: nothing outside this tree can see its children go.
            if (child.getReferenceCount() == 2)
                removeChildrenFromTheLeaves (child);
            node.removeChild (i, nullptr);
        }
    }
} // namespace

void releaseFromTheLeaves (juce::ValueTree& tree)
{
    if (tree.isValid() && tree.getReferenceCount() == 1)
        removeChildrenFromTheLeaves (tree);
    tree = {};
}

LegacyDocument::~LegacyDocument()
{
    releaseFromTheLeaves (tree);
}
} // namespace wr
